#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class TextField;
}
class FormatableTextField;
class TiledButton3;

// A text field to set again after a language change: the translation of key with its
// arguments, or raw_text when the key is empty.
struct TextFieldReInitParams {
    // Weak: a field whose owner deleted it leaves the registry.
    std::weak_ptr<engine::TextField> text_field;
    std::string key;
    std::vector<std::string> replaces;
    std::string raw_text;

    void RefreshText() const;
};

// The same for the label of a three-tile button, set through its SetText.
struct ButtonsReInitParams {
    std::weak_ptr<TiledButton3> button;
    std::string key;
    std::vector<std::string> replaces;
    std::string raw_text;

    void RefreshText() const;
};

// The game's standard text field (default font, global text scale, shrink to fit, centred
// pivot and alignment) and the registries that make texts follow the player's language.
class TextFieldRoutines {
public:
    TextFieldRoutines() = delete;

    static std::shared_ptr<engine::TextField> NewDefaultTextField(int width, int height, const std::string& text,
                                                                  double fontSize = 12, unsigned color = 0,
                                                                  bool bold = false, const std::string& fontName = "");
    static std::shared_ptr<FormatableTextField> NewDefaultFormatableTextField(int width, int height,
                                                                              const std::string& text,
                                                                              double fontSize = 12, unsigned color = 0,
                                                                              bool bold = false);
    // Web only: forces the field to draw its text again now.
    static void RedrawTextField(const std::shared_ptr<engine::TextField>& field);

    // Sets every registered field, then every registered button label, in registration
    // order. Entries whose object is gone are dropped first.
    static void HandleLocaleChanged();

    static void RegisterTextField(const std::shared_ptr<engine::TextField>& field, const std::string& key,
                                  const std::vector<std::string>& replaces = {}, const std::string& rawText = "");
    static void RegisterButton(const std::shared_ptr<TiledButton3>& button, const std::string& key,
                               const std::vector<std::string>& replaces = {}, const std::string& rawText = "");
    // Entries whose object still exists (expired ones are dropped on the way).
    static const std::vector<TextFieldReInitParams>& TextfieldsToUpdate();
    static const std::vector<ButtonsReInitParams>& ButtonsToUpdate();

    // Registers the game's font names with the font registry once: "Roboto-Black" and the
    // stand-ins for the names "Impact" and "Verdana" that some records default to.
    static void RegisterGameFonts();

    static std::vector<TextFieldReInitParams> sTextfieldsToUpdate;
    static std::vector<ButtonsReInitParams> sButtonsToUpdate;

private:
    static void DropExpired();
};
