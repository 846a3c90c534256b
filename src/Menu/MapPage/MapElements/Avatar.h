#pragma once

#include "Server/facebook/IFacebook.h"
#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class Texture;
class Touch;
class TouchEvent;
}

// One framed friend picture on the map, a placeholder until the picture arrives. On the
// web a friend's picture also carries a send-life button, or the icon of a life sent.
class Avatar : public engine::DisplayObjectContainer {
public:
    static std::shared_ptr<Avatar> Create(std::shared_ptr<engine::Texture> texture, std::string userId);
    explicit Avatar(std::string userId) : mUserId(std::move(userId)) {}
    void UpdateTexture(std::shared_ptr<engine::Texture> texture);
    void Expanded(bool value) { mExpanded = value; }
    bool IsExpanded() const { return mExpanded; }
    const std::string& UserId() const { return mUserId; }
    // Whether the friend's own picture has arrived (else the placeholder shows).
    bool HasPicture() const { return mHasPicture; }
    void RemoveFromParent();

    // Whether a life may be sent now; the button shows while it may.
    bool CanSendLife() const { return mSendLife; }
    bool HasLifeButton() const { return mSendButton != nullptr; }
    bool LifeSentShown() const;
    // The social network confirmed the life request: the gift is recorded then, and only
    // then; done tells whether the game server stored it.
    static void putLifeGift(const AppRequestHandlerData& data, std::function<void(bool stored)> done);
    // The life is on its way and not confirmed yet.
    bool LifeSending() const;
    // The one touch of an event that is not a hover, or null when there are more or none.
    static std::shared_ptr<engine::Touch> SingleTouch(const engine::TouchEvent& event);

private:
    void Build(std::shared_ptr<engine::Texture> texture);
    void AddLifeButton();
    void OnTouch(engine::TouchEvent& event);
    void SendLife();
    void ShowLifeState(bool sending);

    std::string mUserId;
    std::shared_ptr<engine::Image> mPicture;
    std::shared_ptr<engine::Image> mFrame;
    std::shared_ptr<engine::Image> mSendButton;
    std::shared_ptr<engine::Image> mSentIcon;
    std::shared_ptr<engine::Image> mSendingIcon;
    bool mExpanded = false;
    bool mHasPicture = false;
    bool mSendLife = false;
};
