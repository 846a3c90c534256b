/*
 * Declares a question popup whose answer is kept as a flag between the tap and OnHided. The caller
 * hands in what to do through ReInitPopup.
 */
#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <functional>
#include <memory>

namespace engine {
class TextField;
}
class TiledButton3;

// Whether to leave the level: Yes or No, answered after the popup has left the screen.
class QuitLevelConfirmationPopup : public CommonPopupBase {
public:
    QuitLevelConfirmationPopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnHided() override;
    void OnYesButtonClicked();
    void OnNoButtonClicked();
    const std::shared_ptr<TiledButton3>& YesButton() const { return mYes; }
    const std::shared_ptr<TiledButton3>& NoButton() const { return mNo; }

private:
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<TiledButton3> mYes;
    std::shared_ptr<TiledButton3> mNo;
    // Stays set after hiding, until the next ReInitPopup clears it.
    bool mYesButtonClicked = false;
    // Either call-back may be empty, and then that answer only closes the popup.
    std::function<void()> mOnYesPressed;
    std::function<void()> mOnNoPressed;
};
