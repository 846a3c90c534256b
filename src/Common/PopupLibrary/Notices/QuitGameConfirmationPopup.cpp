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
    ConfirmationParts::AddHeader(*this, 270, "QuitGameConfirmationPopup/title", 10, mTitle);
    auto message = PopupRoutines::NewText(230, 20,
        UtilFunctions::GetTranslatedString("QuitGameConfirmationPopup/message"), 20, 0x774113, 0xEEA74B);
    message->setX(20);
    message->setY(45);
    TextFieldRoutines::RegisterTextField(message, "QuitGameConfirmationPopup/message");
    addChild(message);
    const auto plateSkin = std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3,
        PopupRoutines::Texture("wooden_under_button"));
    for (const float x : {75.0f, 195.0f}) {
        auto plate = std::make_shared<Scale9Image>(plateSkin);
        plate->setWidth(100);
        plate->setHeight(35);
        plate->setX(x - 50);
        plate->setY(105 - 17.5f);
        addChild(plate);
    }
    mYes = ConfirmationParts::NewButton(
        "wooden_common_red_button", "QuitGameConfirmationPopup/yesButton", 70, 20, 0x8A0900, 85);
    mYes->setX(75);
    mYes->setY(105);
    mYes->CallBackOnTriggered([this](const std::optional<std::string>&) { OnYesButtonClicked(); });
    addChild(mYes);
    mNo = ConfirmationParts::NewButton("wooden_common_green", "QuitGameConfirmationPopup/noButton", 70, 20, 0x128907, 85);
    mNo->setX(195);
    mNo->setY(105);
    mNo->CallBackOnTriggered([this](const std::optional<std::string>&) { OnNoButtonClicked(); });
    addChild(mNo);
    AlignToStageCenter();
}

void QuitGameConfirmationPopup::ReInitPopup(const PopupArgs&) { mYesButtonClicked = false; }

void QuitGameConfirmationPopup::OnYesButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::QUIT_GAME_CONFIRMATION_POPUP);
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
    if (const auto lifecycle = ZestrelGame::Slots().lifecycle)
        lifecycle->requestExit(0);
}
