/*
 * Builds a bar of two parts, a strip centred at the top and a panel near the bottom whose five
 * buttons fold out from the settings button. Build makes the display tree and wires the buttons
 * once; the update methods then refresh texts and visibility from MapPlayerData. Settings taps and
 * taps elsewhere on the stage only set transition and total_time, while advanceTime, run by the
 * menu clock, moves the buttons and changes buttons_state when a run ends. Delete has to be called
 * to take the bar off the clock and the stage. An image or button whose texture is missing stays
 * null, so the helpers and methods here check before use.
 */
#include "Menu/MapPage/UserInterface/MobileUserInterface.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/MapUIResources.h"
#include "Common/Resources/SoundsManager.h"
#include "Menu/MapPlayerData.h"
#include "Menu/MenuPopups.h"
#include "Model/GameDates.h"
#include "Server/NetStatusMonitor.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

#include <algorithm>

namespace {
using UI = UserInterface;

std::shared_ptr<SimpleButton> UIButton(const std::string& prefix, bool breathing = false)
{
    // Only the "0" texture is required: without it there is no button and callers get null. The
    // "1" texture serves both pressed-side states.
    const auto up = UI::UITexture(prefix + "0");
    if (!up)
        return nullptr;
    const auto down = UI::UITexture(prefix + "1");
    return SimpleButton::Create(up, down, down, nullptr, nullptr, breathing);
}

bool MusicOn()
{
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    // With no sounds manager the music counts as on, so the bar still shows exactly one button of
    // the pair.
    return !sounds || sounds->MusicEnabled();
}

bool SoundOn()
{
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    return !sounds || sounds->SFXEnabled();
}

void Place(const std::shared_ptr<engine::DisplayObject>& object, float x, float y)
{
    if (object) {
        object->setX(x);
        object->setY(y);
    }
}

void Show(const std::shared_ptr<engine::DisplayObject>& object, bool on)
{
    if (object)
        object->setVisible(on);
}

void OnTriggered(const std::shared_ptr<SimpleButton>& button, std::function<void()> action)
{
    if (button)
        button->addEventListener(engine::Event::TRIGGERED, [action = std::move(action)](engine::Event&) { action(); });
}

bool Connected()
{
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    // With no monitor the game counts as connected, so a popup is refused only when a monitor
    // reports the connection lost.
    return !monitor || monitor->isConnected();
}

// The friends to invite are the social network's: out of its reach they are offline too.
bool FriendsConnected()
{
    const auto facebook = ZestrelGame::FacebookInstance();
    return Connected() && (!facebook || facebook->FriendsReachable());
}

// Every switch is kept in the player's record, as the level's switches are.
void SwitchMusic(bool on)
{
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->SetMusicEnabled(on);
    GameDates::getInstance()->saveMusicAndSound();
}

void SwitchSound(bool on)
{
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->SetSFXEnabled(on);
    GameDates::getInstance()->saveMusicAndSound();
}
} // namespace

std::shared_ptr<MobileUserInterface> MobileUserInterface::Create()
{
    // Build runs before the clock gets the bar, so the first advanceTime finds the strip, the
    // panel and the buttons in place. The clock then holds it until Delete.
    auto bar = std::make_shared<MobileUserInterface>();
    bar->Build();
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->add(bar);
    return bar;
}

