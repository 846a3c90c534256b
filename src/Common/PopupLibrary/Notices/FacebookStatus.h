#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <memory>

namespace engine {
class DisplayObjectContainer;
class TextField;
}
class SimpleButton;
class TiledButton3;

// Tells the player how a social-network login or logout ended: the happy rabbit and a
// working phone when connected, the sad one and a broken phone when not.
class FacebookStatus : public CommonPopupBase {
public:
    FacebookStatus();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnButtonClicked();

    const std::shared_ptr<engine::TextField>& Title() const { return mTitle; }
    const std::shared_ptr<engine::TextField>& Message() const { return mMessage; }
    const std::shared_ptr<TiledButton3>& Button() const { return mButton; }
    const std::shared_ptr<SimpleButton>& CloseButton() const { return mCloseButton; }
    const std::shared_ptr<engine::DisplayObjectContainer>& ConnectedLook() const { return mConnected; }
    const std::shared_ptr<engine::DisplayObjectContainer>& DisconnectedLook() const { return mDisconnected; }

private:
    std::shared_ptr<engine::DisplayObjectContainer> Look(bool connected);
    void ShowLook(bool connected);

    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::TextField> mMessage;
    std::shared_ptr<TiledButton3> mButton;
    std::shared_ptr<engine::DisplayObjectContainer> mConnected;
    std::shared_ptr<engine::DisplayObjectContainer> mDisconnected;
};
