#pragma once

#include "Menu/MapPage/UserInterface/UserInterface.h"
#include "engine/anim/Animatable.h"
#include "engine/geom/Point.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class Image;
class Stage;
class TouchEvent;
}
class SimpleButton;

// The phone's map bar: lives, gold, invite and inbox along the top, and a settings button
// in the bottom-left corner that fans out music, sound and quit.
class MobileUserInterface : public UserInterface, public engine::Animatable {
public:
    static constexpr const char* TRANSITION_OUT = "out";
    static constexpr const char* TRANSITION_IN = "in";
    static constexpr float STRIP_WIDTH = 320;

    // Made through Create: the menu clock holds a handle to it.
    static std::shared_ptr<MobileUserInterface> Create();
    MobileUserInterface() = default;

    void updateCurrency() override;
    void updateInboxCount() override;
    void UpdateButtons() override;
    void updateLife() override;
    void OnResize() override;
    double BarHeight() const override;
    bool BarSpansWidth() const override;
    void Delete() override;
    void advanceTime(double seconds) override;

    void OnSettingsClicked();
    void ForceHide();
    // A touch event reached the stage: count of touches, whether one lies on a panel
    // button, and whether the single touch has ended.
    void OnStageTouch(int touchCount, bool onPanel, bool ended);

    std::string buttons_state = "in";
    std::string transition;
    double total_time = 0;
    static inline const engine::Point hided_point{34, 65};
    static inline const engine::Point music_expanded_point{33, 17.7f};
    static inline const engine::Point sound_expanded_point{72.2f, 29.75f};
    static inline const engine::Point quit_expanded_point{83.5f, 67.5f};

    bool InviteShown() const;
    bool InboxShown() const;
    bool BadgeShown() const;
    bool PlusLifeShown() const;
    std::string LivesTexture() const { return mLivesTexture; }
    std::string CountdownText() const;
    std::string GoldShown() const override;
    engine::Point MusicPosition() const;
    const std::shared_ptr<SimpleButton>& SettingsButton() const { return mSettings; }
    // The strip's buttons from left to right: + life, + gold, invite, inbox.
    std::vector<std::shared_ptr<SimpleButton>> StripButtons() const { return {mPlusLife, mPlusGold, mInvite, mInbox}; }
    const std::shared_ptr<SimpleButton>& MusicOnButton() const { return mMusicOn; }
    const std::shared_ptr<SimpleButton>& MusicOffButton() const { return mMusicOff; }
    const std::shared_ptr<SimpleButton>& SoundOnButton() const { return mSoundOn; }
    const std::shared_ptr<SimpleButton>& SoundOffButton() const { return mSoundOff; }

private:
    void Build();
    void UpdatePlacement();
    void ShowButtons();
    void PlacePanel(double e, bool fromFold);
    void OnTouchOnStage(engine::TouchEvent& event);

    std::shared_ptr<engine::DisplayObjectContainer> mStrip, mPanel;
    std::shared_ptr<engine::Image> mLivesNumber, mPlusDisabled, mBadge;
    std::shared_ptr<engine::TextField> mCountdown, mGold, mBadgeText;
    std::shared_ptr<SimpleButton> mPlusLife, mPlusGold, mInvite, mInbox, mSettings;
    std::shared_ptr<SimpleButton> mMusicOn, mMusicOff, mSoundOn, mSoundOff, mQuit;
    std::string mLivesTexture;
    std::weak_ptr<engine::Stage> mStage;
    std::uint64_t mStageListener = 0;
    bool mDeleted = false;
};