void MobileUserInterface::Build()
{
    mStrip = std::make_shared<engine::DisplayObjectContainer>();
    mPanel = std::make_shared<engine::DisplayObjectContainer>();
    mRoot->addChild(mStrip);
    mRoot->addChild(mPanel);
    // Eight tufts, 40 apart, at x 6, 46 and so on up to 286. They are added before the background,
    // which is therefore drawn over them where they overlap.
    for (int tuft = 0; tuft < 8; ++tuft)
        if (auto grass = UIImage("map_ui_grass_2", 6.0f + 40.0f * tuft, 26))
            mStrip->addChild(grass);
    if (auto background = UIImage("map_ui_main_bg"))
        mStrip->addChild(background);
    // Lives.
    if (auto field = UIImage("map_ui_numbers_bg", 8, 6))
        mStrip->addChild(field);
    if (auto icon = UIImage("mob_ui_life_icon", 2, 2))
        mStrip->addChild(icon);
    mCountdown = Text(54, 22, 13);
    Place(mCountdown, 36, 7);
    mStrip->addChild(mCountdown);
    mPlusLife = UIButton("map_ui_plus_button_");
    // The greyed plus sits at the same point as the working one. updateLife shows one of the two:
    // the working one while lives are missing, the grey one when they are full.
    mPlusDisabled = UIImage("map_ui_plus_button_2");
    Place(mPlusLife, 90, 6);
    Place(mPlusDisabled, 90, 6);
    if (mPlusDisabled)
        mStrip->addChild(mPlusDisabled);
    if (mPlusLife)
        mStrip->addChild(mPlusLife);
    OnTriggered(mPlusLife, [] { QueueBuyLife(); });
    // Gold.
    if (auto field = UIImage("map_ui_numbers_bg", 124, 6))
        mStrip->addChild(field);
    if (auto icon = UIImage("map_ui_gold_icon", 118, 3))
        mStrip->addChild(icon);
    mGold = Text(54, 22, 13);
    Place(mGold, 150, 7);
    mStrip->addChild(mGold);
    mPlusGold = UIButton("map_ui_plus_button_");
    Place(mPlusGold, 206, 6);
    if (mPlusGold)
        mStrip->addChild(mPlusGold);
    OnTriggered(mPlusGold, [] { QueueGoldShop(); });
    // Invite and inbox.
    mInvite = UIButton("map_ui_invite_button_");
    Place(mInvite, 240, 2);
    if (mInvite)
        mStrip->addChild(mInvite);
    OnTriggered(mInvite, [] {
        // The offline popup is shown directly, while the invite popup goes through the menu's
        // queue. The check runs at each tap, so a connection that returns later needs no refresh
        // of the bar.
        if (!FriendsConnected()) {
            if (const auto popups = ZestrelGame::PopupsManagerInstance())
                popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
            return;
        }
        MenuPopups::Queue(PopupId::INVITE_POPUP, {{"type", "request_invite"}});
    });
    mInbox = UIButton("map_ui_inbox_button_");
    Place(mInbox, 280, 2);
    if (mInbox)
        mStrip->addChild(mInbox);
    OnTriggered(mInbox, [] {
        // The inbox needs only the game's own connection, not the social network that an
        // invitation also depends on.
        if (!Connected()) {
            if (const auto popups = ZestrelGame::PopupsManagerInstance())
                popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
            return;
        }
        MenuPopups::Queue(MenuPopups::INBOX_POPUP);
    });
    mBadge = UIImage("map_ui_inbox_counter", 302, 0);
    if (mBadge) {
        // The badge overlaps the inbox button's corner; being untouchable, it leaves taps there to
        // the button.
        mBadge->setTouchable(false);
        mStrip->addChild(mBadge);
    }
    mBadgeText = Text(16, 16, 10);
    Place(mBadgeText, 302, 0);
    mStrip->addChild(mBadgeText);
    // The fold-out panel.
    mMusicOn = UIButton("map_ui_music_button_");
    mMusicOff = UIButton("map_ui_music_off_button_");
    mSoundOn = UIButton("map_ui_sound_button_");
    mSoundOff = UIButton("map_ui_sound_off_button_");
    mQuit = UIButton("map_ui_quit_button_");
    // Pivots in the middle make the fold and expanded points the centres of the buttons, whatever
    // their texture sizes. All five start stacked on hided_point.
    for (const auto& button : {mMusicOn, mMusicOff, mSoundOn, mSoundOff, mQuit})
        if (button) {
            button->setPivotX(button->width() / 2);
            button->setPivotY(button->height() / 2);
            Place(button, hided_point.x, hided_point.y);
            mPanel->addChild(button);
        }
    // Added after the five buttons, so the settings button is drawn over them while they are
    // folded. Its pivot is not moved to the centre, so (7, 40) is measured differently from their
    // points.
    mSettings = UIButton("map_ui_settings_button_");
    Place(mSettings, 7, 40);
    if (mSettings)
        mPanel->addChild(mSettings);
    OnTriggered(mSettings, [this] { OnSettingsClicked(); });
    // Each tap swaps the visible button of the pair at once and then stores the new setting. The
    // button shown names the current state, so tapping the "on" button switches music off.
    OnTriggered(mMusicOn, [this] {
        Show(mMusicOn, false);
        Show(mMusicOff, true);
        SwitchMusic(false);
    });
    OnTriggered(mMusicOff, [this] {
        Show(mMusicOff, false);
        Show(mMusicOn, true);
        SwitchMusic(true);
    });
    OnTriggered(mSoundOn, [this] {
        Show(mSoundOn, false);
        Show(mSoundOff, true);
        SwitchSound(false);
    });
    OnTriggered(mSoundOff, [this] {
        Show(mSoundOff, false);
        Show(mSoundOn, true);
        SwitchSound(true);
    });
    OnTriggered(mQuit, [] {
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->OnBackButtonPressed();
    });
    Show(mMusicOn, MusicOn());
    Show(mMusicOff, !MusicOn());
    Show(mSoundOn, SoundOn());
    Show(mSoundOff, !SoundOn());
    updateInboxCount();
    updateCurrency();
    updateLife();
    UpdateButtons();
    // What waits in the inbox shows on the bar without the player opening the inbox first;
    // the answer reaches the bar through the page's inbox update.
    GameDates::getInstance()->getInbox(nullptr, nullptr);
    // A bar that comes back to the stage with its panel open begins to fold it. The check on
    // mStageListener keeps a second arrival from registering another touch listener. The stage is
    // remembered weakly because removal needs the same stage the listener was added to.
    mRoot->addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        ForceHide();
        const auto stage = mRoot->stage();
        if (!stage || mStageListener)
            return;
        mStage = stage;
        mStageListener = stage->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
            OnTouchOnStage(static_cast<engine::TouchEvent&>(event));
        });
    });
    mRoot->addEventListener(engine::Event::REMOVED_FROM_STAGE, [this](engine::Event&) {
        if (const auto stage = mStage.lock(); stage && mStageListener)
            stage->removeEventListener(engine::Event::TOUCH, mStageListener);
        mStageListener = 0;
    });
}

