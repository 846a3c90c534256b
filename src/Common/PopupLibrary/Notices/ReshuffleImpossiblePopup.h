#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <functional>
#include <memory>

namespace engine {
class TextField;
}
class TiledButton3;

// The notice that the board has no move and cannot be reshuffled; OK ends the level.
class ReshuffleImpossiblePopup : public CommonPopupBase {
public:
    ReshuffleImpossiblePopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnHided() override;
    void OnOkButtonClicked();
    const std::shared_ptr<TiledButton3>& OkButton() const { return mOk; }

private:
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<TiledButton3> mOk;
    std::function<void()> mOnComplete;
};
