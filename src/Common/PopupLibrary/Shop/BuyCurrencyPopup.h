#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <memory>
#include <string>
#include <vector>

class TiledButton3;

// The gold shop: up to five gold packages, smallest first, each bought in the store.
class BuyCurrencyPopup : public CommonPopupBase {
public:
    static constexpr int MAX_ROWS = 5;
    static constexpr float ROW_HEIGHT = 47;
    static constexpr float WIDTH = 280;

    BuyCurrencyPopup();
    void Build() override;

    void OnBuyButtonClicked(const std::string& productId);
    void OnCloseButtonClicked();

    // The listed package ids, top to bottom, and their buy buttons.
    const std::vector<std::string>& Rows() const { return mRows; }
    const std::vector<std::shared_ptr<TiledButton3>>& BuyButtons() const { return mButtons; }
    // The gold packages the shop lists, in order, at most five.
    static std::vector<std::string> ListedPackages();

private:
    void placeProducts();

    std::vector<std::string> mRows;
    std::vector<std::shared_ptr<TiledButton3>> mButtons;
};
