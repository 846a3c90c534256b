/*
 * Shows the moves left, less the bonus moves started, as a number beneath a label, both fitted to
 * the slot the layout gives. UpdateHUD redraws only when the count differs from the one last
 * drawn. VisuallyAddMoves is purely an effect: it borrows the label for "+N" while the number
 * swells and shrinks, and leaves the count alone.
 */
#include "GamePlay/HUD/MovesLeftHUD.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/text/TextField.h"

MovesLeftHUD::MovesLeftHUD()
    : mLabel(NewText(13, 0x6E3F17, true))
    , mNumber(NewText(30, 0x4A301A, true))
{
    mSprite->addChild(mLabel);
    mSprite->addChild(mNumber);
    mLabel->setText(UtilFunctions::GetTranslatedString("LevelHUD/moves"));
}

void MovesLeftHUD::OnResize()
{
    const Box box = SlotBox(Slot::Moves);
    Place(box.x, box.y, box.width, box.height);
    mLabel->setBoxSize(static_cast<float>(box.width - 8), 18);
    mLabel->setX(4);
    mLabel->setY(4);
    mNumber->setBoxSize(static_cast<float>(box.width - 8), static_cast<float>(box.height - 24));
    mNumber->setX(4);
    mNumber->setY(20);
    // Forgetting the last drawn count makes the UpdateHUD below redraw the number even though the
    // moves have not changed.
    mShownMoves = -1;
    UpdateHUD();
}

void MovesLeftHUD::UpdateHUD()
{
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    if (!parameters)
        return;
    const int moves = parameters->MovesLeft() - mBonusMovesStarted;
    if (moves == mShownMoves)
        return;
    mShownMoves = moves;
    mNumber->setText(std::to_string(moves));
    // A count of 5 gets the warning colour and 6 the normal one. Since unchanged counts return
    // earlier, clearing mWarning shows only at the next redraw.
    mNumber->setColor(mWarning && moves <= 5 ? 0xE8283A : 0x4A301A);
}

void MovesLeftHUD::VisuallyAddMoves(int count, std::function<void()> onComplete)
{
    // Nothing in this class sets the flag again, so the warning colour stays off from here on.
    mWarning = false;
    const auto clock = ZestrelGame::GamePlayJuggler();
    if (!clock || !mNumber) {
        if (onComplete)
            onComplete();
        return;
    }
    mLabel->setText("+" + std::to_string(count));
    // The callbacks hold weak pointers and not this, so they neither keep the texts alive nor
    // depend on the counter still existing.
    std::weak_ptr<engine::TextField> number = mNumber;
    std::weak_ptr<engine::TextField> label = mLabel;
    auto grow = clock->tween(mNumber, 0.2);
    grow->animate(engine::Tween::Property::ScaleX, 1.4).animate(engine::Tween::Property::ScaleY, 1.4);
    grow->setOnComplete([number, label, onComplete = std::move(onComplete)]() mutable {
        const auto clock = ZestrelGame::GamePlayJuggler();
        const auto target = number.lock();
        // The caller's onComplete still runs when the second half of the pulse cannot be played,
        // so whatever waits on it goes on.
        if (!clock || !target) {
            if (onComplete)
                onComplete();
            return;
        }
        auto shrink = clock->tween(target, 0.2);
        shrink->animate(engine::Tween::Property::ScaleX, 1).animate(engine::Tween::Property::ScaleY, 1);
        shrink->setOnComplete([label, onComplete = std::move(onComplete)]() {
            if (const auto text = label.lock())
                text->setText(UtilFunctions::GetTranslatedString("LevelHUD/moves"));
            if (onComplete)
                onComplete();
        });
    });
}

void MovesLeftHUD::GetGlobalPosition(engine::Point& out)
{
    out = mNumber->localToGlobal(engine::Point(mNumber->width() / 2, mNumber->height() / 2));
}
