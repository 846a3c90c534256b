/*
 * Recognises the platform from the mobile flag, words in the OS string and the brand or maker the
 * device reports. The string, the reader and its cached answer sit in one shared state, filled
 * through the two setters before the tests are asked.
 */
#include "Controllers/PlatformUtility.h"

#include "Common/Constants/CommonConstants.h"
#include "ZestrelGame.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text)
{
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

struct PlatformState {
    std::string os;
    PlatformUtility::DeviceReader reader;
    // Read once per run, on the first Amazon test.
    bool read = false;
    std::optional<PlatformUtility::DeviceProperties> properties;
};

PlatformState& State()
{
    static PlatformState state;
    return state;
}

} // namespace

void PlatformUtility::SetOSString(std::string os)
{
    State().os = std::move(os);
}

void PlatformUtility::SetDeviceReader(DeviceReader reader)
{
    State().reader = std::move(reader);
    State().read = false;
    State().properties.reset();
}

std::string PlatformUtility::LowerOS()
{
    return Lower(State().os);
}

bool PlatformUtility::isIOS()
{
    if (!ZestrelGame::IsMobile())
        return false;
    const std::string os = LowerOS();
    return Contains(os, "ios") || Contains(os, "iphone") || Contains(os, "ipad");
}

bool PlatformUtility::isAndroid()
{
    if (!ZestrelGame::IsMobile())
        return false;
    const std::string os = LowerOS();
    return Contains(os, "linux") || Contains(os, "android");
}

bool PlatformUtility::isKindleFire()
{
    if (!ZestrelGame::IsMobile())
        return false;
    PlatformState& state = State();
    if (!state.read) {
        // Marked before the reader is called, so a reader that gives no value is not asked again.
        state.read = true;
        if (state.reader)
            state.properties = state.reader();
    }
    if (!state.properties)
        return false;
    // A reported brand decides alone; the manufacturer counts only when the brand is empty.
    if (!state.properties->brand.empty())
        return Contains(Lower(state.properties->brand), "amazon");
    if (!state.properties->manufacturer.empty())
        return Contains(Lower(state.properties->manufacturer), "amazon");
    return false;
}

bool PlatformUtility::isWeb()
{
    return !ZestrelGame::IsMobile();
}

std::string PlatformUtility::platform()
{
    if (isIOS())
        return std::string(CommonConstants::PLATFORM_TYPE_IOS);
    // Must come before the Android test, which would also match such a device if its OS string
    // contains "linux" or "android".
    if (isKindleFire())
        return std::string(CommonConstants::PLATFORM_TYPE_AMAZON);
    if (isAndroid())
        return std::string(CommonConstants::PLATFORM_TYPE_ANDROID);
    // Covers the web and also a mobile device that no test recognised.
    return std::string(CommonConstants::PLATFORM_TYPE_FLASH);
}
