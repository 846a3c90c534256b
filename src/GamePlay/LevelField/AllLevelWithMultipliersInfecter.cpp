/*
 * Sends a wave over the field that raises the multiplier of the berries the goals ask for and lets
 * the others twinkle. DiagonalInfect gives each ice-free berry a delay and counts them,
 * advanceTime runs the delays down and starts the berries, and their callbacks count back to zero.
 * Finish then frees the handler and calls back. The wave moves only while advanceTime is being
 * called.
 */
#include "GamePlay/LevelField/AllLevelWithMultipliersInfecter.h"

#include <limits>

#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/EffectSounds.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"

namespace {
// Marks a cell with nothing pending. Infinity compares equal to itself, so the exact test in
// advanceTime is reliable.
constexpr double NEVER = std::numeric_limits<double>::infinity();
}

AllLevelWithMultipliersInfecter::AllLevelWithMultipliersInfecter(int width, int height)
    : mWidth(width), mHeight(height), mDelays(static_cast<size_t>(width * height), NEVER)
{
}

bool AllLevelWithMultipliersInfecter::MayMultiply(int type)
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto resources = level ? level->GoalsDataInstance()->GetCollectResourceGoals() : nullptr;
    // Without resource goals every type may multiply; with them, only a type that has a goal of
    // its own.
    return !resources || resources->GetItemCollectGoalRefByType(type) != nullptr;
}

void AllLevelWithMultipliersInfecter::DiagonalInfect(std::function<void()> onComplete)
{
    if (mActive)
        UtilFunctions::FatalError("AllLevelWithMultipliersInfecter::DiagonalInfect - is called when is active");
    mActive = true;
    mOnComplete = std::move(onComplete);
    mItemsToComplete = 0;
    GamePlay::ReportActive(mRequesterId);
    PlayEffectSound([](const SoundsResources& sounds) { return sounds.GetAllLevelMultipliersIncrementSound(); });
    const auto field = GamePlay::LevelFieldInstance();
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            const bool berry = field && field->GetItem(x, y)->IsBerryWithoutIce();
            // On an 8 by 8 field cell (4, 4) gets 16 / 64 = 0.25, which at WAVE_SPEED 0.5 is half
            // a second. The top row and left column get 0 and start on the first tick. The cast
            // comes before the division, which would otherwise truncate to 0.
            mDelays[static_cast<size_t>(y * mWidth + x)] = berry ? static_cast<double>(x * y) / (mWidth * mHeight) : NEVER;
            mItemsToComplete += berry ? 1 : 0;
        }
    // With no berry to report back, the wave ends within this call.
    if (mItemsToComplete == 0)
        Finish();
}

void AllLevelWithMultipliersInfecter::advanceTime(double seconds)
{
    if (mItemsToComplete <= 0)
        return;
    // Checked before the delays are touched, so without a field the wave stands still instead of
    // losing time.
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            double& delay = mDelays[static_cast<size_t>(y * mWidth + x)];
            if (delay == NEVER)
                continue;
            // With ticks of 0.25 seconds a delay of 0.25 falls to 0.125 and then to 0, so the
            // berry starts on the second tick.
            delay -= seconds * WAVE_SPEED;
            if (delay > 0)
                continue;
            // Cleared before the berry starts, so no later tick starts it again.
            delay = NEVER;
            const auto berry = std::static_pointer_cast<BerryItem>(field->GetItem(x, y));
            auto done = [this](const std::shared_ptr<BerryItem>& item) { OnItemMultiplied(item); };
            if (MayMultiply(berry->Type()))
                berry->VisualIncMultiplier(std::move(done));
            else
                berry->TwinkleOnce(std::move(done));
        }
}

void AllLevelWithMultipliersInfecter::OnItemMultiplied(const std::shared_ptr<BerryItem>&)
{
    // Each started berry must report exactly once.
    if (--mItemsToComplete < 0)
        UtilFunctions::FatalError("AllLevelWithMultipliersInfecter::OnItemMultiplied - counter is under zero");
    if (mItemsToComplete == 0)
        Finish();
}

void AllLevelWithMultipliersInfecter::Finish()
{
    GamePlay::ReportIdle(mRequesterId);
    // Cleared before the callback, so the callback may start a new wave.
    mActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void AllLevelWithMultipliersInfecter::Delete()
{
    mDelays.clear();
    // A zero count makes advanceTime return before it indexes the emptied delays.
    mItemsToComplete = 0;
    mOnComplete = nullptr;
}
