/*
 * Pairs one optional Booster and a callback with the widgets that present them; Build and
 * ReInitPopup are the overridden popup entry points.
 */
#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"
#include "Model/Booster.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Image;
class TextField;
}
class TiledButton3;

// Sells one booster product for gold (or coins) and adds what it holds to the stock.
class BuyBoosterPopup : public CommonPopupBase {
public:
    BuyBoosterPopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;

    void OnBuyButtonClicked();
    void purchaseSucceed();
    void OnCloseButtonClicked();

    // Hands out the member itself, not a copy, so it is good only while the popup lives. The
    // optional can be empty: test it before reading the booster.
    const std::optional<Booster>& BoosterInfo() const { return booster_info; }
    const std::shared_ptr<TiledButton3>& BuyButton() const { return mBuyButton; }
    const std::shared_ptr<engine::TextField>& Title() const { return mTitle; }
    const std::shared_ptr<engine::TextField>& Description() const { return mDescription; }

private:
    std::optional<Booster> booster_info;
    std::function<void()> booster_callback;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::TextField> mDescription;
    std::shared_ptr<TiledButton3> mBuyButton;
    std::shared_ptr<engine::Image> booster_image;
};
