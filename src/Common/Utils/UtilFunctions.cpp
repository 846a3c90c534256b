/*
 * Gathers static helpers for translated texts, logs, resource names, times and rectangles. A text
 * lookup first settles the language from the locale hook, then scans that language's whole table,
 * kept as one string in ZestrelGame::sTranslations, for the key's marker. Services are reached
 * through ServiceHooks, and an empty hook has a fallback here. The state held here is the user
 * scores log, which grows with each added entry and is not emptied by sending.
 */
#include "Common/Utils/UtilFunctions.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Utils/ServiceHooks.h"
#include "Controllers/PlatformUtility.h"
#include "ZestrelGame.h"
#include "engine/bridge/PageBridge.h"
#include "engine/core/Log.h"

std::string UtilFunctions::sUserScoresLog;

namespace {

// A table in sTranslations is not enough for a language to be used; its code must be listed here
// too.
bool IsServedLanguage(const std::string& code)
{
    return code == "en" || code == "ru" || code == "it" || code == "es" || code == "fr" || code == "de";
}

} // namespace

void UtilFunctions::FatalError(const std::string& text)
{
    // Raised before the root made its parameters, the level reads as 0.
    int level = 0;
    if (auto parameters = ZestrelGame::GamePlayParametersInstance()) {
        level = parameters->CurrentLevelNum();
    }
    throw FatalErrorException("[Error] " + text + ";l=" + std::to_string(level));
}

// Each check can only push the choice back to "en", and the Android one comes last so that it
// overrides the player's locale. Whether an "en" table exists is left for the caller to check.
std::string UtilFunctions::CurrentLanguage()
{
    const auto& hooks = ServiceHooks::Get();
    std::string language = "en";
    if (hooks.userLocale) {
        const std::string locale = hooks.userLocale();
        if (!locale.empty()) {
            language = locale;
        }
    }
    if (ZestrelGame::sTranslations.find(language) == ZestrelGame::sTranslations.end()) {
        language = "en";
    }
    if (!IsServedLanguage(language)) {
        language = "en";
    }
    if (PlatformUtility::isAndroid()) {
        language = "en";
    }
    return language;
}

std::string UtilFunctions::GetTranslatedString(const std::string& key, const std::vector<std::string>& args)
{
    const auto entry = ZestrelGame::sTranslations.find(CurrentLanguage());
    // Looks for the bare key, without braces. If the table holds only "{{Menu/player}}", the key
    // "Menu/play" passes here, but its marker is not found and the result is "error parse string".
    if (entry == ZestrelGame::sTranslations.end() || entry->second.find(key) == std::string::npos) {
        return "text not found";
    }
    const std::string& text = entry->second;
    const std::string marker = "{{" + key + "}}";

    // The result is defined by how often the marker stands in the whole text, not by a
    // parse into lines: a key marked twice gives the key itself.
    int occurrences = 0;
    size_t firstAfter = std::string::npos;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + marker.size())) {
        if (occurrences == 0) {
            firstAfter = at + marker.size();
        }
        ++occurrences;
    }

    std::string result;
    if (occurrences == 2) {
        result = key;
    } else if (occurrences == 1) {
        const size_t equals = text.find('=', firstAfter);
        if (equals == std::string::npos) {
            // A marker with no equals sign after it never occurs in shipped texts.
            return "error parse string";
        }
        const size_t begin = equals + 1;
        // The value ends at a line break, at the next equals sign or at the end of the table, so
        // it cannot contain "=" itself. "{{Menu/play}}=Play" gives "Play".
        const size_t end = text.find_first_of("=\r\n", begin);
        result = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    } else {
        return "error parse string";
    }

    // Fills the first occurrence of each placeholder: "{0} of {1}" with "3" and "10" gives "3 of
    // 10". Arguments without a placeholder are skipped. They go in one after another, so a "{1}"
    // inside the first argument can be filled by the second.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        const size_t at = result.find(placeholder);
        if (at != std::string::npos) {
            result.replace(at, placeholder.size(), args[i]);
        }
    }
    return result;
}

int UtilFunctions::GetLocationByLevel(int level)
{
    // Levels count from 1, hence the shift before and after the division. With 10 levels per
    // location, levels 1 to 10 give 1 and level 11 gives 2. Truncation goes towards zero, so level
    // 0 would also give 1.
    return static_cast<int>(std::trunc(static_cast<double>(level - 1) / MenuConstants::LEVELS_PER_LOCATION)) + 1;
}

std::vector<std::shared_ptr<engine::Texture>> UtilFunctions::GetTexturesVectorFromResources(
    int first, int last, const std::string& prefix, std::vector<std::shared_ptr<engine::Texture>>* out)
{
    std::vector<std::shared_ptr<engine::Texture>> made;
    std::vector<std::shared_ptr<engine::Texture>>& list = out ? *out : made;
    const auto& source = ServiceHooks::Get().mainResourceTexture;
    const int step = first < last ? 1 : -1;
    // The end test stands after the append, so both ends are included: 3 to 1 gives 3, 2, 1. Equal
    // ends give one entry, whatever the step. Without a hook the entries are null, but positions
    // still match the numbers.
    for (int n = first;; n += step) {
        list.push_back(source ? source(prefix + std::to_string(n)) : nullptr);
        if (n == last) {
            break;
        }
    }
    // Returns a copy; when out is given, it also contains what out held before the call.
    return list;
}

