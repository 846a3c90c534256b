#pragma once

#include "Common/PopupLibrary/FriendBeatenParams.h"
#include "Common/PopupLibrary/Social/FriendPopupBase.h"

#include <nlohmann/json.hpp>

// The player's new score on a level beat friends' scores there: the first friend large,
// the others in a strip; Share sends them a request and, once sent, a gift of 200 coins each.
class FriendBeatenPopup : public FriendPopupBase {
public:
    FriendBeatenPopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnHided() override;
    void OnShareButtonClicked() override;
    static void coinsGiftSent(const std::shared_ptr<nlohmann::json>& data);
    int SmallPictures() const { return mSmall; }

protected:
    bool PlaceFor(const std::string& userId, float& x, float& y, float& side) override;

private:
    std::vector<FriendBeatenParams::Entry> mFriends;
    double mUserScore = 0;
    int mSmall = 0;
    std::shared_ptr<engine::TextField> mMessage, mUserName, mUserScoreText, mFriendName, mFriendScore;
    std::vector<std::shared_ptr<engine::Image>> mSmallFrames;
};