void MobileUserInterface::OnTouchOnStage(engine::TouchEvent& event)
{
    bool onPanel = false;
    int count = 0;
    bool ended = false;
    for (const auto& touch : event.allTouches()) {
        if (touch->phase() == engine::TouchPhase::Hover)
            continue;
        ++count;
        // Holds the state of the last counted touch, which is enough because OnStageTouch reads it
        // only when there is a single touch.
        ended = touch->phase() == engine::TouchPhase::Ended;
        // Not by what shows now: a music or sound tap has already swapped its pair, so the
        // button the finger lifted from is hidden by the time the stage hears of it.
        for (const auto& button : {mSettings, mQuit, mMusicOn, mMusicOff, mSoundOn, mSoundOff})
            if (button && touch->isTouching(*button))
                onPanel = true;
    }
    OnStageTouch(count, onPanel, ended);
}

void MobileUserInterface::OnStageTouch(int touchCount, bool onPanel, bool ended)
{
    // Panel buttons answer their own taps. Without this return, a tap on the settings button of a
    // folded panel would start the run out at total_time 0, and ForceHide would turn it at once
    // into a run in at total_time 1, so the panel would never open.
    if (onPanel)
        return;
    if (touchCount == 1 && ended)
        ForceHide();
}

void MobileUserInterface::updateCurrency()
{
    if (mGold)
        mGold->setText(GoldText(MapPlayerData::currency()));
}

std::string MobileUserInterface::GoldShown() const
{
    return mGold ? mGold->text() : "";
}

