/*
 * Asks whether to quit the level and passes the answer to one of two call-backs supplied by the
 * caller. ReInitPopup resets the answer and takes the call-backs, the buttons hide the popup, and
 * OnHided picks the call-back from the flag.
 */
#include "Common/PopupLibrary/Notices/QuitLevelConfirmationPopup.h"

#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/text/TextField.h"

QuitLevelConfirmationPopup::QuitLevelConfirmationPopup()
    : CommonPopupBase(270, 140, std::nullopt)
{
}

void QuitLevelConfirmationPopup::Build()
{
    CommonPopupBase::Build();
    ConfirmationParts::AddQuestion(*this, "QuitLevelConfirmationPopup", mTitle, mYes, mNo);
    mYes->CallBackOnTriggered([this](const std::optional<std::string>&) { OnYesButtonClicked(); });
    mNo->CallBackOnTriggered([this](const std::optional<std::string>&) { OnNoButtonClicked(); });
    AlignToStageCenter();
}

void QuitLevelConfirmationPopup::ReInitPopup(const PopupArgs& args)
{
    // Reset before the check for a missing record, so even a call without arguments starts
    // unanswered. Such a call keeps the call-backs it already had, while a present record replaces
    // both, with empty ones where a key is absent.
    mYesButtonClicked = false;
    if (args.IsNone())
        return;
    mOnYesPressed = args.GetFunction("onYesPressed");
    mOnNoPressed = args.GetFunction("onNoPressed");
}

void QuitLevelConfirmationPopup::OnYesButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP);
    // OnHided has to run after this line to see the Yes.
    mYesButtonClicked = true;
}

void QuitLevelConfirmationPopup::OnNoButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP);
}

void QuitLevelConfirmationPopup::OnHided()
{
    // Anything that hides the popup without a tap on Yes counts as No.
    if (mYesButtonClicked) {
        if (mOnYesPressed)
            mOnYesPressed();
    } else if (mOnNoPressed) {
        mOnNoPressed();
    }
}
