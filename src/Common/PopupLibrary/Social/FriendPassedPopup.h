#pragma once

#include "Common/PopupLibrary/Social/FriendPopupBase.h"

// The player has moved past a friend on the map; Share posts a story to that friend.
class FriendPassedPopup : public FriendPopupBase {
public:
    FriendPassedPopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnShareButtonClicked() override;
    const std::string& FriendId() const { return mFriend; }
    int MapId() const { return mMapId; }
    const std::shared_ptr<engine::TextField>& Message() const { return mMessage; }

protected:
    bool PlaceFor(const std::string& userId, float& x, float& y, float& side) override;

private:
    std::string mFriend;
    int mLevel = 0;
    int mMapId = 0;
    std::shared_ptr<engine::TextField> mMessage, mUserName, mUserLevel, mFriendName, mFriendLevel;
};
