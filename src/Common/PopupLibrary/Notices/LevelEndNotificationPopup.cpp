/*
 * Shows a short caption when a level ends and closes without any button. ReInitPopup picks the
 * text and keeps the call-back, OnShowed schedules the hiding, and OnHided runs the call-back.
 * Build has to come before ReInitPopup, which writes to the caption.
 */
#include "Common/PopupLibrary/Notices/LevelEndNotificationPopup.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/text/TextField.h"

LevelEndNotificationPopup::LevelEndNotificationPopup()
    : CommonPopupBase(280, 75, std::nullopt)
{
}

void LevelEndNotificationPopup::Build()
{
    CommonPopupBase::Build();
    mCaption = PopupRoutines::NewText(230, 35, " ", 35, 0xFFFFFF, 0xEEA848);
    // Half the popup's width less half the caption's: 140 - 115 = 25, which leaves 25 on either
    // side of the 230-wide text.
    mCaption->setX(140 - 115);
    mCaption->setY(19.5f);
    addChild(mCaption);
    AlignToStageCenter();
}

void LevelEndNotificationPopup::ReInitPopup(const PopupArgs& args)
{
    // A record without the key gives an empty function, which also replaces one kept from an
    // earlier showing.
    mOnComplete = args.GetFunction("onComplete");
    const bool success = args.GetBool("isSuccess");
    mCaption->setText(UtilFunctions::GetTranslatedString(
        success ? "LevelEndNotificationPopup/levelCleared" : "LevelEndNotificationPopup/levelFailed"));
    mCaption->setColor(success ? 0xFFFFFF : 0x804412);
}

void LevelEndNotificationPopup::OnShowed()
{
    // On the level's clock: the caption goes with the level page.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->delayCall([]() {
            // The manager is looked up when the delay ends, and the lambda holds no pointer to
            // this popup.
            if (const auto popups = ZestrelGame::PopupsManagerInstance())
                popups->HidePopup(PopupId::LEVEL_END_NOTIFICATION_POPUP);
        }, 1);
}

void LevelEndNotificationPopup::OnHided()
{
    if (mOnComplete)
        mOnComplete();
}

void LevelEndNotificationPopup::OnNormalizeCoords() { CoordinatesNormalization::NormalizeCoords(mCaption); }
