/*
 * Decides from a small stored record whether the player may be asked for a rating, and opens the
 * store page that fits the platform. The record has three states: nothing decided, put off since a
 * certain time, and never again, which outweighs the others. Each decision changes the state in
 * memory first and then stores it, so it holds for the current run even if storing fails.
 */
#include "Model/RankManager.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/DeviceData.h"
#include "Controllers/PlatformUtility.h"
#include "Model/DeviceClock.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationDescriptor.h"
#include "engine/platform/UrlOpener.h"

#include <stdexcept>

using json = nlohmann::json;

namespace {

std::string WithoutDebug(std::string id)
{
    // Cuts out the first ".debug" (6 characters), so a debug build leads to the page of the
    // released game: "a.b.debug" becomes "a.b".
    const auto at = id.find(".debug");
    if (at != std::string::npos)
        id.erase(at, 6);
    return id;
}

bool Flag(const json& state, const char* name)
{
    // A missing key or a value that is not a boolean counts as false; contains must come first, as
    // reading an absent key of a const object is undefined.
    return state.contains(name) && state[name].is_boolean() && state[name].get<bool>();
}

} // namespace

const std::shared_ptr<RankManager>& RankManager::getInstance()
{
    static const std::shared_ptr<RankManager> instance = std::make_shared<RankManager>();
    return instance;
}

RankManager::RankManager()
{
    static bool made = false;
    if (made)
        throw std::logic_error("this is singleton");
    made = true;
    ReloadForTests();
}

void RankManager::ReloadForTests()
{
    const json stored = DeviceData::getObject(DeviceData::RANKING_SHARED_OBJECT);
    // Null stands for a player who has decided nothing yet.
    mState = stored.is_object() ? stored : json(nullptr);
}

void RankManager::Store()
{
    try {
        DeviceData::setObject(DeviceData::RANKING_SHARED_OBJECT, mState);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("rating: the state could not be stored: ") + error.what());
    }
}

// Asking can change the record: once the delay is over the put-off mark is cleared, and later
// calls return true until the player decides again. Put off at 1000 with a delay of 500, the
// answer is false up to 1500 and true from then on. A missing time counts as due.
bool RankManager::checkRatingPropose()
{
    if (!mState.is_object())
        return true;
    if (Flag(mState, "never_purpose"))
        return false;
    if (Flag(mState, "propose_later")) {
        const bool due = !mState.contains("later_ts") || !mState["later_ts"].is_number() ||
            DeviceClock::UnixSeconds() - mState["later_ts"].get<double>() >=
                static_cast<double>(MenuConstants::RANK_LATER_DELAY);
        if (!due)
            return false;
        mState["propose_later"] = false;
        Store();
    }
    return true;
}

void RankManager::rateLater()
{
    if (!mState.is_object())
        mState = json::object();
    mState["propose_later"] = true;
    mState["later_ts"] = DeviceClock::UnixSeconds();
    Store();
}

void RankManager::neverProposeToRate()
{
    if (!mState.is_object())
        mState = json::object();
    mState["never_purpose"] = true;
    Store();
}

std::string RankManager::appID() const
{
    try {
        return WithoutDebug(engine::ApplicationDescriptor::current().id());
    } catch (const std::exception&) {
        return {};
    }
}

std::string RankManager::storeUrl() const
{
    if (PlatformUtility::isIOS())
        return ZESTREL_APP_STORE_PAGE_BASE;
    if (PlatformUtility::isKindleFire())
        return ZESTREL_AMAZON_PAGE_BASE;
    return ZESTREL_GOOGLE_PLAY_PAGE_BASE;
}

std::string RankManager::StorePage() const
{
    // On iOS the page goes by the store id set in the build, elsewhere by the application's own
    // id.
    return storeUrl() + (PlatformUtility::isIOS() ? WithoutDebug(ZESTREL_APP_STORE_ID) : appID());
}

void RankManager::openRatePage(std::function<void()> handler)
{
    mHandler = std::move(handler);
    std::string error;
    if (!engine::UrlOpener::open(StorePage(), &error))
        engine::Log::warning("rating: the store page did not open: " + error);
    // Runs even when the page did not open, so the caller gets its handler call either way.
    const auto done = [this] {
        neverProposeToRate();
        // The handler is taken out before it runs, so it can itself call openRatePage without its
        // new handler being wiped.
        auto handler = std::move(mHandler);
        mHandler = nullptr;
        if (handler)
            handler();
    };
    if (const auto clock = ZestrelGame::RootClock())
        clock->delayCall(done, 1);
    else
        done();
}

void RankManager::openUpdatePage()
{
    std::string error;
    if (!engine::UrlOpener::open(StorePage(), &error))
        engine::Log::warning("update: the store page did not open: " + error);
}
