/*
 * Carries a close button's callback, textures and placement from a popup's creator to
 * MakePopupCloseButton. The values are fixed at construction, and popups keep their own copy until
 * Build.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

// How a popup's close button looks and where it stands: its centre relative to the
// popup's right edge and top.
class PopupCloseButtonParams {
public:
    // The default centre lies 17 inside the right edge and 15 below the top, before
    // MakePopupCloseButton adds its own small shifts.
    explicit PopupCloseButtonParams(std::function<void()> callBack, std::string upTexture = "",
        std::string hoverTexture = "", std::string downTexture = "", float offsetX = -17, float offsetY = 15,
        float scaleXY = 1)
        : mCallBackFunction(std::move(callBack)), mUpTexture(std::move(upTexture)),
          mHoverTexture(std::move(hoverTexture)), mDownTexture(std::move(downTexture)), mOffsetX(offsetX),
          mOffsetY(offsetY), mScaleXY(scaleXY)
    {
    }
    const std::function<void()>& CallBackOnClicked() const { return mCallBackFunction; }
    // Each state falls back on its own, so a caller can replace one texture and keep the wooden
    // ones for the rest.
    std::string UpTexture() const { return mUpTexture.empty() ? "wooden_close_button_0" : mUpTexture; }
    std::string HoverTexture() const { return mHoverTexture.empty() ? "wooden_close_button_1" : mHoverTexture; }
    std::string DownTexture() const { return mDownTexture.empty() ? "wooden_close_button_2" : mDownTexture; }
    float OffsetX() const { return mOffsetX; }
    float OffsetY() const { return mOffsetY; }
    float ScaleXY() const { return mScaleXY; }

private:
    // May be empty; MakePopupCloseButton tests it before adding a listener.
    std::function<void()> mCallBackFunction;
    std::string mUpTexture;
    std::string mHoverTexture;
    std::string mDownTexture;
    float mOffsetX;
    float mOffsetY;
    float mScaleXY;
};
