/*
 * Sweeps a rake along one row and acts on the berries of one colour as it reaches them. StartRake
 * counts the work ahead into three counters, the clock then drives advanceTime, and each newly
 * reached column is handled once through TakeBerry. The counters fall as berries are freed, vanish
 * or are handed over. Completion needs all three at zero and the sweep ended, in whichever order
 * that happens, so the ends of both the sweep and the animations test for it.
 */
#include "GamePlay/LevelField/Boosters/Rake/Rake.h"

#include <algorithm>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/SoundsCountConstants.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundRoutines.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"
#include "GamePlay/SoundDelayer/SoundDelayer.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace {

std::shared_ptr<LevelFieldMatching> Pieces()
{
    const auto field = GamePlay::LevelFieldInstance();
    return field ? field->LevelFieldMatchingInstance() : nullptr;
}

}  // namespace

Rake::Rake()
    : mLayer(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    mImage = ImageRoutines::NewDefaultImage(resources ? resources->GamePlayLevelField_ResourceGettersInstance()->GetGameRake_Texture() : nullptr);
    mLayer->addChild(mImage);
    mLayer->setTouchable(false);
    mLayer->setVisible(false);
    // Without a sound delayer the token keeps its initial -1.
    if (const auto delayer = GamePlay::SoundDelayerInstance())
        mSoundToken = delayer->GetNewDelayedSoundToken(0.05, 0.05, "Rake");
}

double Rake::PositionX() const
{
    return mLayer->x();
}

// Wait for onComplete before starting again: mRunning turns false when the sweep ends, while
// berries may still be vanishing, and this call resets the counters they will lower.
void Rake::StartRake(int row, int colour, bool toGoal, std::function<void()> onComplete)
{
    if (mRunning)
        UtilFunctions::FatalError("Rake::StartRake - called when is active");
    mRunning = true;
    const auto field = GamePlay::LevelFieldInstance();
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const double cell = parameters ? parameters->LevelCellSize() : 40;
    mLayer->setX(0);
    // Centres the rake on the row: with a cell of 40, row 2 gives 40 * 2 + 20 = 100.
    mLayer->setY(static_cast<float>(cell * row + cell / 2));
    mLayer->setVisible(true);
    mAcceleration = START_ACCELERATION;
    mVelocity = 0;
    // The sweep ends at the last column, column 7 on a board 8 wide.
    mDestinationX = field ? field->LevelCoordToSpriteCoord(field->LevelWidth() - 1) : 0;
    mRow = row;
    mColour = colour;
    mToGoal = toGoal;
    mOnComplete = std::move(onComplete);
    // These counts must follow the same choices as TakeBerry, or a counter would miss zero. A row
    // with one iced and two plain berries of the colour gives 1, 2, 0 when they vanish and 1, 0, 2
    // when they go to the goal.
    mIcedToFree = mToVanish = mToHandOver = 0;
    for (int x = 0; field && x < field->LevelWidth(); ++x) {
        const auto& item = field->GetItem(x, row);
        if (!item->IsBerry() || item->GetGenericBerryType() != colour)
            continue;
        if (item->IsBerryWithIce())
            ++mIcedToFree;
        else if (!toGoal)
            ++mToVanish;
        else
            ++mToHandOver;
    }
    mPassed.fill(false);
    // A rake still on the clock is not added a second time.
    if (const auto clock = ZestrelGame::GamePlayJuggler(); clock && !mOnClock) {
        clock->add(shared_from_this());
        mOnClock = true;
    }
}

void Rake::advanceTime(double seconds)
{
    if (!mRunning)
        return;
    // The velocity is in units a frame and moves the rake once a frame, whatever its length.
    mVelocity += mAcceleration * seconds;
    // The acceleration loses 0.8 of itself per second, so the velocity levels off towards 12 / 0.8
    // = 15. A first step of 1/60 second gives a velocity of 0.2 and leaves an acceleration of
    // 11.84.
    mAcceleration -= mAcceleration * 0.8 * seconds;
    const double x = mLayer->x() + mVelocity;
    mLayer->setX(static_cast<float>(x));
    if (x >= mDestinationX) {
        // Must be false before TestForComplete, which refuses to finish a running rake. The last
        // columns are raked before that test, so their berries are already under way.
        mRunning = false;
        mLayer->setVisible(false);
        TestRakedItems(x);
        TestForComplete();
        return;
    }
    TestRakedItems(x);
}

