/*
 * Holds a page's display objects and one stored hook each for play, connect and settings. The
 * owner sets the hooks, attaches the page with AddToParent and passes on size changes through
 * OnResize; captions and buttons can be read back.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class DisplayObjectContainer;
class Image;
}
class SimpleButton;
class TiledButton3;

// The mobile start page: play, connect and settings over the splash picture.
class MainPage {
public:
    MainPage();
    // One hook is kept per event: a second call replaces the first function, and an empty function
    // clears it.
    void CallbackOnPlayTriggered(std::function<void()> f) { mOnPlay = std::move(f); }
    void CallbackOnConnectTriggered(std::function<void()> f) { mOnConnect = std::move(f); }
    void CallbackOnSettingsTriggered(std::function<void()> f) { mOnSettings = std::move(f); }
    void HandleFacebookState();
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    // True while attached.
    bool main_visible() const;
    // This refers to the page's own handle; copy it to keep the container beyond the page's life.
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    void UpdatePlacement();
    // A size change only redoes the placement.
    void OnResize() { UpdatePlacement(); }
    void OnNormalizeCoords() {}
    void Delete();

    // The start page's play handler: a guest load first when the player has no data yet.
    void OnPlay();
    const std::string& PlayCaption() const { return mPlayCaption; }
    const std::string& ConnectCaption() const { return mConnectCaption; }
    const std::shared_ptr<TiledButton3>& PlayButton() const { return mPlay; }
    const std::shared_ptr<TiledButton3>& ConnectButton() const { return mConnect; }

private:
    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<engine::Image> mBackground, mLogo;
    std::shared_ptr<TiledButton3> mPlay, mConnect;
    std::shared_ptr<SimpleButton> mSettings;
    std::function<void()> mOnPlay, mOnConnect, mOnSettings;
    std::string mPlayCaption, mConnectCaption;
    bool mWaitingForGuest = false;
};
