/*
 * Builds a popup holding two complete looks, one per outcome, and keeps just one of them visible.
 * Build creates the shared parts, both looks and blank texts; ReInitPopup then fills in the title
 * and message and picks the look from the arguments. The close button and the main button lead to
 * the same handler, which hides the popup through the manager.
 */
#include "Common/PopupLibrary/Notices/FacebookStatus.h"

#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace {

// Both the frame and the positions in Build are worked out from these sizes.
constexpr float WIDTH = 253;
constexpr float HEIGHT = 262;
constexpr float PLATE_TOP = 148;
// Room for the longest message in four lines at its own size: shrunk to fit a smaller plate,
// it no longer read in a small window.
constexpr float PLATE_HEIGHT = 66;

std::shared_ptr<engine::Image> Asset(const std::string& name)
{
    // A missing resource holder and a missing texture end in the same fatal error, which names the
    // texture.
    const auto assets = ZestrelGame::PopupAssetsResourcesInstance();
    const auto texture = assets ? assets->GetTexture(name) : nullptr;
    if (!texture)
        UtilFunctions::FatalError("texture not exist: " + name);
    return std::make_shared<engine::Image>(texture);
}

} // namespace

// Both this close button and the one made in Build call OnButtonClicked, so there is a single way
// out of the popup.
FacebookStatus::FacebookStatus()
    : CommonPopupBase(WIDTH, HEIGHT,
          PopupCloseButtonParams([this]() { OnButtonClicked(); }, "wooden_close_button_0", "wooden_close_button_1",
              "wooden_close_button_2", -28, 28))
{
}

void FacebookStatus::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    // The title changes with every show, so it is not kept for re-translation.
    ConfirmationParts::AddHeaderWithText(*this, WIDTH, " ", 20, mTitle);
    // Both looks share the arrows and the network's icon; only the rabbit, the phone and
    // the mark change with the outcome.
    auto up = PopupRoutines::NewImage("wooden_fb_arrow_up", true);
    // The arrows stand 62 to either side of the middle at 126.5, which gives 64.5 and 188.5.
    up->setX(WIDTH / 2 - 62);
    up->setY(72);
    addChild(up);
    auto down = PopupRoutines::NewImage("wooden_fb_arrow_down", true);
    down->setX(WIDTH / 2 + 62);
    down->setY(72);
    addChild(down);
    auto icon = PopupRoutines::NewImage("wooden_fb_icon", true);
    icon->setX(34);
    icon->setY(118);
    addChild(icon);
    auto plate = std::make_shared<Scale9Image>(
        std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3, PopupRoutines::Texture("wooden_invite_friend_bg")));
    // A margin of 18 on each side: the plate runs from 18 to 235.
    plate->setWidth(WIDTH - 36);
    plate->setHeight(PLATE_HEIGHT);
    plate->setX(18);
    plate->setY(PLATE_TOP);
    addChild(plate);
    // Both looks are made once and stay children, so a change of outcome only switches visibility.
    // They are added after the plate because their marks are drawn on it.
    mConnected = Look(true);
    mDisconnected = Look(false);
    addChild(mConnected);
    addChild(mDisconnected);
    // The text is 167 wide from x 62 and ends at 229, within the plate's right edge at 235. The
    // room to its left is for the mark at 42, and the 8 taken off the height gives 4 above and
    // below.
    mMessage = PopupRoutines::NewText(WIDTH - 86, PLATE_HEIGHT - 8, " ", 12, 0x774113, 0xFBE3B8, false,
        engine::HAlign::Left);
    mMessage->setMultiLine(true);
    mMessage->setWordWrap(true);
    mMessage->setX(62);
    mMessage->setY(PLATE_TOP + 4);
    addChild(mMessage);
    mButton = ConfirmationParts::NewButton("wooden_common_green", "FacebookStatus/buttonText", 80, 18, 0x128907, 110);
    mButton->setX(WIDTH / 2);
    // The centre is at 236, below the plate, which ends at 148 + 66 = 214.
    mButton->setY(HEIGHT - 26);
    mButton->CallBackOnTriggered([this](const std::optional<std::string>&) { OnButtonClicked(); });
    addChild(mButton);
    // A starting state only, so that the two looks never show together before ReInitPopup chooses.
    ShowLook(true);
    AlignToStageCenter();
}

std::shared_ptr<engine::DisplayObjectContainer> FacebookStatus::Look(bool connected)
{
    auto look = std::make_shared<engine::DisplayObjectContainer>();
    // The rabbit in its round frame, as the other notices draw it: the head over the top.
    auto rabbit = std::make_shared<engine::DisplayObjectContainer>();
    auto ground = Asset(connected ? "popup_rabbit_bg_brown" : "popup_rabbit_bg_red");
    ground->setX(-47);
    ground->setY(34);
    rabbit->addChild(ground);
    // Places a part centred on x 0, the rabbit's own middle line. The scale is set before the
    // width is read, so that the centring uses the scaled size.
    const auto place = [&rabbit](const char* name, float y, float scale) {
        auto part = Asset(name);
        part->setScaleX(scale);
        part->setScaleY(scale);
        part->setX(-part->width() / 2);
        part->setY(y);
        rabbit->addChild(part);
    };
    // Body, hands and head are added in this order so that each lies over the one before.
    place("popup_rabbit_body", 84, 0.62f);
    place(connected ? "popup_rabbit_hands_down" : "popup_rabbit_hands_shawl", connected ? 88 : 96, 0.8f);
    place(connected ? "popup_rabbit_head_happy" : "popup_rabbit_head_sad", 0, 1.0f);
    rabbit->setScaleX(0.92f);
    rabbit->setScaleY(0.92f);
    // The rabbit's middle line falls on the popup's, since its parts are centred on its origin.
    rabbit->setX(WIDTH / 2);
    rabbit->setY(22);
    look->addChild(rabbit);
    auto phone = PopupRoutines::NewImage(connected ? "wooden_fb_phone" : "wooden_fb_bad_phone", true);
    phone->setX(WIDTH - 36);
    phone->setY(108);
    look->addChild(phone);
    auto mark = PopupRoutines::NewImage(connected ? "wooden_task_completed" : "wooden_task_failed", true);
    mark->setX(42);
    // Level with the middle of the message plate: 148 + 33 = 181.
    mark->setY(PLATE_TOP + PLATE_HEIGHT / 2);
    look->addChild(mark);
    return look;
}

void FacebookStatus::ShowLook(bool connected)
{
    // Opposite values in the two calls keep exactly one look visible.
    mConnected->setVisible(connected);
    mDisconnected->setVisible(!connected);
}

void FacebookStatus::ReInitPopup(const PopupArgs& args)
{
    // Without arguments, or without the "connected" entry, the popup reports success in fixed
    // English text that does not go through the translations.
    if (args.IsNone() || !args.Has("connected")) {
        mTitle->setText("Success!");
        mMessage->setText("Successfully connected to facebook!");
        ShowLook(true);
        return;
    }
    // One flag selects the title, the message and the look, so the three cannot disagree.
    const bool connected = args.GetBool("connected");
    mTitle->setText(UtilFunctions::GetTranslatedString(connected ? "FacebookStatus/connectedTitle" : "FacebookStatus/disconnectedTitle"));
    mMessage->setText(
        UtilFunctions::GetTranslatedString(connected ? "FacebookStatus/connectedMessage" : "FacebookStatus/disconnectedMessage"));
    ShowLook(connected);
}

void FacebookStatus::OnButtonClicked()
{
    // Without a manager the click does nothing.
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::FACEBOOK_STATUS_POPUP);
}
