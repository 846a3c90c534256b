#pragma once

#include "Common/PopupsBase/PopupBase.h"

#include <memory>
#include <optional>

class PopupCloseButtonParams;
class SimpleButton;

// The wooden frame popup: planks, a frame of edge pieces and four corners, drawn once at
// its fixed size and scaled down only when the stage is too small for it.
class CommonPopupBase : public PopupBase {
public:
    CommonPopupBase(float width, float height, const std::optional<PopupCloseButtonParams>& closeButton);
    ~CommonPopupBase() override;
    void Build() override;

    void AlignToStageCenter(float dx = 0, float dy = 0) override;
    void OnResize() override;

    float pop_up_width;
    float pop_up_height;
    float header_overflow = 0;
    float footer_overflow = 0;
    const std::shared_ptr<SimpleButton>& CloseButton() const { return mCloseButton; }

protected:
    std::shared_ptr<SimpleButton> mCloseButton;

private:
    std::unique_ptr<PopupCloseButtonParams> mCloseParams;
};
