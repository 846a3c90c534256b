/*
 * Offers one booster for sale and books the purchase. Build lays out the fixed parts once, and
 * ReInitPopup fills them for the booster named in the arguments, keeping a copy in booster_info.
 * The buy button hands that copy's id, price and currency to PurchaseManager, whose success
 * callback leads to purchaseSucceed. There the balance is lowered, the booster recorded, the
 * caller's callback run and the popup hidden.
 */
#include "Common/PopupLibrary/Shop/BuyBoosterPopup.h"

#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3IconParams.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Utils/UtilFunctions.h"
#include "IUIUpdater.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "billing/PurchaseManager.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <algorithm>
#include "engine/render/Texture.h"

#include <cstdlib>

namespace {
constexpr float WIDTH = 250;
// The picture's size in the popup, in stage units.
constexpr float PICTURE_SIZE = 46;
constexpr float HEIGHT = 250;
}

BuyBoosterPopup::BuyBoosterPopup()
    : CommonPopupBase(WIDTH, HEIGHT,
          PopupCloseButtonParams(
              [this]() { OnCloseButtonClicked(); }, "wooden_close_button_0", "wooden_close_button_1",
              "wooden_close_button_2", -28, 28))
{
}

// The title and description hold a blank until ReInitPopup sets them. The booster picture is not
// made here, because its texture depends on the booster.
void BuyBoosterPopup::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    auto header = PopupRoutines::NewImage("wooden_header", true);
    header->setX(WIDTH / 2);
    header->setY(10);
    addChild(header);
    mTitle = PopupRoutines::NewText(header->width() - 20, 22, " ", 22, 0xFFFFFF, 0x8E4B07);
    mTitle->setPivotX(mTitle->width() / 2);
    mTitle->setPivotY(11);
    mTitle->setX(WIDTH / 2);
    mTitle->setY(10);
    addChild(mTitle);
    auto backdrop = PopupRoutines::NewImage("wooden_buy_booster_bg", true);
    backdrop->setScaleX(2);
    backdrop->setScaleY(2);
    backdrop->setX(WIDTH / 2);
    backdrop->setY(95);
    addChild(backdrop);
    auto plate = PopupRoutines::NewImage("wooden_booster_bg", true);
    plate->setScaleX(1.6f);
    plate->setScaleY(1.6f);
    plate->setX(WIDTH / 2);
    plate->setY(95);
    addChild(plate);
    mDescription = PopupRoutines::NewText(200, 36, " ", 16, 0x774113, 0xEEA74B);
    // What the booster does takes up to two lines.
    mDescription->setMultiLine(true);
    mDescription->setWordWrap(true);
    // The text box is 200 wide, so starting at 125 - 100 = 25 leaves 25 units free on either side.
    mDescription->setX(WIDTH / 2 - 100);
    mDescription->setY(150);
    addChild(mDescription);
    const auto green = PopupRoutines::Texture("wooden_common_green");
    auto label = PopupRoutines::NewButtonLabel("BuyBooster/buyButton", 110, 18, 18, 0x128907);
    // The label moves 12 to the left to make room for the icon, whose position works out at 150 -
    // 15 - 4 = 131 and 15 - 2 = 13 on the button.
    label->OffsetX(-12);
    auto icon = std::make_shared<TiledButton3IconParams>(PopupRoutines::Texture("wooden_gold_icon"), 30, 30, 150 - 15 - 4, 15 - 2);
    mBuyButton = TiledButton3::Create(green, green, green, label, nullptr, icon);
    mBuyButton->setWidth(150);
    mBuyButton->setPivotX(mBuyButton->width() / 2);
    mBuyButton->setPivotY(mBuyButton->height() / 2);
    mBuyButton->setX(WIDTH / 2);
    mBuyButton->setY(215);
    mBuyButton->CallBackOnTriggered([this](const std::optional<std::string>&) { OnBuyButtonClicked(); });
    addChild(mBuyButton);
    AlignToStageCenter();
}

