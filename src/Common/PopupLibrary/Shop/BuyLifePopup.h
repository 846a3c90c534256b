#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <memory>
#include <string>

namespace engine {
class TextField;
class Timer;
}
class TiledButton3;

// Sells a full set of lives for gold and shows the wait for the next life; opened by the
// map bar or, with no life left, by the level entry, to which it leads back.
class BuyLifePopup : public CommonPopupBase {
public:
    static constexpr const char* PRODUCT_ID = "full_set_of_lives";

    BuyLifePopup();
    ~BuyLifePopup() override;
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnHided() override;

    void OnBuyButtonClicked();
    void OnAskButtonClicked();
    void OnCloseButtonClicked();
    void purchaseSucceed();
    // The guest's way to friends: the login's end, then the picker once the popups are rebuilt.
    void connectedToFaceBook();
    void ShowInvitePopup();
    void updateTimer(const std::string& text);

    const std::shared_ptr<TiledButton3>& BuyButton() const { return mBuyButton; }
    const std::shared_ptr<TiledButton3>& AskButton() const { return ask_btn; }
    const std::shared_ptr<engine::TextField>& Countdown() const { return timer_tf; }
    int LevelNumber() const { return level_number; }
    bool ShowEnterLevel() const { return show_enter_level; }

private:
    void SetBuyText();

    bool show_enter_level = false;
    int level_number = 0;
    bool close_button_clicked = false;
    bool also_show_enter_level = false;
    int mPopupsRebuiltListener = 0;
    std::shared_ptr<engine::Timer> timer;
    std::shared_ptr<TiledButton3> ask_btn;
    std::shared_ptr<TiledButton3> mBuyButton;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::TextField> timer_tf;
};