void MobileUserInterface::updateInboxCount()
{
    const int count = InboxCount();
    // The badge follows the inbox button, so a guest, whose button is hidden, sees no count even
    // when gifts are waiting.
    const bool show = count > 0 && InboxShown();
    Show(mBadge, show);
    Show(mBadgeText, show);
    if (mBadgeText)
        mBadgeText->setText(std::to_string(count));
}

bool MobileUserInterface::InviteShown() const
{
    return mInvite && mInvite->visible();
}

bool MobileUserInterface::InboxShown() const
{
    return mInbox && mInbox->visible();
}

bool MobileUserInterface::BadgeShown() const
{
    return mBadgeText && mBadgeText->visible();
}

void MobileUserInterface::UpdateButtons()
{
    // Visibility is set before the badge is refreshed, because updateInboxCount reads whether the
    // inbox button shows.
    Show(mInvite, !MapPlayerData::IsGuest());
    Show(mInbox, !MapPlayerData::IsGuest());
    updateInboxCount();
    UpdatePlacement();
}

void MobileUserInterface::updateLife()
{
    const bool full = LivesFull();
    if (mCountdown)
        mCountdown->setText(LifeText());
    Show(mPlusLife, !full);
    Show(mPlusDisabled, full);
    // The number is a single-digit picture, so the value is held to 0 to 9: 12 lives use
    // "map_ui_numbers_9" and a negative count uses "map_ui_numbers_0".
    const int shown = std::clamp(MapPlayerData::life(), 0, 9);
    mLivesTexture = "map_ui_numbers_" + std::to_string(shown);
    // The old digit leaves the strip before the new one is made; otherwise each update would draw
    // one more digit on top of the last.
    if (mLivesNumber)
        mLivesNumber->removeFromParent();
    mLivesNumber = UIImage(mLivesTexture, 17, 8);
    if (mLivesNumber) {
        mLivesNumber->setTouchable(false);
        mStrip->addChild(mLivesNumber);
    }
}

bool MobileUserInterface::PlusLifeShown() const
{
    return mPlusLife && mPlusLife->visible();
}

std::string MobileUserInterface::CountdownText() const
{
    return mCountdown ? mCountdown->text() : "";
}

void MobileUserInterface::UpdatePlacement()
{
    // Centres the 320-wide strip: a stage 480 wide puts it at x 80, one 320 wide at 0, and a
    // narrower one at a negative x so that both ends are cut equally. The panel's origin lies 100
    // above the bottom edge, which puts the settings button's top 60 above it.
    mStrip->setX((static_cast<float>(VisibleStage::Width()) - STRIP_WIDTH) / 2);
    mStrip->setY(0);
    mPanel->setX(0);
    mPanel->setY(static_cast<float>(VisibleStage::Height()) - 100);
}

double MobileUserInterface::BarHeight() const
{
    // The strip only: the gear and zoom panel sit at the bottom.
    return mStrip ? mStrip->y() + mStrip->height() : 0;
}

bool MobileUserInterface::BarSpansWidth() const
{
    // Uses the strip's real extent, not STRIP_WIDTH. On a stage wide enough to leave a gap at
    // either side the answer is false, and the map then may not rest its edge under the bar.
    return mStrip && mStrip->x() <= 0 && mStrip->x() + mStrip->width() >= VisibleStage::Width();
}

void MobileUserInterface::OnResize()
{
    UpdatePlacement();
}

void MobileUserInterface::OnSettingsClicked()
{
    // An idle panel starts a full run away from its present state. A tap during a run reverses it
    // and mirrors the progress: 0.3 of the way out becomes 0.7 of the way in, leaving 0.3 to go.
    // The two runs use different easings, so the buttons' positions match only roughly at the
    // switch.
    if (transition.empty()) {
        total_time = 0;
        transition = buttons_state == "in" ? TRANSITION_OUT : TRANSITION_IN;
    } else {
        total_time = 1 - total_time;
        transition = transition == TRANSITION_OUT ? TRANSITION_IN : TRANSITION_OUT;
    }
}

