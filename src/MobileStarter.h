#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

// The entry class on phones and tablets: marks the mobile variant, hands the root the
// locale texts, covers the start with a splash and maps the screen onto a logical stage
// whose short side is 320 units.
class MobileStarter {
public:
    struct StageSize {
        int width = 0;
        int height = 0;
    };
    // The logical stage for a screen of w x h device pixels.
    static StageSize LogicalStageSize(int screenWidth, int screenHeight);

    static constexpr std::array<std::string_view, 17> LOCALE_CODES = {"cs", "da", "de", "en", "es", "fi", "fr", "it",
        "nb", "nl", "nn", "pl", "pt", "ro", "ru", "sv", "tr"};
    // The locale table: each code's text file from the folder, an empty text when missing.
    static std::map<std::string, std::string> LocaleTable(const std::string& folder);
};
