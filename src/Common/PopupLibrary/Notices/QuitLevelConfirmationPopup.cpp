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
    ConfirmationParts::AddHeader(*this, 270, "QuitLevelConfirmationPopup/title", 10, mTitle);
    auto message = PopupRoutines::NewText(230, 20,
        UtilFunctions::GetTranslatedString("QuitLevelConfirmationPopup/message"), 20, 0x774113, 0xEEA74B);
    message->setX(135 - 115);
    message->setY(45);
    TextFieldRoutines::RegisterTextField(message, "QuitLevelConfirmationPopup/message");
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
        "wooden_common_red_button", "QuitLevelConfirmationPopup/yesButton", 70, 20, 0x8A0900, 85);
    mYes->setX(75);
    mYes->setY(105);
    mYes->CallBackOnTriggered([this](const std::optional<std::string>&) { OnYesButtonClicked(); });
    addChild(mYes);
    mNo = ConfirmationParts::NewButton("wooden_common_green", "QuitLevelConfirmationPopup/noButton", 70, 20, 0x128907, 85);
    mNo->setX(195);
    mNo->setY(105);
    mNo->CallBackOnTriggered([this](const std::optional<std::string>&) { OnNoButtonClicked(); });
    addChild(mNo);
    AlignToStageCenter();
}

void QuitLevelConfirmationPopup::ReInitPopup(const PopupArgs& args)
{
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
    mYesButtonClicked = true;
}

void QuitLevelConfirmationPopup::OnNoButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP);
}

void QuitLevelConfirmationPopup::OnHided()
{
    if (mYesButtonClicked) {
        if (mOnYesPressed)
            mOnYesPressed();
    } else if (mOnNoPressed) {
        mOnNoPressed();
    }
}
