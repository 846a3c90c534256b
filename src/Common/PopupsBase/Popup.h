/*
 * Declares the skinned popup and the close button helper shared with CommonPopupBase. Construction
 * only stores the settings; Build turns them into the background and button, which stay null until
 * then.
 */
#pragma once

#include "Common/PopupsBase/PopupBase.h"

#include <memory>
#include <optional>

class PopupBg;
class PopupCloseButtonParams;
class PopupSkin;
class SimpleButton;

// The close button of a popup of that width, placed against its top-right corner.
std::shared_ptr<SimpleButton> MakePopupCloseButton(const PopupCloseButtonParams& params, float popupWidth);

// A popup on a skinned nine-slice background with an optional close button.
class Popup : public PopupBase {
public:
    Popup(float width, float height, const std::optional<PopupCloseButtonParams>& closeButton,
        std::shared_ptr<PopupSkin> skin = nullptr);
    ~Popup() override;
    void Build() override;

    void AlignToStageCenter(float dx = 0, float dy = 0) override;
    // Recentres without scaling, unlike CommonPopupBase, and drops any offset passed to an earlier
    // alignment.
    void OnResize() override { AlignToStageCenter(); }
    void OnNormalizeCoords() override;
    void OnShowed() override;
    void OnHiding() override;

    float BkWidth() const;
    void BkWidth(float value);
    float BkHeight() const;
    void BkHeight(float value);
    const std::shared_ptr<SimpleButton>& CloseButton() const { return mCloseButton; }
    // True from OnShowed until OnHiding, so it is still false when OnShowing runs.
    bool IsVisible() const { return is_visible; }

protected:
    void IsVisible(bool value) { is_visible = value; }

    std::shared_ptr<PopupBg> mPopupBk;
    // Stays null after Build too when no close button was asked for.
    std::shared_ptr<SimpleButton> mCloseButton;

private:
    bool is_visible = false;
    // The size asked for at construction, read only by Build; BkWidth and BkHeight give the
    // current one.
    float mWidth;
    float mHeight;
    std::unique_ptr<PopupCloseButtonParams> mCloseParams;
    std::shared_ptr<PopupSkin> mSkin;
};
