/*
 * Creates five buttons, two for each switch and one for leaving to the menu, and shows the one of
 * each pair that matches the sound manager. A tap goes through OnTapped to the game root, then the
 * visible buttons are refreshed from the sound manager and the result is saved. The sound manager
 * is thus the source of what is shown, and no switch state is kept here.
 */
#include "GamePlay/HUD/Settings/SettingsSwitches.h"

#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/SoundsManager.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Event.h"

SettingsSwitches::SettingsSwitches(const std::array<States, BUTTONS>& textures,
    const std::shared_ptr<engine::DisplayObjectContainer>& parent, std::function<void()> onToMenu)
    : mOnToMenu(std::move(onToMenu))
{
    for (int i = 0; i < BUTTONS; ++i) {
        const auto& states = textures[static_cast<std::size_t>(i)];
        auto button = SimpleButton::Create(states[0], states[1], states[2]);
        // With the pivot in the middle, the Place methods take the centre of a button, not its
        // corner.
        button->setPivotX(button->width() / 2);
        button->setPivotY(button->height() / 2);
        const auto which = static_cast<Button>(i);
        // The listener holds a plain this pointer, so Delete has to remove it before the object
        // goes away.
        button->addEventListener(engine::Event::TRIGGERED, [this, which](engine::Event&) { OnTapped(which); });
        parent->addChild(button);
        mButtons[static_cast<std::size_t>(i)] = std::move(button);
    }
    ShowSwitches();
}

// Without a sound manager both switches show as off.
void SettingsSwitches::ShowSwitches()
{
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    const bool music = sounds && sounds->MusicEnabled();
    const bool sound = sounds && sounds->SFXEnabled();
    Get(MUSIC_ON)->setVisible(music);
    Get(MUSIC_OFF)->setVisible(!music);
    Get(SOUND_ON)->setVisible(sound);
    Get(SOUND_OFF)->setVisible(!sound);
}

void SettingsSwitches::OnTapped(Button button)
{
    auto* root = ZestrelGame::Instance();
    switch (button) {
    case MUSIC_ON:
    case MUSIC_OFF:
        // The visible button tells the present state, so tapping MUSIC_ON switches music off and
        // tapping MUSIC_OFF switches it on.
        if (root)
            root->SetMusicEnabled(button == MUSIC_OFF);
        break;
    case SOUND_ON:
    case SOUND_OFF:
        if (root)
            root->SetSFXEnabled(button == SOUND_OFF);
        break;
    // TO_MENU changes no switch, so it returns before the refresh and the save.
    default:
        if (mOnToMenu)
            mOnToMenu();
        return;
    }
    ShowSwitches();
    SaveMusicAndSound();
}

void SettingsSwitches::SaveMusicAndSound()
{
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    const auto& model = GameDates::getInstance();
    // Before a player is loaded there is no record to write to, and nothing is saved.
    if (!sounds || !model || !model->user)
        return;
    // The root keeps the switches the player model writes to the device and the server.
    if (ZestrelGame* root = ZestrelGame::Instance()) {
        root->SetMusicEnabled(sounds->MusicEnabled());
        root->SetSFXEnabled(sounds->SFXEnabled());
    }
    model->saveMusicAndSound();
}

void SettingsSwitches::PlaceMusic(double x, double y)
{
    for (const auto b : {MUSIC_ON, MUSIC_OFF}) {
        Get(b)->setX(static_cast<float>(x));
        Get(b)->setY(static_cast<float>(y));
    }
}

void SettingsSwitches::PlaceSound(double x, double y)
{
    for (const auto b : {SOUND_ON, SOUND_OFF}) {
        Get(b)->setX(static_cast<float>(x));
        Get(b)->setY(static_cast<float>(y));
    }
}

void SettingsSwitches::PlaceToMenu(double x, double y)
{
    Get(TO_MENU)->setX(static_cast<float>(x));
    Get(TO_MENU)->setY(static_cast<float>(y));
}

void SettingsSwitches::OnNormalizeCoords()
{
    for (const auto& button : mButtons)
        if (button)
            button->OnNormalizeCoords();
}

void SettingsSwitches::Delete()
{
    // Emptied slots are skipped, so a second call does nothing more.
    for (auto& button : mButtons) {
        if (!button)
            continue;
        // Off the stage first: that takes the button off the buttons clock.
        button->removeFromParent();
        button->removeEventListeners();
        button->dispose();
        button.reset();
    }
    mOnToMenu = nullptr;
}
