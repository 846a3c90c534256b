#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class TextField;
}
class TiledButton3;

// The notices made of a title board, one picture, a centred message and one green button:
// coming soon, reload the page and required update.
class PictureNotice : public CommonPopupBase {
public:
    struct Look {
        int id;
        float width;
        float height;
        bool closeCross;
        std::string group;
        std::string picture;
        std::string titleKey;
        std::string messageKey;
        std::string buttonKey;
        // Texts follow a later change of language.
        bool retranslated;
    };

    explicit PictureNotice(Look look);
    void Build() override;
    virtual void OnButtonClicked();

    const std::shared_ptr<TiledButton3>& Button() const { return mButton; }
    const std::shared_ptr<engine::TextField>& Message() const { return mMessage; }

protected:
    // Extra parts of one notice, drawn over the picture.
    virtual void DecoratePicture() {}
    void Hide();

    Look mLook;

private:
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::TextField> mMessage;
    std::shared_ptr<TiledButton3> mButton;
};

// Coming soon: the gate of a chapter the game does not have yet.
class BlockingPopup : public PictureNotice {
public:
    BlockingPopup();

protected:
    void DecoratePicture() override;
};

// The browser page could not keep a write: the player reloads the page.
class RefreshPopup : public PictureNotice {
public:
    RefreshPopup();
    void OnButtonClicked() override;
};

// A required update: the button opens the store page and the popup stays.
class ForceUpdatePopup : public PictureNotice {
public:
    ForceUpdatePopup();
    void OnButtonClicked() override;
    int StoreOpenings() const { return mOpened; }

private:
    int mOpened = 0;
};
