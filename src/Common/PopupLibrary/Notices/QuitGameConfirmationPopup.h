#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <memory>

namespace engine {
class TextField;
}
class TiledButton3;

// Asked on the back key at the start page: yes leaves the game once the popup has gone.
class QuitGameConfirmationPopup : public CommonPopupBase {
public:
    QuitGameConfirmationPopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnHided() override;
    void OnYesButtonClicked();
    void OnNoButtonClicked();
    bool YesButtonClicked() const { return mYesButtonClicked; }
    const std::shared_ptr<TiledButton3>& NoButton() const { return mNo; }

private:
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<TiledButton3> mYes;
    std::shared_ptr<TiledButton3> mNo;
    bool mYesButtonClicked = false;
};
