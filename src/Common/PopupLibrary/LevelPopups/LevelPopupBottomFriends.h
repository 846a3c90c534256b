#pragma once

#include "Server/facebook/IFacebook.h"
#include "Model/LevelFriendScore.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Rectangle.h"

#include <array>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DelayedCall;
class Image;
class TextField;
}
class GroupAvatarLoader;
class TiledButton3;

// The strip of the friends' results on a level popup's level: below the popup in portrait,
// right of it in landscape; a guest sees the social login instead.
class LevelPopupBottomFriends : public engine::DisplayObjectContainer {
public:
    static constexpr int VERTICAL_ALIGNMENT = 0;
    static constexpr int HORIZONTAL_ALIGNMENT = 1;
    static constexpr int AVATAR_SIDE = 30;
    static constexpr float NOMINAL_LENGTH = 187.5f;
    // How much taller than its art the panel is drawn under a popup.
    static constexpr float PANEL_STRETCH = 1.32f;

    LevelPopupBottomFriends() = default;
    void Build();
    ~LevelPopupBottomFriends() override;

    void Render(int level);
    // The popup went: no more asking for the level's scores until it shows again.
    void StopRefreshing();
    int alignment() const { return mAlignment; }
    void alignment(int value);
    // The panel's box in the strip's own space.
    engine::Rectangle FrameBox() const;
    // The dark recess inside the panel's wooden border, in the strip's own space: where the
    // slots' texts and the login belong.
    engine::Rectangle RecessBox() const;
    // The right edge of the strip's frame in its own space: what the popup centres on,
    // the same whether the friends' scores have come, are on their way, or the login shows.
    float FrameRight() const;
    void placeAvatars(const std::string& textureName);
    // The record of a confirmed send-life request: the gift on the game server.
    static void putLifeGift(const AppRequestHandlerData& data, std::function<void(bool stored)> done);
    // A tap on the send-life button of that friend.
    void sendLife(const std::string& uid);
    // Whether the life to that friend is on its way and not confirmed yet.
    bool Sending(const std::string& uid) const { return mSending.count(uid) != 0; }

    int current_level = 0;
    std::vector<LevelFriendScore> friends_on_level;
    bool RefreshTimerRunning() const { return mRefreshTimer != nullptr; }
    const std::shared_ptr<TiledButton3>& ConnectButton() const { return connect_button; }

    struct Slot {
        std::shared_ptr<engine::Image> background;
        std::shared_ptr<engine::Image> avatar;
        std::shared_ptr<engine::TextField> position_tf;
        std::shared_ptr<engine::TextField> username_tf;
        std::shared_ptr<engine::TextField> score_tf;
        std::shared_ptr<engine::Image> send_life_image;
        std::shared_ptr<engine::Image> life_sent_image;
        // The heart while its life is on its way.
        std::shared_ptr<engine::Image> sending_image;
        std::string uid;
    };
    const std::array<Slot, 6>& Slots() const { return mSlots; }

private:
    // Both panel halves' part between these shares of the art's width and height, in the
    // strip's own space.
    engine::Rectangle PanelBox(float left, float top, float right, float bottom) const;
    void Layout();
    void LoadFriends();
    std::vector<LevelFriendScore> ReadSorted() const;
    void OnRefreshTick();
    void OnConnect();
    // The heart, the mark or the busy heart of a slot, as the friend's life stands.
    void ShowLifeState(const Slot& slot) const;
    void OnLifeOutcome(const std::string& uid);

    std::array<std::shared_ptr<engine::Image>, 2> mPanel;
    std::shared_ptr<engine::DisplayObjectContainer> mScroll;
    std::shared_ptr<engine::DisplayObjectContainer> mContent;
    std::array<std::shared_ptr<engine::DisplayObjectContainer>, 4> mLayers;
    std::array<Slot, 6> mSlots;
    std::shared_ptr<GroupAvatarLoader> avatar_loader;
    std::shared_ptr<engine::DelayedCall> mRefreshTimer;
    std::shared_ptr<TiledButton3> connect_button;
    std::shared_ptr<engine::TextField> connect_message_tf;
    int mAlignment = VERTICAL_ALIGNMENT;
    std::set<std::string> mSending;
};
