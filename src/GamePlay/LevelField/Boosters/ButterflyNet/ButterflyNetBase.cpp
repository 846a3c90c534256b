/*
 * Supplies the net's targets and effect to the shared aiming frame. A valid pick plays a short
 * swing of the cursor, then TakeItem chooses the effect by the kind of piece in the cell. Some
 * effects finish at once and others wait for an animation callback, and each tells the frame with
 * AllDone only when its own work on the cell is over. The callbacks look the board up again and
 * hold the net weakly, because either may have gone in the meantime.
 */
#include "GamePlay/LevelField/Boosters/ButterflyNet/ButterflyNetBase.h"

#include <numbers>

#include "Common/Constants/BoostersName.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace {

std::shared_ptr<engine::Texture> CursorTexture()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayLevelField_ResourceGettersInstance()->GetGameButterflyNet_Texture() : nullptr;
}

std::shared_ptr<LevelFieldMatching> Pieces()
{
    const auto field = GamePlay::LevelFieldInstance();
    return field ? field->LevelFieldMatchingInstance() : nullptr;
}

}  // namespace

// The hooks capture a bare this, which works because the frame that stores them is a member of the
// net and is destroyed with it.
ButterflyNetBase::ButterflyNetBase(bool mobile)
    : mFrame(std::string(BoostersName::BUTTERFLY_NET), "ButterflyNetBase", mobile, CursorTexture())
{
    mFrame.SetHooks({
        .isValidItem = &ButterflyNetBase::IsValidItem,
        .onCursorCell = nullptr,
        .onShowCursor = [this] { mFrame.Cursor()->setAlpha(1); },
        .onCancel = nullptr,
        .takeItem = [this](int x, int y) { AnimateButterflyNet(x, y); },
        .sound = [](const SoundsResources& sounds) { return sounds.GetButterflyNetBoosterSound(); },
    });
}

std::string ButterflyNetBase::Name() const
{
    return std::string(BoostersName::BUTTERFLY_NET);
}

// Each kind accepted here needs a branch in TakeItem. The frame has already locked the game when
// TakeItem runs, so a kind without a branch would never reach AllDone and the lock would stay.
bool ButterflyNetBase::IsValidItem(const VisibleItem& item)
{
    return item.IsBerry() || item.IsHamster() || item.IsWall() || item.IsFlower() || item.IsFire() || item.IsThorn() ||
           item.IsHoneycomb();
}

void ButterflyNetBase::Activate(Callback onComplete)
{
    mFrame.Activate(shared_from_this(), std::move(onComplete));
}

void ButterflyNetBase::Deactivate(Callback onComplete)
{
    mFrame.Deactivate(std::move(onComplete));
}

// The swing turns the cursor by 60 degrees (pi / 3) in a first tween, then turns it back and fades
// it out in a second one; the piece is taken when both have ended. The fade is why onShowCursor
// sets alpha to 1 again for the next use.
void ButterflyNetBase::AnimateButterflyNet(int x, int y)
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    const auto& cursor = mFrame.Cursor();
    // With no clock to run the tweens, the piece is taken straight away.
    if (!clock) {
        TakeItem(x, y);
        return;
    }
    std::weak_ptr<IBooster> alive = weak_from_this();
    clock->tween(cursor, 0.05, engine::Transitions::EASE_OUT)
        ->rotateTo(-std::numbers::pi / 3)
        .setOnComplete([this, alive, x, y] {
            // Fetched again, as the clock may have gone while the first tween ran.
            const auto clock = ZestrelGame::GamePlayJuggler();
            if (!alive.lock() || !clock)
                return;
            clock->tween(mFrame.Cursor(), 0.1, engine::Transitions::EASE_IN)
                ->rotateTo(0)
                .fadeTo(0)
                .setOnComplete([this, alive, x, y] {
                    if (alive.lock())
                        TakeItem(x, y);
                });
        });
}

