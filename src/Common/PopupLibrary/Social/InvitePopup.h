#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class ScrollContainer;
class TextField;
class TouchEvent;
}
class GroupAvatarLoader;
class Scale9Image;
class TiledButton3;

// The friend picker: the player's friends who do not play yet and those who do, each row
// with a check box, picture and name, all selected at first. Send hands the selected ids to
// the social network as one app request; a life or help request and a life gift are
// recorded on the game server once the network has sent them.
class InvitePopup : public CommonPopupBase {
public:
    // At most this many rows a list: one list's picture atlas holds no more.
    static constexpr std::size_t MAX_ROWS = 256;
    static constexpr float ROW_HEIGHT = 40;
    static constexpr float ROW_STEP = 42.5f;
    static constexpr float FIRST_ROW_TOP = 2.5f;
    // How far the list may move under a pressed row before the touch counts as a scroll.
    static constexpr float TAP_DRIFT = 20;

    struct SelectionEntry {
        std::string user_id;
        bool set = true;
    };
    // One of the two lists (not in game, in game) with everything its rows are made of.
    struct FriendList {
        struct FriendBox {
            std::shared_ptr<Scale9Image> background;
            std::shared_ptr<engine::Image> check;
            std::shared_ptr<engine::Image> empty;
            std::shared_ptr<engine::DisplayObject> zone;
            // The fallback figure until the friend's own picture arrives.
            std::shared_ptr<engine::Image> picture;
            std::shared_ptr<engine::TextField> label;
            std::string name;
            float top = 0;
        };
        struct AvatarPlace {
            std::string id;
            bool placed = false;
            std::size_t avatar_index = 0;
        };
        std::shared_ptr<engine::ScrollContainer> scroll;
        std::shared_ptr<engine::DisplayObjectContainer> content;
        std::shared_ptr<engine::DisplayObjectContainer> backgrounds, pictures, names, zones;
        std::shared_ptr<engine::Image> topLine, bottomLine;
        std::vector<SelectionEntry> items;
        std::vector<FriendBox> friend_boxes;
        std::vector<AvatarPlace> avatar_places;
        std::shared_ptr<GroupAvatarLoader> loader;
        float height = -1;
        bool all_selected = true;
    };

    InvitePopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnShowed() override;

    // Builds both lists anew from the player's social friends.
    void Reset();
    void onScroll();
    void OnSendClicked();
    void OnSelectAllTouched();
    void OnTabTouched(bool notInGame);
    // The records of a confirmed request on the game server; done tells whether it was stored.
    static void lifeRequestSent(const std::shared_ptr<nlohmann::json>& data, std::function<void(bool)> done);
    static void unlockRequestSent(const std::shared_ptr<nlohmann::json>& data, std::function<void(bool)> done);
    static void lifeGiftSent(const std::shared_ptr<nlohmann::json>& data, std::function<void(bool)> done);
    // The request handed to the network is not answered yet.
    bool Sending() const { return mSending; }

    const std::string& Type() const { return type; }
    bool NotInGameShown() const { return not_in_game_display; }
    const FriendList& NotInGame() const { return mNig; }
    const FriendList& InGame() const { return mIg; }
    bool SelectAllTicked() const;
    bool TabsShown() const;
    const std::shared_ptr<engine::TextField>& Title() const { return mTitle; }
    const std::shared_ptr<TiledButton3>& SendButton() const { return mSend; }
    const std::shared_ptr<engine::DisplayObject>& SelectAllZone() const { return mSelectAllZone; }
    const std::shared_ptr<engine::DisplayObject>& Tab(bool notInGame) const;
    std::size_t PooledLabels() const { return NameTextFields.size(); }
    bool RowInView(const FriendList& list, std::size_t index) const;

private:
    FriendList& Shown() { return not_in_game_display ? mNig : mIg; }
    const FriendList& Shown() const { return not_in_game_display ? mNig : mIg; }
    void ClearList(FriendList& list);
    void renderFriends(FriendList& list, const std::vector<std::string>& ids, const std::vector<std::string>& names);
    void placeAvatar(FriendList& list, const std::string& regionName);
    void ShowRowState(FriendList& list, std::size_t index);
    void UpdateSelectAll();
    void SetSelectAllBox(bool ticked);
    void ShowTabs(bool notInGameActive);
    void OnListTouch(FriendList& list, engine::TouchEvent& event);
    void PlaceList(FriendList& list, float y, float height);
    void UpdateSendButton();

    std::string type;
    bool not_in_game_display = true;
    FriendList mNig;
    FriendList mIg;
    std::vector<std::shared_ptr<engine::TextField>> NameTextFields;
    // The row under a press, and whether the list has since moved too far for a tap.
    float begin_y = 0;
    float end_y = 0;
    bool broken = false;
    int mPressedRow = -1;
    int mPressedTouch = -1;
    bool mSending = false;
    int mSendSerial = 0;

    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<TiledButton3> mSend;
    std::shared_ptr<engine::DisplayObjectContainer> mTabs;
    std::shared_ptr<Scale9Image> mNigTabActive, mNigTabInactive, mIgTabActive, mIgTabInactive;
    std::shared_ptr<engine::DisplayObject> mNigTabZone, mIgTabZone;
    std::shared_ptr<engine::Image> mSelectAllCheck, mSelectAllEmpty;
    std::shared_ptr<engine::DisplayObject> mSelectAllZone;
};
