/*
 * Lets the fires count down and then has those that can infect work on the fires next to them.
 * StartInfecting passes control to the decrement handler, whose callback leads to
 * OnDecrementingComplete; that counts the spreading pairs and calls Infect for them, and
 * OnFireInfectingComplete counts the answers down to Finish. The callbacks are built from
 * weak_from_this, so a shared_ptr has to own the object before a run starts.
 */
#include "GamePlay/LevelField/ObstaclesActions/FireInfectingHandler.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/FireItem/FireItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/ObstaclesActions/FireCounterDecrementHandler.h"

FireInfectingHandler::FireInfectingHandler()
    : mFireCounterDecrementHandler(std::make_shared<FireCounterDecrementHandler>())
    , mRequester(TouchableRequests::NewRequesterId())
{
}

bool FireInfectingHandler::StartInfecting(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FireIngectingHandler::StartInfecting - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // Held on top of the decrement handler's own request, which goes idle before its callback;
    // this one keeps the step active across that gap.
    GamePlay::ReportActive(mRequester);
    if (mFireCounterDecrementHandler->StartDecrementing(
            mCallbacks.Make(weak_from_this(), [](FireInfectingHandler& handler) { handler.OnDecrementingComplete(); })))
        return true;
    mIsActive = false;
    mOnComplete = nullptr;
    GamePlay::ReportIdle(mRequester);
    return false;
}

// action(fire at zero, its fire neighbour) for every full fire at zero in reading order,
// neighbours up, down, left, right.
template <class Action>
void FireInfectingHandler::ForEachSpreadingNeighbour(Action&& action)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    field->ForEachItem([&](int x, int y, const std::shared_ptr<VisibleItem>& item) {
        if (!item->IsFire() || !static_cast<FireItem&>(*item).CanInfect())
            return;
        for (const auto& [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}}) {
            // Beside the edge this asks for cells such as x = -1 and uses the result unchecked, so
            // GetItem has to give an item there too.
            const auto& neighbour = field->GetItem(x + dx, y + dy);
            if (neighbour->IsFire())
                action(static_cast<FireItem&>(*neighbour));
        }
    });
}

void FireInfectingHandler::OnDecrementingComplete()
{
    mFiresToInfect = 0;
    // Pairs are counted, not fires: one fire between two at zero counts twice, gets Infect twice
    // and owes two answers.
    ForEachSpreadingNeighbour([this](FireItem&) { ++mFiresToInfect; });
    if (mFiresToInfect == 0) {
        Finish();
        return;
    }
    // Counted first: a neighbour already full answers within the pass.
    const auto answered = mCallbacks.Make(weak_from_this(), [](FireInfectingHandler& handler) { handler.OnFireInfectingComplete(); });
    ForEachSpreadingNeighbour([&answered](FireItem& neighbour) {
        // A false result is answered here; otherwise its share of the count would stay open and
        // Finish would not be reached.
        if (!neighbour.Infect(answered))
            answered();
    });
}

void FireInfectingHandler::OnFireInfectingComplete()
{
    if (--mFiresToInfect < 0)
        UtilFunctions::FatalError("FireInfectingHandler::OnFireInfectingComplete - counter is under zero");
    if (mFiresToInfect == 0)
        Finish();
}

void FireInfectingHandler::Finish()
{
    // Counters at zero are reset only now, because both neighbour passes choose the spreading
    // fires by CanInfect.
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ForEachItem([](int, int, const std::shared_ptr<VisibleItem>& item) {
            if (item->IsFire() && static_cast<FireItem&>(*item).HaveCounter())
                static_cast<FireItem&>(*item).ResetCounterIfIsZero();
        });
    mIsActive = false;
    GamePlay::ReportIdle(mRequester);
    if (auto callback = std::exchange(mOnComplete, nullptr))
        callback();
}

void FireInfectingHandler::Delete()
{
    if (mFireCounterDecrementHandler)
        mFireCounterDecrementHandler->Delete();
    if (mIsActive)
        GamePlay::ReportIdle(mRequester);
    mIsActive = false;
    mOnComplete = nullptr;
}