void ButterflyNetBase::TakeItem(int x, int y)
{
    const auto field = GamePlay::LevelFieldInstance();
    const auto pieces = Pieces();
    if (!field || !pieces)
        return;
    // This refers to the cell's piece, so it is read only to choose the branch; after that the
    // work goes by coordinates, since the piece may be replaced.
    const auto& item = field->GetItem(x, y);
    std::weak_ptr<IBooster> alive = weak_from_this();
    if (item->IsBerryWithoutIce()) {
        TakeBerry(x, y);
    } else if (item->IsBerryWithIce()) {
        // One use does both steps on an iced berry: the ice is destroyed, then the berry under it
        // is taken.
        pieces->DestroyIce(x, y, [this, alive, x, y] {
            if (alive.lock())
                OnBerryItemWithWeedsDestroyed(x, y);
        });
    } else if (item->IsHamster()) {
        // A hamster counts for the goal that accepts any hamster; with no such goal it is just
        // removed.
        if (pieces->HasResourceGoalFor(Item::ANY_HAMSTER))
            pieces->AddItemToGoal(x, y);
        else
            pieces->RemoveHamster(x, y);
        mFrame.AllDone();
    } else if (item->IsWall() || item->IsFlower()) {
        TakeLayer(x, y, false);
    } else if (item->IsFire()) {
        TakeLayer(x, y, true);
    } else if (item->IsThorn()) {
        pieces->DestroyThorn(x, y, [this, alive, x, y] {
            if (!alive.lock())
                return;
            if (const auto pieces = Pieces())
                pieces->RemoveThorn(x, y);
            mFrame.AllDone();
        });
    } else if (item->IsHoneycomb()) {
        // The honeycomb is taken out before the beehive is put in the same cell.
        pieces->RemoveHoneycomb(x, y);
        pieces->SetNewItem(x, y, Item::BEEHIVE);
        mFrame.AllDone();
    }
}

// Callers have already tested that the pieces exist. With a goal for this berry the use ends at
// once; otherwise the berry stays in its cell until the vanish callback removes it.
void ButterflyNetBase::TakeBerry(int x, int y)
{
    const auto pieces = Pieces();
    if (pieces->HasResourceGoalFor(pieces->ItemType(x, y))) {
        pieces->AddItemToGoal(x, y);
        mFrame.AllDone();
        return;
    }
    // Ginger is released while the berry is still in its cell, before the vanishing starts.
    if (pieces->HasGingerGoal() && pieces->HasGinger(x, y))
        pieces->ReleaseGingerToGoal(x, y);
    std::weak_ptr<IBooster> alive = weak_from_this();
    pieces->VanishBerry(x, y, [this, alive, x, y] {
        if (!alive.lock())
            return;
        if (const auto pieces = Pieces())
            pieces->RemoveBerry(x, y);
        mFrame.AllDone();
    });
}

void ButterflyNetBase::OnBerryItemWithWeedsDestroyed(int x, int y)
{
    const auto pieces = Pieces();
    if (!pieces)
        return;
    const int type = pieces->ItemType(x, y);
    if (!Item::IsBerry(type))
        UtilFunctions::FatalError("ButterflyNetBase::OnBerryItemWithWeedsDestroyed - items is not berry");
    // The freed berry stands in its cell as a plain one before it is taken.
    const int colour = Item::GetGenericBerryType(type);
    // Read before RemoveBerry, so that the new berry can be given the same ginger state.
    const bool ginger = pieces->HasGinger(x, y);
    pieces->RemoveBerry(x, y);
    pieces->SetNewBerry(x, y, colour, ginger);
    // TakeBerry plays no sound of its own, so the start of the flight to the goal is sounded here.
    if (pieces->HasResourceGoalFor(colour))
        pieces->PlayItemStartFlySound();
    TakeBerry(x, y);
}

// Takes one layer off a wall, flower or fire. If the callback reports that it was not the last,
// the piece stays in its cell and the use still ends, so a piece with several layers needs several
// uses.
void ButterflyNetBase::TakeLayer(int x, int y, bool fire)
{
    std::weak_ptr<IBooster> alive = weak_from_this();
    auto onLayer = [this, alive, x, y, fire](bool last) {
        const auto pieces = Pieces();
        if (!alive.lock() || !pieces)
            return;
        if (last) {
            // The type has to be read before the piece is removed, because it decides between the
            // wall and flower branches.
            const int type = pieces->ItemType(x, y);
            if (fire) {
                pieces->FireExtinguished();
                pieces->RemoveFire(x, y);
            } else if (Item::IsWall(type)) {
                pieces->RemoveWall(x, y);
            } else if (pieces->HasResourceGoalFor(Item::FLOWER)) {
                pieces->AddItemToGoal(x, y);
            } else {
                // No goal takes flowers: the flower goes and nothing is credited.
                pieces->RemoveWithoutGoal(x, y);
            }
        }
        mFrame.AllDone();
    };
    if (fire)
        Pieces()->ExtinguishTopMostLayer(x, y, std::move(onLayer));
    else
        Pieces()->DestroyTopMostLayer(x, y, std::move(onLayer));
}

void ButterflyNetBase::Delete()
{
    // The tweens go first, so that a swing cut short cannot go on to take a piece after the frame
    // is cleared.
    if (const auto clock = ZestrelGame::GamePlayJuggler(); clock && mFrame.Cursor())
        clock->removeTweens(mFrame.Cursor());
    mFrame.Delete();
}
