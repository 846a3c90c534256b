/*
 * Removes a fox or mole that the player picks with the spray cursor. BoosterTargeting handles the
 * cursor and the choice, then calls the takeItem hook, which starts a half-second wiggle in
 * advanceTime. When the wiggle ends, TakeItem starts the animal's own spray animation, and its
 * completion takes the animal off the board. Only then is the targeting frame told that all is
 * done.
 */
#include "GamePlay/Items/FoxItem/FoxItem.h"
#include "GamePlay/Items/MoleItem/MoleItem.h"
#include "GamePlay/LevelField/Boosters/AnimalSpray/AnimalSprayBase.h"

#include <cmath>
#include <numbers>

#include "Common/Constants/BoostersName.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/SoundsResources.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/ItemsHandlers/FoxesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/MolesHandler.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace {

// Null when the game play resources are not there.
std::shared_ptr<engine::Texture> CursorTexture()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayLevelField_ResourceGettersInstance()->GetGameAnimalSpray_Texture() : nullptr;
}

}  // namespace

AnimalSprayBase::AnimalSprayBase(bool mobile)
    : mFrame(std::string(BoostersName::ANIMAL_SPRAY), "AnimalSprayBase", mobile, CursorTexture())
{
    // The hooks fit the general targeting to this booster. onShowCursor has to restore alpha,
    // because the end of a wiggle leaves the cursor at 0.
    mFrame.SetHooks({
        .isValidItem = &AnimalSprayBase::IsValidItem,
        .onCursorCell = nullptr,
        .onShowCursor = [this] { mFrame.Cursor()->setAlpha(1); },
        .onCancel = nullptr,
        .takeItem = [this](int x, int y) { AnimateAnimalSpray(x, y); },
        .sound = [](const SoundsResources& sounds) { return sounds.GetAnimalSpraySound(); },
    });
}

std::string AnimalSprayBase::Name() const
{
    return std::string(BoostersName::ANIMAL_SPRAY);
}

void AnimalSprayBase::Activate(Callback onComplete)
{
    // shared_from_this needs the booster to be owned by a shared_ptr already, so this cannot be
    // called from a constructor.
    mFrame.Activate(shared_from_this(), std::move(onComplete));
}

void AnimalSprayBase::Deactivate(Callback onComplete)
{
    mFrame.Deactivate(std::move(onComplete));
}

// Saves where the cursor stands as the origin of the wiggle, and stores the cell by value for the
// moment it ends.
void AnimalSprayBase::AnimateAnimalSpray(int x, int y)
{
    mWiggleX = mFrame.Cursor()->x();
    mWiggleY = mFrame.Cursor()->y();
    mWiggleTime = 0;
    mWiggleActive = true;
    mOnWiggleEnd = [this, x, y] { TakeItem(x, y); };
}

void AnimalSprayBase::advanceTime(double seconds)
{
    if (!mWiggleActive)
        return;
    // Doubled so that 0 to 1 spans half a second.
    mWiggleTime += 2 * seconds;
    const auto& cursor = mFrame.Cursor();
    if (mWiggleTime < 1) {
        // One clockwise turn of a small circle to the right of where the can stood.
        const double angle = 2 * std::numbers::pi * mWiggleTime;
        // At mWiggleTime 0.25 the cursor is 4 right and 4 up; at 0.5 it is 8 right and level; near
        // 1 it is back at its origin.
        cursor->setX(static_cast<float>(mWiggleX + WIGGLE_RADIUS - WIGGLE_RADIUS * std::cos(angle)));
        cursor->setY(static_cast<float>(mWiggleY - WIGGLE_RADIUS * std::sin(angle)));
        return;
    }
    mWiggleActive = false;
    // Moved to a local and cleared first, which keeps the stored step from running twice.
    auto take = std::move(mOnWiggleEnd);
    mOnWiggleEnd = nullptr;
    if (take)
        take();
    cursor->setAlpha(0);
}

void AnimalSprayBase::TakeItem(int x, int y)
{
    // The animal's animation can outlast the booster. The weak pointer lets the callback skip
    // mFrame if the booster is gone by then.
    std::weak_ptr<IBooster> alive = weak_from_this();
    SprayAway(x, y, [this, alive] {
        if (alive.lock())
            mFrame.AllDone();
    });
}

void AnimalSprayBase::SprayAway(int x, int y, std::function<void()> onGone)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    // The animal's own clouds hide it first; it leaves the board when they report.
    const auto& piece = field->GetItem(x, y);
    // The static casts below are valid only because of these type checks.
    if (piece->IsFox()) {
        std::static_pointer_cast<FoxItem>(piece)->KillWithSpray([onGone](const std::shared_ptr<VisibleItem>& fox) {
            // The field is looked up again as it may have gone during the animation, and the cell
            // is read from the animal itself when it reports.
            if (const auto level = GamePlay::LevelFieldInstance())
                level->FoxesHandlerInstance()->RemoveFox(fox->LevelX(), fox->LevelY());
            onGone();
        });
    } else if (piece->IsMole()) {
        std::static_pointer_cast<MoleItem>(piece)->KillWithSpray([onGone](const std::shared_ptr<VisibleItem>& mole) {
            if (const auto level = GamePlay::LevelFieldInstance())
                level->MolesHandlerInstance()->RemoveMole(mole->LevelX(), mole->LevelY());
            onGone();
        });
    } else {
        // Nothing to spray here, yet the caller still waits for this report to finish the booster.
        onGone();
    }
}

void AnimalSprayBase::Delete()
{
    // The clock is given a plain this, so the booster leaves it before its state is cleared.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    mWiggleActive = false;
    mOnWiggleEnd = nullptr;
    mFrame.Delete();
}
