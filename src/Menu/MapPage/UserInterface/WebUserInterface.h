#pragma once

#include "Menu/MapPage/UserInterface/UserInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class TouchEvent;
}
class SimpleButton;

// The web map bar: one strip at the top left with the sound toggles on it, laid out once;
// every button carries a tooltip and the lives and gold fields open their shops.
class WebUserInterface : public UserInterface {
public:
    WebUserInterface();
    void updateCurrency() override;
    std::string GoldShown() const override;
    void updateInboxCount() override;
    void UpdateButtons() override;
    void updateLife() override;
    void OnResize() override {}
    void Delete() override;

    // A touch event on a field: touches on the stage, ended, and whether it lies on it.
    static bool FieldTapped(int touchCount, bool ended, bool onField);
    std::string LivesShown() const;
    bool InboxShown() const;
    bool BadgeShown() const;
    const std::vector<std::shared_ptr<SimpleButton>>& HintedButtons() const { return mHinted; }
    const std::shared_ptr<SimpleButton>& MusicOnButton() const { return mMusicOn; }
    const std::shared_ptr<SimpleButton>& MusicOffButton() const { return mMusicOff; }

private:
    std::shared_ptr<engine::Image> mGoldField, mLifeField, mPlusDisabled, mBadge;
    std::shared_ptr<engine::TextField> mGold, mLives, mCountdown, mBadgeText;
    std::shared_ptr<SimpleButton> mMusicOn, mMusicOff, mSoundOn, mSoundOff, mPlusGold, mPlusLife, mInvite, mInbox;
    std::vector<std::shared_ptr<SimpleButton>> mHinted;
    bool mDeleted = false;
};
