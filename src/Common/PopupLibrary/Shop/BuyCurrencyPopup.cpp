/*
 * Builds the list of gold packages and starts a purchase from the row the player picks. The
 * constructor takes the popup's height from the number of gold packages, Build adds the header and
 * has placeProducts lay out one row per id from ListedPackages, and a row's button carries its
 * package id to OnBuyButtonClicked. The purchase callback then closes the popup through the same
 * method as the close button. Height and rows are worked out from the model's list at different
 * moments, so both must see the same packages.
 */
#include "Common/PopupLibrary/Shop/BuyCurrencyPopup.h"

#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "billing/PurchaseManager.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <algorithm>

namespace {

std::size_t GoldPackages()
{
    std::size_t count = 0;
    for (const Package& package : GameDates::getInstance()->packages)
        if (package.prod_id.find("gold_pack_") != std::string::npos)
            ++count;
    // The same cap as in ListedPackages, so that the height fits the rows. The type is spelled out
    // because count is a size_t and MAX_ROWS an int.
    return std::min<std::size_t>(count, BuyCurrencyPopup::MAX_ROWS);
}

} // namespace

// One row's height for the header, one for each package and 12 to spare: three packages give 47 +
// 3 * 47 + 12 = 200.
BuyCurrencyPopup::BuyCurrencyPopup()
    : CommonPopupBase(WIDTH, ROW_HEIGHT + ROW_HEIGHT * static_cast<float>(GoldPackages()) + 12,
          PopupCloseButtonParams(
              [this]() { OnCloseButtonClicked(); }, "wooden_close_button_0", "wooden_close_button_1",
              "wooden_close_button_2", -28 * 0.7f, 28 * 0.7f, 0.7f))
{
}

std::vector<std::string> BuyCurrencyPopup::ListedPackages()
{
    // Sorts a copy, since sorting in place would reorder the model's own list. The sort is stable,
    // so packages with equal amounts keep the model's order.
    std::vector<Package> sorted = GameDates::getInstance()->packages;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Package& a, const Package& b) { return a.amount < b.amount; });
    std::vector<std::string> ids;
    // The cap comes after the sort: with six gold packages, the one with the largest amount is
    // left out.
    for (const Package& package : sorted)
        if (package.prod_id.find("gold_pack_") != std::string::npos && ids.size() < MAX_ROWS)
            ids.push_back(package.prod_id);
    return ids;
}

void BuyCurrencyPopup::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    std::shared_ptr<engine::TextField> title;
    ConfirmationParts::AddHeader(*this, WIDTH, "BuyCurrencyPopup/title", 20, title);
    placeProducts();
    AlignToStageCenter();
}

void BuyCurrencyPopup::placeProducts()
{
    const auto& model = *GameDates::getInstance();
    for (const std::string& id : ListedPackages()) {
        const Package& package = *model.getProduct(id);
        // The row number is the count of rows already placed, and the push_back at the loop's end
        // moves it on. Row 0 starts at 40 and row 1 at 87, so the 42-high bands stand 5 apart.
        const std::size_t i = mRows.size();
        const float top = 40 + ROW_HEIGHT * static_cast<float>(i);
        auto band = std::make_shared<Scale9Image>(std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3,
            PopupRoutines::Texture("wooden_gold_package_bg")));
        band->setWidth(WIDTH - 36);
        band->setHeight(42);
        band->setX(18);
        band->setY(top);
        addChild(band);
        auto plate = PopupRoutines::NewImage("wooden_gold_bg", true);
        plate->setX(42);
        plate->setY(top + 21);
        addChild(plate);
        // Pictures are numbered from 1: row 0 takes wooden_gold_1. Raising MAX_ROWS calls for more
        // pictures too.
        auto gold = PopupRoutines::NewImage("wooden_gold_" + std::to_string(i + 1), true);
        gold->setX(42);
        gold->setY(top + 21);
        addChild(gold);
        const std::string amount = std::to_string(static_cast<long long>(package.amount));
        auto description = PopupRoutines::NewText(90, 18,
            UtilFunctions::GetTranslatedString("BuyCurrencyPopup/packageDescription", {amount}), 17, 0x774113, 0xEEA74B,
            false, engine::HAlign::Left);
        description->setX(70);
        description->setY(top + 4);
        TextFieldRoutines::RegisterTextField(description, "BuyCurrencyPopup/packageDescription", {amount});
        addChild(description);
        const std::string priceText = package.currency + " " + package.price;
        auto price = PopupRoutines::NewText(90, 14, priceText, 13, 0xFFFFFF, 0x8E4B07, false, engine::HAlign::Left);
        price->setX(70);
        price->setY(top + 23);
        TextFieldRoutines::RegisterTextField(price, "", {}, priceText);
        addChild(price);
        if (package.discount) {
            auto badge = PopupRoutines::NewImage("wooden_gold_discount_bg", true);
            badge->setX(20);
            badge->setY(top + 6);
            addChild(badge);
            const std::string off = *package.discount + "% off";
            auto discount = PopupRoutines::NewText(36, 12, off, 10, 0xFFFFFF, 0x8C0F22);
            discount->setX(2);
            discount->setY(top);
            TextFieldRoutines::RegisterTextField(discount, "", {}, off);
            addChild(discount);
        }
        auto buy = ConfirmationParts::NewButton("wooden_common_green", "BuyCurrencyPopup/buyButton", 60, 16, 0x128907, 80);
        // The name is what tells the shared handler which package was chosen.
        buy->Name(package.prod_id);
        buy->setX(WIDTH - 70);
        buy->setY(top + 21);
        buy->CallBackOnTriggered([this](const std::optional<std::string>& name) {
            if (name)
                OnBuyButtonClicked(*name);
        });
        addChild(buy);
        mRows.push_back(package.prod_id);
        mButtons.push_back(buy);
    }
}

void BuyCurrencyPopup::OnBuyButtonClicked(const std::string& productId)
{
    // Held weakly because the purchase can end after the popup is gone; the callback then does
    // nothing.
    const std::weak_ptr<BuyCurrencyPopup> weak = std::static_pointer_cast<BuyCurrencyPopup>(shared_from_this());
    PurchaseManager::getInstance().purchasePackage(productId, [weak] {
        if (const auto self = weak.lock())
            self->OnCloseButtonClicked();
    });
}

void BuyCurrencyPopup::OnCloseButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::BUY_CURRENCY_POPUP);
}
