/*
 * Declares the lost level popup, which is filled by ReInitPopup before each show and acts on a
 * close press only after it has hidden.
 */
#pragma once

#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"

#include <memory>

namespace engine {
class TextField;
}
class GoalsData;
class LevelEndGoals;
class TiledButton3;

// The popup that ends a lost level: why it ended, the goals' progress, Try again.
class LevelFailedPopup : public LevelPopupBase {
public:
    LevelFailedPopup();
    void Build() override;

    void ReInitPopup(const PopupArgs& args) override;
    void OnHided() override;

    void OnCloseButtonClicked();
    void OnPlayButtonClicked();

    int Reason() const { return reason; }
    const std::shared_ptr<engine::TextField>& ReasonText() const { return reason_tf; }
    const std::shared_ptr<LevelEndGoals>& GoalsStrip() const { return goals; }
    const std::shared_ptr<TiledButton3>& RetryButton() const { return retry_button; }

private:
    void setGoals();
    void setTexts();

    int reason = 0;
    // Taken from the exit record, null if there is none; deleted and released in OnHided.
    std::shared_ptr<GoalsData> mGoalsData;
    // Reset by ReInitPopup, set by the close button and read in OnHided to choose leaving to the
    // menu.
    bool close_pressed = false;
    std::shared_ptr<engine::TextField> reason_tf;
    std::shared_ptr<engine::TextField> goals_tf;
    std::shared_ptr<TiledButton3> retry_button;
    std::shared_ptr<LevelEndGoals> goals;
};