void UtilFunctions::WriteLog(const std::string& text)
{
    if (!StartParams::IsLocalBuild()) {
        return;
    }
    const auto& hooks = ServiceHooks::Get();
    const std::string directory = hooks.applicationStorageDirectory ? hooks.applicationStorageDirectory() : ".";
    // Opened anew for each line in append mode; binary mode keeps "\n" from becoming "\r\n" on
    // Windows.
    std::ofstream file(std::filesystem::path(directory) / "default_log.txt", std::ios::app | std::ios::binary);
    if (!file) {
        throw std::runtime_error("WriteLog - cannot open default_log.txt in " + directory);
    }
    file << text << '\n';
}

void UtilFunctions::traceOnCanvas(const std::string& text)
{
    auto page = engine::PageBridge::instance();
    if (!StartParams::IsLocalBuild() && page) {
        // A failure in the first call skips the second, but the line still reaches the debug
        // output below.
        try {
            page->call("ZGame.utils.trace", nlohmann::json::array({text}));
            page->call("console.log", nlohmann::json::array({text}));
        } catch (...) {
            // Without a hosting page only the debug output gets the line.
        }
    }
    engine::Log::info(text);
}

void UtilFunctions::DebugLog(const std::string& text)
{
    if (CommonConstants::DEBUG) {
        engine::Log::info("[DEBUG LOG] " + text);
    }
}

void UtilFunctions::AddUserScoresLog(const std::string& text)
{
    sUserScoresLog += text + ";";
}

void UtilFunctions::SendUserScoresLog()
{
    // Logged first, because the throw below ends every call.
    engine::Log::info(sUserScoresLog);
    throw std::runtime_error("[SendUserScoresLog] = " + sUserScoresLog);
}

std::string UtilFunctions::GetURLFileName(const std::string& source)
{
    std::string text = source;
    for (size_t at = text.find("%20"); at != std::string::npos; at = text.find("%20", at + 1)) {
        text.replace(at, 3, " ");
    }
    // The name runs from just after a folder separator (the last one that leaves a name and an
    // extension, else the start) to the last dot followed by a word character. Written by hand:
    // a regular expression here brought the whole regex engine into the browser build.
    const auto isWord = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    for (size_t end = text.size();;) {
        // The test for 0 matters when the text starts with a separator: end - 1 would wrap around
        // and the search would begin again from the back, without end.
        const size_t separator = end == 0 ? std::string::npos : text.find_last_of("\\/", end - 1);
        const size_t start = separator == std::string::npos ? 0 : separator + 1;
        // The dot must lie beyond start, so ".mp3" alone has no name. For "a/b.c/d" nothing fits
        // after the last separator; the next try starts at "b" and returns "b". For empty text the
        // index wraps to npos and the loop is skipped.
        for (size_t dot = text.size() - 1; dot != std::string::npos && dot > start; --dot) {
            if (text[dot] == '.' && dot + 1 < text.size() && isWord(text[dot + 1])) {
                return text.substr(start, dot - start);
            }
        }
        if (separator == std::string::npos) {
            throw std::invalid_argument("Could not extract name from String '" + source + "'");
        }
        end = separator;
    }
}

std::string UtilFunctions::GetURLFileName(const std::filesystem::path& file)
{
    return GetURLFileName(file.filename().string());
}

bool UtilFunctions::StringContainsLetter(const std::string& text)
{
    for (unsigned char c : text) {
        // Only the ASCII ranges A-Z and a-z count; a UTF-8 text wholly in Cyrillic gives false.
        if ((c >= 65 && c <= 90) || (c >= 97 && c <= 122)) {
            return true;
        }
    }
    return false;
}

void UtilFunctions::TwoRectsBounds(const engine::Rectangle& a, const engine::Rectangle& b, engine::Rectangle& out)
{
    const float left = std::min(a.left(), b.left());
    const float top = std::min(a.top(), b.top());
    const float right = std::max(a.right(), b.right());
    const float bottom = std::max(a.bottom(), b.bottom());
    // Written only after all four edges are read, which is what lets out be one of the inputs.
    out.setTo(left, top, right - left, bottom - top);
}

// Shows the two largest units and drops the rest: 90061 gives "1d 1h ", 3725 gives "1h 02m " and
// 65 gives "01m 05s". The first two forms end in a space.
std::string UtilFunctions::SecondsToDateFormat(double s)
{
    const double d = std::floor(s / 86400);
    const double h = std::floor((s - 86400 * d) / 3600);
    const double m = std::floor((s - 86400 * d - 3600 * h) / 60);
    const double c = std::floor(s - 86400 * d - 3600 * h - 60 * m);
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    if (d > 0) {
        return whole(d) + "d " + whole(h) + "h ";
    }
    if (h > 0) {
        return whole(h) + "h " + doubleDigitFormat(static_cast<int>(m)) + "m ";
    }
    return doubleDigitFormat(static_cast<int>(m)) + "m " + doubleDigitFormat(static_cast<int>(c)) + "s";
}

std::string UtilFunctions::doubleDigitFormat(int n)
{
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}
