/*
 * Runs the movers and the message side by side and reports once both are done. ReshuffleLevel
 * resets the flags, starts the message and the movers, then joins the clock, whose steps are
 * passed on to each mover. Mover callbacks count down and the message callback sets its own flag;
 * both lead to TestForComplete, which ends the run. The level is reported active at the start and
 * idle at the end under the same requester id.
 */
#include "GamePlay/LevelField/Reshuffle/Visualising/ReshuffleVisualiser.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/SoundsCountConstants.h"
#include "Common/Resources/SoundRoutines.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/EffectSounds.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Reshuffle/Visualising/ItemReshuffleVisualiser.h"
#include "GamePlay/LevelField/Reshuffle/Visualising/ReshuffleTextMessage.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"

ReshuffleVisualiser::ReshuffleVisualiser()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mMessage(std::make_shared<ReshuffleTextMessage>())
    , mPool(std::make_shared<ItemReshuffleVisualiserPool>())
{
    mSprite->setTouchable(false);
}

// count is the number of landings awaited, so it must be above 0 and no larger than moves.size();
// the loop starts no mover beyond the list.
void ReshuffleVisualiser::ReshuffleLevel(const std::vector<FromToIntCoords>& moves, int count, std::function<void()> onComplete)
{
    if (mActive)
        UtilFunctions::FatalError("ReshuffleVisualiser::ReshuffleLevel - called when is active");
    if (count <= 0)
        UtilFunctions::FatalError("ReshuffleVisualiser::ReshuffleLevel - itemsCount is <= 0");
    mActive = true;
    mOnComplete = std::move(onComplete);
    mElapsed = 0;
    mSoundPlayed = false;
    GamePlay::ReportActive(mRequesterId);
    // Both flags are cleared before the message starts, because without a clock it completes
    // inside Start. Clearing them later would lose that completion.
    mMoversComplete = false;
    mMessageComplete = false;
    mMessage->Start([this] { OnMessageComplete(); });
    mMoversToComplete = count;
    mMovers.clear();
    const auto field = GamePlay::LevelFieldInstance();
    // Cell coordinates name cell middles, hence the half: a width of 9 gives 4, the middle column,
    // and 8 gives 3.5, between two columns.
    const double cx = field ? field->LevelWidth() / 2.0 - 0.5 : 0;
    const double cy = field ? field->LevelHeight() / 2.0 - 0.5 : 0;
    // Drawn once, so all pieces follow the same kind of path; only their delays (0.7 to 0.9 s for
    // draws in 0..1) and flight times differ.
    const int variant = ItemReshuffleVisualiser::GetRandomAnimationVariant();
    for (int i = 0; i < count && i < static_cast<int>(moves.size()); ++i) {
        auto mover = mPool->GetInstanceFromPool();
        mMovers.push_back(mover);
        mover->Start(moves[static_cast<size_t>(i)], cx, cy, variant, 0.7 + RandomSource::Next() * 0.2,
                     [this] { OnItemReshuffleVisualiserComplete(); });
    }
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(shared_from_this());
}

void ReshuffleVisualiser::advanceTime(double seconds)
{
    if (!mActive)
        return;
    // A mover that lands may end the whole animation, which empties the list.
    for (size_t i = 0; i < mMovers.size(); ++i)
        mMovers[i]->advanceTime(seconds);
    mElapsed += seconds;
    // The flag limits the sound to one per reshuffle, however many steps follow SOUND_TIME.
    if (!mSoundPlayed && mElapsed > SOUND_TIME) {
        mSoundPlayed = true;
        PlaySound();
    }
}

void ReshuffleVisualiser::PlaySound()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const int count = parameters ? parameters->SoundsCountConstantsInstance()->ReshuffleSoundsCount() : 0;
    // With no parameters or no sounds there is no valid range 1..count to draw from.
    if (count <= 0)
        return;
    PlayEffectSound([count](const SoundsResources& sounds) {
        return SoundRoutines::GetRandomSound(1, count, [&sounds](int n) { return sounds.GeReshuffleSound(n); });
    });
}

// Runs inside the landing mover's own advanceTime. Movers stay in the list until the last one
// lands.
void ReshuffleVisualiser::OnItemReshuffleVisualiserComplete()
{
    if (--mMoversToComplete < 0)
        UtilFunctions::FatalError("ReshuffleVisualiser::OnItemReshuffleVisualiserComplete - counter is somehow under zero");
    if (mMoversToComplete > 0)
        return;
    // The pool takes its references before the list is cleared, which keeps the mover that is
    // still running this callback alive.
    for (const auto& mover : mMovers)
        mPool->ReleaseToPool(mover);
    mMovers.clear();
    mMoversComplete = true;
    TestForComplete();
}

void ReshuffleVisualiser::OnMessageComplete()
{
    mMessageComplete = true;
    TestForComplete();
}

// Called from both sides, so whichever finishes first returns here and the second one ends the
// run.
void ReshuffleVisualiser::TestForComplete()
{
    if (!mMoversComplete || !mMessageComplete)
        return;
    // The clock entry, the busy report and the flag are all settled before the callback, so it may
    // start another reshuffle; doing this afterwards would undo the new run's registration.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    GamePlay::ReportIdle(mRequesterId);
    mActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void ReshuffleVisualiser::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mSprite);
}

void ReshuffleVisualiser::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    parent->addChildAt(mSprite, index);
}

void ReshuffleVisualiser::RemoveFromParent()
{
    mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> ReshuffleVisualiser::GetParent() const
{
    return mSprite->parent();
}

void ReshuffleVisualiser::OnResize()
{
    mMessage->OnResize();
}

void ReshuffleVisualiser::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    // The text is added to GamePlay's message layer, not to mSprite, so it is normalised by its
    // own call.
    mMessage->OnNormalizeCoords();
}

void ReshuffleVisualiser::Delete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    // Movers still in flight go to the pool first, so that the pool's Delete covers them as well.
    // Their callbacks are dropped and mOnComplete is not called.
    for (const auto& mover : mMovers)
        mPool->ReleaseToPool(mover);
    mMovers.clear();
    mPool->Delete();
    mMessage->Delete();
    mSprite->removeFromParent();
    mSprite->dispose();
    mOnComplete = nullptr;
    mActive = false;
}
