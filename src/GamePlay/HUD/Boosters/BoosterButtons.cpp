/*
 * Drives a row of booster buttons as one group: broadcasts, the staggered level entry and the idle
 * shake. Set has to come first, since the entry takes its count from the stored buttons and the
 * shake its candidates. Entry and shake each keep a counter that the buttons' callbacks bring down
 * to zero, and one callback too many is fatal.
 */
#include "GamePlay/HUD/Boosters/BoosterButtons.h"

#include "Common/Interfaces/HUD/IBoosterHUD.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/Utils/VectorUtils.h"
#include "GamePlay/GamePlay.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/DelayedCall.h"

namespace {

double NextShakeDelay()
{
    // A random value of 0.5, for example, gives a delay of 7.5 seconds.
    return 5 + RandomSource::Next() * 5;
}

}  // namespace

void BoosterButtons::Set(std::vector<std::shared_ptr<IBoosterHUD>> buttons)
{
    mBoostersVector = std::move(buttons);
    // With only buttons 0 and 2 open the array becomes 0, 0, 2, 0. The repeated zeros remain valid
    // indices as long as there is a button.
    mBoostersToShakeVector.fill(0);
    for (size_t i = 0; i < mBoostersVector.size() && i < mBoostersToShakeVector.size(); ++i)
        if (mBoostersVector[i]->IsEnabled())
            mBoostersToShakeVector[i] = static_cast<int>(i);
}

void BoosterButtons::UpdateHUD() const
{
    for (const auto& button : mBoostersVector)
        button->UpdateHUD();
}

void BoosterButtons::SetTouchableStatusForBoostersButOne(const std::string& name, bool touchable) const
{
    for (const auto& button : mBoostersVector)
        if (button->BosoterName() != name)
            button->SetTouchableState(touchable);
}

void BoosterButtons::SetTouchableStatusForAllBoosters(bool touchable) const
{
    for (const auto& button : mBoostersVector)
        button->SetTouchableState(touchable);
}

std::shared_ptr<IBoosterHUD> BoosterButtons::GetBoosterHUDByName(const std::string& name) const
{
    for (const auto& button : mBoostersVector)
        if (button->BosoterName() == name)
            return button;
    return nullptr;
}

void BoosterButtons::StartShakeDelay()
{
    mDelayUntilShakeNextBooster = NextShakeDelay();
}

void BoosterButtons::AdvanceShake(double seconds)
{
    // Until StartShakeDelay is called the delay is the largest double, which no passing of seconds
    // brings near zero.
    mDelayUntilShakeNextBooster -= seconds;
    if (mBoostersInShakeNow > 0 || mDelayUntilShakeNextBooster > 0 || mBoostersVector.empty())
        return;
    VectorUtils::Shuffle(mBoostersToShakeVector, COUNT);
    // If no candidate can shake, the delay stays at or below zero and the next call tries again.
    for (const int candidate : mBoostersToShakeVector) {
        const auto& button = mBoostersVector[static_cast<size_t>(candidate)];
        if (!button->CanBeShakedNow())
            continue;
        ++mBoostersInShakeNow;
        button->ShakeBooster([this] { BoosterShakeComplete(); });
        return;
    }
}

void BoosterButtons::BoosterShakeComplete()
{
    if (--mBoostersInShakeNow < 0)
        UtilFunctions::FatalError(mShakeUnderZeroFatal);
    mDelayUntilShakeNextBooster = NextShakeDelay();
}

void BoosterButtons::ShowOneAfterAnother(double interval, std::string underZeroFatal, std::function<void()> onComplete)
{
    mShowingUnderZeroFatal = std::move(underZeroFatal);
    mOnShowed = std::move(onComplete);
    mButtonsToShow = static_cast<int>(mBoostersVector.size());
    mNextToShow = 0;
    const auto clock = ZestrelGame::GamePlayJuggler();
    if (!clock || mButtonsToShow == 0) {
        mButtonsToShow = 0;
        GamePlay::TakeAndCall(mOnShowed);
        return;
    }
    mShowingCall = clock->repeatCall([this] {
        // The call repeats COUNT times whatever the number of buttons, so with three buttons the
        // fourth run must do nothing.
        if (mNextToShow >= static_cast<int>(mBoostersVector.size()))
            return;
        mBoostersVector[static_cast<size_t>(mNextToShow++)]->OnShowingLevel([this] { OnButtonShowed(); });
    }, interval, COUNT);
}

void BoosterButtons::OnButtonShowed()
{
    if (--mButtonsToShow < 0)
        UtilFunctions::FatalError(mShowingUnderZeroFatal);
    if (mButtonsToShow == 0)
        GamePlay::TakeAndCall(mOnShowed);
}

void BoosterButtons::Clear()
{
    // The repeating call captures this object, so it has to leave the clock before the buttons go.
    if (const auto clock = ZestrelGame::GamePlayJuggler(); clock && mShowingCall)
        clock->remove(mShowingCall);
    mShowingCall.reset();
    mOnShowed = nullptr;
    mBoostersVector.clear();
}