void BuyBoosterPopup::ReInitPopup(const PopupArgs& args)
{
    // Arguments without a callback leave the one from an earlier show in place.
    if (const auto callback = args.GetFunction("booster_callback"))
        booster_callback = callback;
    const Booster* booster = GameDates::getInstance()->getBooster(args.GetString("booster_id"));
    // Stored as a copy, so the purchase later works with the data shown here and not with a
    // pointer into the model. An unknown id empties it, which makes both purchase methods return
    // early.
    if (booster)
        booster_info = *booster;
    else
        booster_info.reset();
    mTitle->setText(booster ? booster->title : " ");
    mDescription->setText(booster ? booster->description : " ");
    mBuyButton->SetText(UtilFunctions::GetTranslatedString("BuyBooster/buyButton") + " " + (booster ? booster->price : "-"));
    // Without a booster the button shows "-" for the price, is dimmed and takes no touches.
    mBuyButton->setTouchable(booster != nullptr);
    mBuyButton->setAlpha(booster ? 1.0f : 0.5f);
    if (!booster)
        return;
    const auto texture = PopupRoutines::Texture(booster->prod_id + "_booster");
    // The picture is created with the first known booster and given a new texture after that.
    // readjustSize is needed because the new texture may differ in size from the old one.
    if (!booster_image) {
        booster_image = std::make_shared<engine::Image>(texture);
        booster_image->setX(WIDTH / 2);
        booster_image->setY(95);
        addChild(booster_image);
    } else {
        booster_image->setTexture(texture);
        booster_image->readjustSize();
    }
    // The booster pictures are drawn for the level-enter slots; the shop shows them larger.
    booster_image->setScale(1);
    // The scale must be back at 1 before the pivot is measured. A texture 92 wide gives the pivot
    // 46 and then the scale 46 / 92 = 0.5; measured at that old scale, the width would be 46 and
    // the pivot 23, off centre.
    booster_image->setPivotX(booster_image->width() / 2);
    booster_image->setPivotY(booster_image->height() / 2);
    // The width test keeps the division away from zero.
    if (texture && texture->frameWidth() > 0)
        booster_image->setScale(PICTURE_SIZE / texture->frameWidth());
}

void BuyBoosterPopup::OnBuyButtonClicked()
{
    if (!booster_info)
        return;
    // The result may come after the popup is gone, so the callback holds it weakly and then does
    // nothing.
    const std::weak_ptr<BuyBoosterPopup> weak = std::static_pointer_cast<BuyBoosterPopup>(shared_from_this());
    // strtod reads the leading number, so "12.5" gives 12.5 and a text without a number gives 0.
    PurchaseManager::getInstance().purchaseItem(booster_info->prod_id, std::strtod(booster_info->price.c_str(), nullptr),
        booster_info->currency, [weak] {
            if (const auto self = weak.lock())
                self->purchaseSucceed();
        });
}

void BuyBoosterPopup::purchaseSucceed()
{
    if (!booster_info)
        return;
    auto& model = *GameDates::getInstance();
    if (model.user) {
        const double price = std::strtod(booster_info->price.c_str(), nullptr);
        // A reference, so the new balance is written straight into the model. The currency "coins"
        // selects coins; any other value selects the second balance.
        double& balance = booster_info->currency == "coins" ? model.user->coins : model.user->currency;
        // The balance stops at zero: 50 less 30 leaves 20, but 20 less 30 gives 0.
        balance = std::max(0.0, balance - price);
        model.setUserData();
    }
    // Comes after the balance change, so the display is refreshed with the new amounts.
    if (const auto ui = ZestrelGame::UIUpdater()) {
        ui->UpdateCash();
        ui->UpdateCoins();
    }
    model.bought_boosters.push_back({booster_info->prod_id, booster_info->quantity});
    model.setProducts();
    // Runs a copy, so a callback that leads to ReInitPopup can replace booster_callback without
    // destroying the function being executed.
    if (auto callback = booster_callback)
        callback();
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::BUY_BOOSTER_POPUP);
}

// Closing only hides the popup; booster_callback is run after a purchase alone.
void BuyBoosterPopup::OnCloseButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::BUY_BOOSTER_POPUP);
}
