/*
 * Lays out a single row of controls from left to right in the constructor, wires them, registers
 * their tooltips and fills in the first values. Afterwards the update methods only change texts
 * and visibility. The gold and life fields are plain images with their own tap rule, so a tap on
 * the figures opens the same popup as the plus button beside them. Controls with a missing texture
 * are null and are skipped, while the text fields are always made.
 */
#include "Menu/MapPage/UserInterface/WebUserInterface.h"

#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/MapUIResources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/Hint/HintManager.h"
#include "Menu/MapPlayerData.h"
#include "Menu/MenuPopups.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

namespace {
std::shared_ptr<SimpleButton> Button(const std::string& up, const std::string& hover, const std::string& down,
    bool breathing = false)
{
    // Only the "up" texture decides whether there is a button; the hover and down textures are
    // passed on as they are found.
    const auto upTexture = UserInterface::UITexture(up);
    return upTexture ? SimpleButton::Create(upTexture, UserInterface::UITexture(hover), UserInterface::UITexture(down), nullptr, nullptr, breathing)
                     : nullptr;
}

void Show(const std::shared_ptr<engine::DisplayObject>& object, bool on)
{
    if (object)
        object->setVisible(on);
}

// Every switch is kept in the player's record, as the level's switches are.
void Switch(bool music, bool on)
{
    // The first flag picks music or effects, the second is the new state. The record is saved even
    // when there is no game instance to switch.
    if (ZestrelGame* root = ZestrelGame::Instance()) {
        if (music)
            root->SetMusicEnabled(on);
        else
            root->SetSFXEnabled(on);
    }
    GameDates::getInstance()->saveMusicAndSound();
}
} // namespace

bool WebUserInterface::FieldTapped(int touchCount, bool ended, bool onField)
{
    // A tap counts when the only finger on the screen lifts while still on the field. Sliding off
    // before lifting, or touching with a second finger, cancels it.
    return touchCount == 1 && ended && onField;
}

