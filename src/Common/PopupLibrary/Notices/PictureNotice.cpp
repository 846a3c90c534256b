/*
 * Builds a popup from a Look record: header, picture, wrapped message and one green button, placed
 * from the record's sizes and the picture's height. Subclasses supply the record and may add parts
 * through DecoratePicture, which runs after the picture is added and before the message. The
 * button and the optional cross both go through the virtual OnButtonClicked, so an override
 * changes what both do. The base version hides the popup by the record's id.
 */
#include "Common/PopupLibrary/Notices/PictureNotice.h"

#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/RankManager.h"
#include "ZestrelGame.h"
#include "engine/bridge/BridgeError.h"
#include "engine/bridge/PageBridge.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <optional>

namespace {

// The popup pointer is only stored here, since the object is still being constructed. It is used
// at the tap, when the virtual call reaches the subclass's OnButtonClicked.
std::optional<PopupCloseButtonParams> Cross(bool present, PictureNotice* popup)
{
    if (!present)
        return std::nullopt;
    return PopupCloseButtonParams([popup] { popup->OnButtonClicked(); }, "wooden_close_button_0",
        "wooden_close_button_1", "wooden_close_button_2", -28, 28);
}

} // namespace

// The base is constructed before mLook, so it reads the size and the cross flag from the parameter
// before the parameter is moved from.
PictureNotice::PictureNotice(Look look)
    : CommonPopupBase(look.width, look.height, Cross(look.closeCross, this)), mLook(std::move(look))
{
}

void PictureNotice::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    ConfirmationParts::AddHeader(*this, mLook.width, mLook.titleKey, 20, mTitle);
    auto picture = PopupRoutines::NewImage(mLook.picture, true);
    picture->setX(mLook.width / 2);
    // The y given is the picture's middle, which puts its top at 30; the message's top below
    // counts on that.
    picture->setY(30 + picture->height() / 2);
    // The picture's frame reaches the close button's corner; it only shows, and a tap there
    // is the cross's.
    picture->setTouchable(false);
    addChild(picture);
    DecoratePicture();
    // The message takes the room between picture and button. In a popup 265 high, a picture 120
    // high gives a top of 30 + 120 + 6 = 156 and a box of 265 - 50 - 156 = 59, ending 50 above the
    // popup's lower edge.
    const float messageTop = 30 + picture->height() + 6;
    mMessage = PopupRoutines::NewText(mLook.width - 40, mLook.height - 50 - messageTop,
        UtilFunctions::GetTranslatedString(mLook.messageKey), 14, 0x774113, 0xEEA74B);
    mMessage->setMultiLine(true);
    mMessage->setWordWrap(true);
    mMessage->setX(20);
    mMessage->setY(messageTop);
    if (mLook.retranslated)
        TextFieldRoutines::RegisterTextField(mMessage, mLook.messageKey);
    addChild(mMessage);
    mButton = ConfirmationParts::NewButton("wooden_common_green", mLook.buttonKey, 95, 18, 0x128907, 110);
    mButton->setX(mLook.width / 2);
    mButton->setY(mLook.height - 25);
    mButton->CallBackOnTriggered([this](const std::optional<std::string>&) { OnButtonClicked(); });
    addChild(mButton);
    AlignToStageCenter();
}

void PictureNotice::Hide()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(mLook.id);
}

void PictureNotice::OnButtonClicked() { Hide(); }

BlockingPopup::BlockingPopup()
    : PictureNotice({PopupId::BLOCKING_POPUP, 255, 265, true, "Popups", "wooden_blocking_main", "BlockingPopup/title",
          "BlockingPopup/message", "BlockingPopup/button", true})
{
}

void BlockingPopup::DecoratePicture()
{
    // The title a second time, small, as the sign on the picture.
    auto sign = PopupRoutines::NewText(70, 16, UtilFunctions::GetTranslatedString("BlockingPopup/title"), 9, 0xFFFFFF,
        0x6E3F17);
    // Half of the sign's 70 width is taken off to centre it: 255 / 2 - 35 = 92.5.
    sign->setX(mLook.width / 2 - 35);
    sign->setY(52);
    TextFieldRoutines::RegisterTextField(sign, "BlockingPopup/title");
    addChild(sign);
}

RefreshPopup::RefreshPopup()
    : PictureNotice({PopupId::REFRESH_POPUP, 255, 265, true, "Popups", "wooden_refresh_main", "RefreshPopup/title",
          "RefreshPopup/message", "RefreshPopup/button", true})
{
}

void RefreshPopup::OnButtonClicked()
{
    // Hiding comes first, so the notice is asked to close even when there is no page or the call
    // below throws.
    Hide();
    // A hosting page reloads itself; a desktop run has no page, so the notice only closes.
    const auto bridge = engine::PageBridge::instance();
    if (!bridge || !bridge->available())
        return;
    try {
        bridge->call("ZGame.utils.reloadPage");
    } catch (const std::exception& error) {
        // The error is logged and goes no further, so a page that fails to answer does not break
        // the button's handler.
        engine::Log::warning(std::string("reload: the page did not answer: ") + error.what());
    }
}

// The first false leaves out the cross, and the last one keeps the message from being registered
// for retranslation.
ForceUpdatePopup::ForceUpdatePopup()
    : PictureNotice({PopupId::FORCE_UPDATE_POPUP, 250, 270, false, "Popups", "wooden_force_update_main_image",
          "ForceUpdatePopup/title", "ForceUpdatePopup/message", "ForceUpdatePopup/button", false})
{
}

void ForceUpdatePopup::OnButtonClicked()
{
    // Counts taps, before the page is asked for, so the number does not tell whether a page
    // opened.
    ++mOpened;
    RankManager::getInstance()->openUpdatePage();
}
