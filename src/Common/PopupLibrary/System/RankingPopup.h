#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <array>
#include <memory>

namespace engine {
class Image;
class TextField;
}
class TiledButton3;

// Asks the player to rate the game in the store: never, rate now or later.
class RankingPopup : public CommonPopupBase {
public:
    RankingPopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnCancelClick();
    void OnRankClick();
    void OnLaterClick();
    void OnCloseButtonClicked();

    const std::shared_ptr<TiledButton3>& RankButton() const { return mRank; }
    // The band behind the picture, its left and right halves.
    const std::array<std::shared_ptr<engine::Image>, 2>& Band() const { return mBand; }

private:
    std::array<std::shared_ptr<engine::Image>, 2> mBand;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<TiledButton3> mCancel;
    std::shared_ptr<TiledButton3> mRank;
    std::shared_ptr<TiledButton3> mLater;
    bool rank_pressed = false;
};

// The reward for rating or liking the game: 10 gold once it is closed.
class GoldBonus : public CommonPopupBase {
public:
    GoldBonus();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnHided() override;
    void OnCloseButtonClicked();
    void AddGold();

    const std::shared_ptr<engine::TextField>& Message() const { return mMessage; }
    const std::shared_ptr<TiledButton3>& OkButton() const { return mOk; }

private:
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::TextField> mMessage;
    std::shared_ptr<TiledButton3> mOk;
};
