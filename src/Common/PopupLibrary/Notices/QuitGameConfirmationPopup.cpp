/*
 * Asks whether to leave the game and acts on the answer only after the popup has been hidden. Both
 * buttons ask the manager to hide the popup, and Yes also sets a flag. OnHided reads that flag and
 * requests the exit, so the buttons themselves do not end the game.
 */
#include "Common/PopupLibrary/Notices/QuitGameConfirmationPopup.h"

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
#include "engine/app/Lifecycle.h"
#include "engine/text/TextField.h"

QuitGameConfirmationPopup::QuitGameConfirmationPopup()
    : CommonPopupBase(270, 140, std::nullopt)
{
}

void QuitGameConfirmationPopup::Build()
{
    CommonPopupBase::Build();
    ConfirmationParts::AddQuestion(*this, "QuitGameConfirmationPopup", mTitle, mYes, mNo);
    mYes->CallBackOnTriggered([this](const std::optional<std::string>&) { OnYesButtonClicked(); });
    mNo->CallBackOnTriggered([this](const std::optional<std::string>&) { OnNoButtonClicked(); });
    AlignToStageCenter();
}

// Clears the last answer; without this, an earlier Yes would make a later No leave the game too.
void QuitGameConfirmationPopup::ReInitPopup(const PopupArgs&) { mYesButtonClicked = false; }

void QuitGameConfirmationPopup::OnYesButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::QUIT_GAME_CONFIRMATION_POPUP);
    // Set after the hide request, so the answer counts only when OnHided runs later than this
    // call.
    mYesButtonClicked = true;
}

void QuitGameConfirmationPopup::OnNoButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::QUIT_GAME_CONFIRMATION_POPUP);
}

void QuitGameConfirmationPopup::OnHided()
{
    if (!mYesButtonClicked)
        return;
    // Without a lifecycle object a Yes only closes the popup.
    if (const auto lifecycle = ZestrelGame::Slots().lifecycle)
        lifecycle->requestExit(0);
}
