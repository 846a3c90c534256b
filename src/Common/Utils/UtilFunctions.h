#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/geom/Rectangle.h"

namespace engine {
class Texture;
}

// The one exception type of broken invariants. Nothing in the game catches it except the
// few places meant to (pixel snapping, the rounded mask) and the crash reporter.
class FatalErrorException : public std::runtime_error {
public:
    explicit FatalErrorException(const std::string& message) : std::runtime_error(message) {}
};

class UtilFunctions {
public:
    UtilFunctions() = delete;

    // Raises FatalErrorException with "[Error] " + text + ";l=" + the current level.
    [[noreturn]] static void FatalError(const std::string& text);

    // The text of "Group/name" in the player's language, with "{0}", "{1}" ... filled
    // from args. Never raises: "text not found" or "error parse string" stand in.
    static std::string GetTranslatedString(const std::string& key, const std::vector<std::string>& args = {});
    // The language whose table the lookup reads.
    static std::string CurrentLanguage();

    static int GetLocationByLevel(int level);

    // Textures prefix + n for n from first to last (either direction) from the main
    // resource group, appended to out; a missing name appends an empty entry.
    static std::vector<std::shared_ptr<engine::Texture>> GetTexturesVectorFromResources(
        int first, int last, const std::string& prefix, std::vector<std::shared_ptr<engine::Texture>>* out = nullptr);

    // Appends a line to "default_log.txt" in a local developer build only.
    static void WriteLog(const std::string& text);
    // Hands text to the hosting page's trace and console, and always to the debug output.
    static void traceOnCanvas(const std::string& text);
    // Writes "[DEBUG LOG] " + text to the debug output of a debugging runtime.
    static void DebugLog(const std::string& text);

    static void AddUserScoresLog(const std::string& text);
    [[noreturn]] static void SendUserScoresLog();

    // "sounds/music%20one.mp3" -> "music one"; raises std::invalid_argument without a name.
    static std::string GetURLFileName(const std::string& source);
    static std::string GetURLFileName(const std::filesystem::path& file);

    static bool StringContainsLetter(const std::string& text);

    // The bounding rectangle of a and b, written into out (which may be a or b).
    static void TwoRectsBounds(const engine::Rectangle& a, const engine::Rectangle& b, engine::Rectangle& out);

    static std::string SecondsToDateFormat(double seconds);
    static std::string doubleDigitFormat(int n);

    static const std::string& UserScoresLog() { return sUserScoresLog; }

private:
    static std::string sUserScoresLog;
};
