#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <functional>
#include <memory>

namespace engine {
class TextField;
}

// The one-line caption at a level's end, level cleared or failed; it hides itself.
class LevelEndNotificationPopup : public CommonPopupBase {
public:
    LevelEndNotificationPopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnShowed() override;
    void OnHided() override;
    void OnNormalizeCoords() override;
    const std::shared_ptr<engine::TextField>& Caption() const { return mCaption; }

private:
    std::shared_ptr<engine::TextField> mCaption;
    std::function<void()> mOnComplete;
};