WebUserInterface::WebUserInterface()
{
    // The first row has ten leaves at y 14, from x -6 to 264; the second has eleven at y 0,
    // reaching x 294, and is drawn over the first. The two leaf pictures alternate, starting with
    // number 2.
    for (int row = 0; row < 2; ++row) {
        const int leaves = row == 0 ? 10 : 11;
        for (int i = 0; i < leaves; ++i)
            if (auto leaf = UIImage("wooden_ui_leafes_" + std::to_string(i % 2 == 0 ? 2 : 1), 30.0f * i - 6,
                    row == 0 ? 14.0f : 0.0f))
                mRoot->addChild(leaf);
    }
    float x = 6;
    // Places an object at the running x and then moves x on by the given width. A width of 0
    // leaves x where it is, so the next object lands on the same spot, as with the on and off
    // buttons or a field and its text.
    auto add = [this, &x](const std::shared_ptr<engine::DisplayObject>& object, float width, float y = 4) {
        if (object) {
            object->setX(x);
            object->setY(y);
            mRoot->addChild(object);
        }
        // Moves on even when the object is missing, so the controls after it keep their places.
        x += width;
    };
    mMusicOn = Button("wooden_ui_music_btn_0", "wooden_ui_music_btn_1", "wooden_ui_music_btn_1");
    mMusicOff = Button("wooden_ui_music_btn_2", "wooden_ui_music_btn_2", "wooden_ui_music_btn_2");
    add(mMusicOn, 0);
    add(mMusicOff, 34);
    mSoundOn = Button("wooden_ui_sound_btn_0", "wooden_ui_sound_btn_1", "wooden_ui_sound_btn_2");
    mSoundOff = Button("wooden_ui_sound_btn_2", "wooden_ui_sound_btn_2", "wooden_ui_sound_btn_2");
    add(mSoundOn, 0);
    add(mSoundOff, 40);
    // The running x is 80 here: 6 for the music pair, plus 34, plus 40 for the sound pair. The
    // field is added before its text so that the figures are drawn on top.
    mGoldField = UIImage("wooden_ui_gold_bg", 0, 0);
    add(mGoldField, 0, 6);
    mGold = Text(60, 22, 13);
    add(mGold, 72, 7);
    mPlusGold = Button("wooden_ui_plus_btn_0", "wooden_ui_plus_btn_1", "wooden_ui_plus_btn_2");
    add(mPlusGold, 36, 6);
    mLifeField = UIImage("wooden_ui_life_bg", 0, 0);
    add(mLifeField, 0, 6);
    mLives = Text(20, 22, 14);
    add(mLives, 22, 7);
    mCountdown = Text(56, 22, 12);
    add(mCountdown, 62, 7);
    mPlusLife = Button("wooden_ui_plus_btn_0", "wooden_ui_plus_btn_1", "wooden_ui_plus_btn_2");
    mPlusDisabled = UIImage("wooden_ui_plus_disabled", 0, 0);
    // The greyed plus and the working one share a place at x 272, and updateLife shows one of
    // them.
    add(mPlusDisabled, 0, 6);
    add(mPlusLife, 36, 6);
    mInvite = Button("wooden_ui_invite_btn_0", "wooden_ui_invite_btn_1", "wooden_ui_invite_btn_2");
    add(mInvite, 40, 2);
    mInbox = Button("wooden_ui_inbox_btn_0", "wooden_ui_inbox_btn_1", "wooden_ui_inbox_btn_2");
    add(mInbox, 0, 2);
    // The inbox was added with width 0, so x is still its left edge, 348, and the badge sits at
    // 370 over its right part.
    mBadge = UIImage("wooden_ui_inbox_counter", x + 22, 0);
    if (mBadge) {
        mBadge->setTouchable(false);
        mRoot->addChild(mBadge);
    }
    mBadgeText = Text(16, 16, 10);
    mBadgeText->setX(x + 22);
    mRoot->addChild(mBadgeText);

    auto onTap = [](const std::shared_ptr<SimpleButton>& button, std::function<void()> action) {
        if (button)
            button->addEventListener(engine::Event::TRIGGERED, [action = std::move(action)](engine::Event&) { action(); });
    };
    // The visible button is swapped at once, without waiting for the setting to be stored. The
    // handlers hold a plain pointer to the bar and so rely on it outliving its buttons.
    onTap(mMusicOn, [this] { Show(mMusicOn, false); Show(mMusicOff, true); Switch(true, false); });
    onTap(mMusicOff, [this] { Show(mMusicOff, false); Show(mMusicOn, true); Switch(true, true); });
    onTap(mSoundOn, [this] { Show(mSoundOn, false); Show(mSoundOff, true); Switch(false, false); });
    onTap(mSoundOff, [this] { Show(mSoundOff, false); Show(mSoundOn, true); Switch(false, true); });
    onTap(mPlusGold, [] { QueueGoldShop(); });
    onTap(mPlusLife, [] { QueueBuyLife(); });
    onTap(mInvite, [] { MenuPopups::Queue(PopupId::INVITE_POPUP, {{"type", "request_invite"}}); });
    onTap(mInbox, [] { MenuPopups::Queue(MenuPopups::INBOX_POPUP); });
    auto field = [](const std::shared_ptr<engine::Image>& image, void (*action)()) {
        if (!image)
            return;
        // The listener belongs to the image, so holding the image strongly would make the two keep
        // each other alive for good.
        std::weak_ptr<engine::Image> weak = image;
        image->addEventListener(engine::Event::TOUCH, [weak, action](engine::Event& event) {
            const auto target = weak.lock();
            auto& touches = static_cast<engine::TouchEvent&>(event);
            int count = 0;
            std::shared_ptr<engine::Touch> single;
            // Hovering pointers are left out of the count, so a resting mouse does not turn a tap
            // into a two-finger touch. When the count is 1, the touch kept here is that one.
            for (const auto& touch : touches.allTouches())
                if (touch->phase() != engine::TouchPhase::Hover) {
                    ++count;
                    single = touch;
                }
            if (target && single
                && FieldTapped(count, single->phase() == engine::TouchPhase::Ended, single->isTouching(*target)))
                action();
        });
    };
    field(mGoldField, [] { QueueGoldShop(); });
    field(mLifeField, [] { QueueBuyLife(); });

    const auto sounds = ZestrelGame::SoundsManagerInstance();
    // With no sounds manager both count as on, so exactly one button of each pair starts visible.
    const bool music = !sounds || sounds->MusicEnabled(), effects = !sounds || sounds->SFXEnabled();
    Show(mMusicOn, music);
    Show(mMusicOff, !music);
    Show(mSoundOn, effects);
    Show(mSoundOff, !effects);
    // Each button of an on and off pair has its own hint, so the tooltip changes with the button
    // that is showing.
    const std::pair<std::shared_ptr<SimpleButton>, const char*> hints[] = {{mMusicOn, "Hint/musicButtonOn"},
        {mMusicOff, "Hint/musicButtonOff"}, {mSoundOn, "Hint/soundButtonOn"}, {mSoundOff, "Hint/soundButtonOff"},
        {mPlusGold, "Hint/plusGoldButton"}, {mPlusLife, "Hint/plusLifeButton"}, {mInvite, "Hint/inviteButton"},
        {mInbox, "Hint/inboxButton"}};
    const auto tooltips = ZestrelGame::HintManagerInstance();
    for (const auto& [button, key] : hints)
        if (button) {
            if (tooltips)
                tooltips->addHint(button, UtilFunctions::GetTranslatedString(key));
            mHinted.push_back(button);
        }
    updateInboxCount();
    updateCurrency();
    updateLife();
    // Comes after the plain refreshes and settles the guest's view: it hides the inbox button and
    // then refreshes the badge, which depends on that button.
    UpdateButtons();
    // What waits in the inbox shows on the bar without the player opening the inbox first.
    GameDates::getInstance()->getInbox(nullptr, nullptr);
}

