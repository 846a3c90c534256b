/*
 * Declares the notice's widgets, its three outcomes and the state that links a button press to the
 * moment the notice has hidden. For each outcome there is a flag and a callback, and both must be
 * handled together when an outcome is added. The callbacks arrive by name through ReInitPopup and
 * serve one showing. The read-only accessors hand out the widgets themselves, which are null until
 * Build has run.
 */
#pragma once

#include "Common/PopupsBase/CommonNotificationBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class DisplayObjectContainer;
class Image;
class TextField;
}
class OutOfMovesGoal;
class SimpleButton;
class TiledButton3;

// The notice shown when a level runs out of moves with its goals undone: each goal's
// progress, and three ways on: five more moves for gold, a retry, or giving the level up.
class OutOfMovesNotification : public CommonNotificationBase {
public:
    static constexpr int BOUGHT_MOVES = 5;
    // The price label, the purchase and the final charge each look the product up by this id, so
    // they have to keep sharing it.
    static constexpr const char* PRODUCT_ID = "buy_moves";
    // The score goal's line, inside the goals' panel, in the panel's units.
    static constexpr float SCORE_LINE_Y = 88;

    OutOfMovesNotification();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void AlignToStageCenter(float dx = 0, float dy = 0) override;
    void OnHided() override;

    void OnCloseButtonClicked();
    void OnRetryButtonClicked();
    void OnBuyButtonClicked();
    void purchaseSucceed();

    const std::vector<std::shared_ptr<OutOfMovesGoal>>& Goals() const { return goals; }
    const std::shared_ptr<TiledButton3>& BuyButton() const { return mBuyButton; }
    const std::shared_ptr<TiledButton3>& RetryButton() const { return mRetryButton; }
    const std::shared_ptr<SimpleButton>& CloseButton() const { return mCloseButton; }
    const std::shared_ptr<engine::TextField>& ScoreText() const { return mScoreText; }
    const std::shared_ptr<engine::Image>& ScoreMark() const { return mScoreMark; }
    const std::shared_ptr<engine::DisplayObject>& GoalsPanel() const { return mGoalsPanel; }
    bool ScoreReached() const { return mScoreReached; }
    bool BuyEnabled() const { return mBuyEnabled; }

private:
    std::shared_ptr<engine::DisplayObjectContainer> GetRabbit();
    void PutGoals();
    void SetBuyPrice();

    std::shared_ptr<engine::Image> mTitlePlate;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::DisplayObjectContainer> mGoalsContainer;
    std::vector<std::shared_ptr<OutOfMovesGoal>> goals;
    std::shared_ptr<engine::TextField> mScoreText;
    std::shared_ptr<engine::Image> mScoreMark;
    // Held as the base type, which spares this header the concrete plate class.
    std::shared_ptr<engine::DisplayObject> mGoalsPanel;
    std::shared_ptr<SimpleButton> mCloseButton;
    std::shared_ptr<TiledButton3> mBuyButton;
    std::shared_ptr<TiledButton3> mRetryButton;
    // Cleared in ReInitPopup and read in OnHided, where the order of testing decides if several
    // are set.
    bool mCloseButtonWasClicked = false;
    bool mBuyButtonWasClicked = false;
    bool mRetryButtonWasClicked = false;
    bool mScoreReached = false;
    bool mBuyEnabled = false;
    // Any of these may be empty; OnHided checks before calling and empties all three after each
    // hide.
    std::function<void()> mIfBoughtMovesCallBack;
    std::function<void()> mIfClosePressedCallBack;
    std::function<void()> mIfRetryPressedCallBack;
};
