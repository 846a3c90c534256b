#pragma once

#include <array>
#include <functional>
#include <memory>

namespace engine {
class DisplayObjectContainer;
class Texture;
}
class SimpleButton;

// The music and sound switches and the to-menu button of the in-level settings, on both
// platforms. Of each switch the "on" button shows while the switch is on.
class SettingsSwitches {
public:
    enum Button { MUSIC_ON, MUSIC_OFF, SOUND_ON, SOUND_OFF, TO_MENU, BUTTONS };
    // Up, over and down textures of one button.
    using States = std::array<std::shared_ptr<engine::Texture>, 3>;

    // Reads the switches from the sound manager; the buttons go into the container in
    // the order of Button.
    SettingsSwitches(const std::array<States, BUTTONS>& textures, const std::shared_ptr<engine::DisplayObjectContainer>& parent,
        std::function<void()> onToMenu);

    // The textures of a HUD catalogue, whose getters both variants name alike.
    template <class Catalogue>
    static std::array<States, BUTTONS> TexturesOf(const Catalogue& c)
    {
        return {States{c.MusicOn_Up_Texture(), c.MusicOn_Over_Texture(), c.MusicOn_Down_Texture()},
            States{c.MusicOff_Up_Texture(), c.MusicOff_Over_Texture(), c.MusicOff_Down_Texture()},
            States{c.SoundOn_Up_Texture(), c.SoundOn_Over_Texture(), c.SoundOn_Down_Texture()},
            States{c.SoundOff_Up_Texture(), c.SoundOff_Over_Texture(), c.SoundOff_Down_Texture()},
            States{c.ToMenu_Up_Texture(), c.ToMenu_Over_Texture(), c.ToMenu_Down_Texture()}};
    }

    const std::shared_ptr<SimpleButton>& Get(Button button) const { return mButtons[static_cast<std::size_t>(button)]; }
    // Both buttons of a switch at one place.
    void PlaceMusic(double x, double y);
    void PlaceSound(double x, double y);
    void PlaceToMenu(double x, double y);
    void OnNormalizeCoords();
    void Delete();

    // Copies the sound manager's switches into the player's record.
    static void SaveMusicAndSound();

private:
    void OnTapped(Button button);
    void ShowSwitches();

    std::array<std::shared_ptr<SimpleButton>, BUTTONS> mButtons;
    std::function<void()> mOnToMenu;
};
