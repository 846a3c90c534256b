#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <memory>
#include <string>

namespace engine {
class DisplayObjectContainer;
class Image;
class TextField;
}
class TiledButton3;

// The wooden notice that something did not work: a title, the sad rabbit, a failure mark
// before a one-line message, and one green button that closes it, as the cross does.
class FailureNotice : public CommonPopupBase {
public:
    FailureNotice(int id, float width, float height, std::string titleKey, std::string buttonKey);
    void Build() override;

    const std::shared_ptr<engine::TextField>& Title() const { return mTitle; }
    const std::shared_ptr<engine::TextField>& Message() const { return mMessage; }
    const std::shared_ptr<TiledButton3>& Button() const { return mButton; }
    void OnButtonClicked();

protected:
    // The rabbit's parts, from the back, centred on x 0 with their top at y 0.
    virtual std::shared_ptr<engine::DisplayObjectContainer> Picture() = 0;
    static std::shared_ptr<engine::Image> Asset(const std::string& name);

    int mId;
    std::string mTitleKey;
    std::string mButtonKey;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::DisplayObjectContainer> mPicture;
    std::shared_ptr<engine::Image> mMark;
    std::shared_ptr<engine::TextField> mMessage;
    std::shared_ptr<TiledButton3> mButton;
};