void MobileUserInterface::ForceHide()
{
    // Acts only on a panel that is open or opening. When it is folded or already folding neither
    // branch applies, so repeated calls do not restart the run.
    if (transition.empty() && buttons_state == "out") {
        total_time = 0;
        transition = TRANSITION_IN;
    } else if (transition == TRANSITION_OUT) {
        total_time = 1 - total_time;
        transition = TRANSITION_IN;
    }
}

void MobileUserInterface::ShowButtons()
{
    // Needed on every frame of a run because the end of a fold hides all five buttons. The choice
    // within each pair is read afresh from the sounds manager.
    Show(mQuit, true);
    Show(mMusicOn, MusicOn());
    Show(mMusicOff, !MusicOn());
    Show(mSoundOn, SoundOn());
    Show(mSoundOff, !SoundOn());
}

void MobileUserInterface::PlacePanel(double e, bool fromFold)
{
    // Mixes the fold point and a button's expanded point by e. At e 0.5 the music button stands at
    // (33.5, 41.35), midway between (34, 65) and (33, 17.7). The easings can give values below 0
    // or above 1, which carry the buttons past their end points; e is deliberately left unclamped
    // here.
    auto at = [&](const engine::Point& end) {
        const engine::Point& a = fromFold ? hided_point : end;
        const engine::Point& b = fromFold ? end : hided_point;
        return engine::Point(static_cast<float>(a.x + (b.x - a.x) * e), static_cast<float>(a.y + (b.y - a.y) * e));
    };
    const engine::Point music = at(music_expanded_point), sound = at(sound_expanded_point), quit = at(quit_expanded_point);
    Place(mMusicOn, music.x, music.y);
    Place(mMusicOff, music.x, music.y);
    Place(mSoundOn, sound.x, sound.y);
    Place(mSoundOff, sound.x, sound.y);
    Place(mQuit, quit.x, quit.y);
}

engine::Point MobileUserInterface::MusicPosition() const
{
    // Both music buttons are always placed together, so the "on" one answers for the pair even
    // while hidden.
    return mMusicOn ? engine::Point(mMusicOn->x(), mMusicOn->y()) : engine::Point();
}

void MobileUserInterface::advanceTime(double dt)
{
    if (mDeleted)
        return;
    if (transition == TRANSITION_OUT) {
        ShowButtons();
        // Opening takes about 0.67 seconds (1 / 1.5) and folding 0.25 seconds (1 / 4). total_time
        // is the share of the run completed, not seconds.
        total_time += 1.5 * dt;
        if (total_time >= 1) {
            // The last frame places the buttons with exactly 1 instead of an eased value, so they
            // land on their end points however long the frame was.
            PlacePanel(1, true);
            // The state changes only here and at the end of the fold. During a run it still names
            // the side the panel came from, and transition tells where it is heading.
            buttons_state = "out";
            transition.clear();
        } else {
            PlacePanel(engine::Transitions::get(engine::Transitions::EASE_OUT_ELASTIC)(total_time), true);
        }
    }
    if (transition == TRANSITION_IN) {
        ShowButtons();
        total_time += 4 * dt;
        if (total_time >= 1) {
            PlacePanel(1, false);
            for (const auto& button : {mMusicOn, mMusicOff, mSoundOn, mSoundOff, mQuit})
                Show(button, false);
            buttons_state = "in";
            transition.clear();
        } else {
            PlacePanel(engine::Transitions::get(engine::Transitions::EASE_IN_BACK)(total_time), false);
        }
    }
}

void MobileUserInterface::Delete()
{
    if (mDeleted)
        return;
    // Set first, so a second Delete returns at once and a late advanceTime does nothing.
    mDeleted = true;
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->remove(this);
    // The stage outlives the bar and its listener holds a plain pointer to this object, so it has
    // to be removed here. The root's own listeners go before the root leaves its parent, so that
    // leaving no longer calls back into the bar.
    if (const auto stage = mStage.lock(); stage && mStageListener)
        stage->removeEventListener(engine::Event::TOUCH, mStageListener);
    mStageListener = 0;
    mRoot->removeEventListeners();
    mStrip->removeChildren();
    mPanel->removeChildren();
    mRoot->removeChildren();
    mRoot->removeFromParent();
}