void WebUserInterface::updateCurrency()
{
    mGold->setText(GoldText(MapPlayerData::currency()));
}

std::string WebUserInterface::GoldShown() const
{
    return mGold ? mGold->text() : "";
}

void WebUserInterface::updateInboxCount()
{
    const int count = InboxCount();
    // The badge needs both something waiting and a visible inbox button. The text is set even
    // while hidden, so it is already right when the badge appears.
    const bool show = count > 0 && InboxShown();
    Show(mBadge, show);
    Show(mBadgeText, show);
    mBadgeText->setText(std::to_string(count));
}

bool WebUserInterface::InboxShown() const
{
    return mInbox && mInbox->visible();
}

bool WebUserInterface::BadgeShown() const
{
    return mBadgeText->visible();
}

void WebUserInterface::UpdateButtons()
{
    // Has to come before the badge refresh, which reads this visibility.
    Show(mInbox, !MapPlayerData::IsGuest());
    updateInboxCount();
}

void WebUserInterface::updateLife()
{
    const bool full = LivesFull();
    // Lives are written as text here, so the count is shown as it is, with no upper limit of one
    // digit.
    mLives->setText(std::to_string(MapPlayerData::life()));
    mCountdown->setText(LifeText());
    Show(mPlusLife, !full);
    Show(mPlusDisabled, full);
}

std::string WebUserInterface::LivesShown() const
{
    return mLives->text();
}

void WebUserInterface::Delete()
{
    // A second call returns here, so the teardown below runs once.
    if (mDeleted)
        return;
    mDeleted = true;
    // The bar is rebuilt on every arrival: the tooltip manager drops the registrations of
    // buttons that are gone.
    mHinted.clear();
    mRoot->removeChildren();
    mRoot->removeFromParent();
}
