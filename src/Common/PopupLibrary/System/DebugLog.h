#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <memory>

namespace engine {
class ScrollContainer;
class TextField;
}

// The diagnostic lines the player model collected during the run, one per row; opened
// from the settings popup's hidden taps.
class DebugLog : public CommonPopupBase {
public:
    DebugLog();
    void Build() override;
    // Lists the lines collected so far; lines added while the popup is open wait for the
    // next show.
    void ReInitPopup(const PopupArgs& args) override;

    const std::shared_ptr<engine::ScrollContainer>& List() const { return mList; }
    const std::shared_ptr<engine::TextField>& Title() const { return mTitle; }
    const std::shared_ptr<SimpleButton>& CloseButton() const { return mCloseButton; }

private:
    std::shared_ptr<engine::ScrollContainer> mList;
    std::shared_ptr<engine::TextField> mTitle;
};