void Rake::TestRakedItems(double x)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    // Clamped because the rake can overshoot the last column, and because mPassed has MAX_COLUMNS
    // entries.
    const int last = std::clamp(field->SpriteCoordsToLevelCoords(x), 0, std::min(field->LevelWidth(), MAX_COLUMNS) - 1);
    // Starting from 0 catches columns skipped in one fast step: a move from column 2 to 5 still
    // handles 3, 4 and 5.
    for (int column = 0; column <= last; ++column) {
        if (mPassed[static_cast<size_t>(column)])
            continue;
        // Marked before the berry is handled, so a berry freed from ice in this column is not
        // taken again by the same sweep.
        mPassed[static_cast<size_t>(column)] = true;
        const auto& item = field->GetItem(column, mRow);
        if (item->IsBerry() && item->GetGenericBerryType() == mColour)
            TakeBerry(column);
    }
}

void Rake::TakeBerry(int column)
{
    const auto pieces = Pieces();
    const int type = pieces->ItemType(column, mRow);
    std::weak_ptr<Rake> alive = weak_from_this();
    // Ice is tested before the goal: an iced berry is only freed, even when the colour has a goal,
    // and stays on the board as a plain one.
    if (Item::IsBerryWithIce(type)) {
        pieces->DestroyIce(column, mRow, [this, alive, column] {
            if (alive.lock())
                OnBerryItemWithWeedsDestroy(column);
        });
    } else if (!mToGoal) {
        if (pieces->HasGingerGoal() && pieces->HasGinger(column, mRow))
            pieces->ReleaseGingerToGoal(column, mRow);
        // The berry remains in its cell until the callback removes it and lowers mToVanish.
        pieces->VanishBerry(column, mRow, [this, alive, column] {
            if (alive.lock())
                OnBerryItemDestroy(column);
        });
    } else {
        pieces->AddItemToGoal(column, mRow);
        PlayItemStartFlySound();
        // Handing over has no callback to wait for, so the counter falls at once; the test at the
        // end of the sweep picks it up.
        --mToHandOver;
    }
}

void Rake::OnBerryItemWithWeedsDestroy(int column)
{
    if (const auto pieces = Pieces()) {
        // The ginger state is read before the iced berry is removed and passed on to the plain one
        // that replaces it.
        const bool ginger = pieces->HasGinger(column, mRow);
        pieces->RemoveBerry(column, mRow);
        pieces->SetNewBerry(column, mRow, mColour, ginger);
    }
    // Lowered even when the board has gone, so that the rake can still complete. A negative value
    // means more berries were freed than StartRake counted.
    if (--mIcedToFree < 0)
        UtilFunctions::FatalError("Rake::OnBerryItemWithWeedsDestroy - counter is under zero");
    if (mIcedToFree == 0)
        TestForComplete();
}

void Rake::OnBerryItemDestroy(int column)
{
    if (const auto pieces = Pieces())
        pieces->RemoveBerry(column, mRow);
    if (--mToVanish < 0)
        UtilFunctions::FatalError("Rake::OnBerryItemDestroy - counter is under zero");
    // The last berry may vanish before or after the sweep ends; TestForComplete does nothing in
    // the first case.
    if (mToVanish == 0)
        TestForComplete();
}

void Rake::PlayItemStartFlySound()
{
    const auto delayer = GamePlay::SoundDelayerInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto parameters = ZestrelGame::CommonParametersInstance();
    if (!delayer || !resources || !resources->SoundsResourcesInstance() || !parameters)
        return;
    const int count = parameters->SoundsCountConstantsInstance()->ItemStartFlySoundsCount();
    const auto& sounds = *resources->SoundsResourcesInstance();
    // The random pick runs from 1 to count, so it needs at least one sound.
    if (count > 0)
        delayer->PlaySound(SoundRoutines::GetRandomSound(1, count, [&sounds](int n) { return sounds.GetItemStartFlySound(n); }), mSoundToken);
}

// May be called any number of times; an empty mOnComplete stops it from finishing twice.
void Rake::TestForComplete()
{
    if (mIcedToFree != 0 || mToVanish != 0 || mToHandOver != 0 || mRunning || !mOnComplete)
        return;
    mLayer->setVisible(false);
    if (const auto clock = ZestrelGame::GamePlayJuggler(); clock && mOnClock)
        clock->remove(this);
    mOnClock = false;
    // Called last, with the rake stopped and off the clock, so the callback can start it again.
    GamePlay::TakeAndCall(mOnComplete);
}

void Rake::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mLayer);
}

void Rake::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    parent->addChildAt(mLayer, index);
}

void Rake::RemoveFromParent()
{
    mLayer->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> Rake::GetParent() const
{
    return mLayer->parent();
}

// Ice and vanish callbacks may still arrive while the rake object exists; with mOnComplete cleared
// they cannot report a completion.
void Rake::Delete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler(); clock && mOnClock)
        clock->remove(this);
    mOnClock = false;
    mRunning = false;
    mOnComplete = nullptr;
    mLayer->removeFromParent();
    mLayer->removeChildren(true);
}
