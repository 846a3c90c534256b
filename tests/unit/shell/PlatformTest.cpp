/*
 * Checks which platform name and memory policy the game picks for a device. Each row of a table
 * sets the mobile flag, the system string and a device reader, then asks the PlatformUtility
 * queries and a new PlatformConfigController for their answers. Those three inputs are static and
 * outlive a test, so the fixture puts them back after each one.
 */
#include "Controllers/PlatformConfigController.h"
#include "Controllers/PlatformUtility.h"
#include "ZestrelGame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The first four fields are what a device reports, the rest what is expected of it. Rows are
// filled by position, so swapping two bool fields here would silently change what each row means.
struct Device {
    const char* name;
    bool mobile;
    std::string os;
    std::optional<PlatformUtility::DeviceProperties> properties;
    bool ios, android, kindle;
    std::string platform;
    bool disposeSheets;
    int disposeBackground;
    bool disposeMap, mipMaps;
};

class PlatformTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ZestrelGame::SetIsMobile(true);
        PlatformUtility::SetOSString("");
        PlatformUtility::SetDeviceReader(nullptr);
    }
};

TEST_F(PlatformTest, TestsNameAndMemoryPolicyPerDevice)
{
    using P = PlatformUtility::DeviceProperties;
    constexpr int ALL = PlatformConfig::DISPOSE_ALL_GAMEPLAY_BACKGROUNDS;
    constexpr int OLD = PlatformConfig::DISPOSE_ONLY_OLD_GAMEPLAY_BACKGROUNDS;
    constexpr int KEEP = PlatformConfig::DONT_DISPOSE_GAMEPLAY_BACKGROUNDS;
    // Two Kindle rows differ on purpose: with "Linux 4.9" the device counts as Android as well and
    // keeps its backgrounds, with "FireOS 7" it is a Kindle only and drops the old ones. Both are
    // named "kindle".
    const std::vector<Device> devices = {
        {"android", true, "Linux 5.10 Android 13", P{"google", "Google"}, false, true, false, "android", false, KEEP, false, false},
        {"kindle on linux", true, "Linux 4.9", P{"Amazon", ""}, false, true, true, "kindle", false, KEEP, false, false},
        {"kindle os", true, "FireOS 7", P{"", "Amazon"}, false, false, true, "kindle", false, OLD, true, false},
        {"iphone", true, "iPhone OS 16", P{"Apple", "Apple"}, true, false, false, "ios", true, ALL, true, false},
        {"ipad", true, "iPad OS 16", std::nullopt, true, false, false, "ios", true, ALL, true, false},
        {"unreadable properties", true, "FireOS", std::nullopt, false, false, false, "flash", true, ALL, true, false},
        {"other mobile", true, "Windows 10", P{"Acme", "Acme"}, false, false, false, "flash", true, ALL, true, false},
        {"web", false, "Linux 6.1", P{"Amazon", "Amazon"}, false, false, false, "flash", false, KEEP, false, true},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        ZestrelGame::SetIsMobile(d.mobile);
        PlatformUtility::SetOSString(d.os);
        // Counted afresh per row: a mobile row must reach 1 although earlier rows were read
        // already, so new inputs have to discard the previous device's answer.
        int reads = 0;
        PlatformUtility::SetDeviceReader([&reads, properties = d.properties]() {
            ++reads;
            return properties;
        });
        EXPECT_EQ(PlatformUtility::isIOS(), d.ios);
        EXPECT_EQ(PlatformUtility::isAndroid(), d.android);
        EXPECT_EQ(PlatformUtility::isKindleFire(), d.kindle);
        EXPECT_EQ(PlatformUtility::isWeb(), !d.mobile);
        EXPECT_EQ(PlatformUtility::platform(), d.platform);
        // The controller is a temporary that ends with this statement, so the config has to stay
        // valid without it.
        const auto config = PlatformConfigController().GetCurrentConfig();
        EXPECT_EQ(config->DisposeSpriteSheetsOnTransition(), d.disposeSheets);
        EXPECT_EQ(config->DisposeGameplayBackground(), d.disposeBackground);
        EXPECT_EQ(config->DisposeCurrentMapOnTransition(), d.disposeMap);
        EXPECT_EQ(config->UseMipMaps(), d.mipMaps);
        // The device's properties are read once per run, and never on the web.
        EXPECT_EQ(reads, d.mobile ? 1 : 0);
    }
}

TEST_F(PlatformTest, ControllerKeepsOneRecordForTheRun)
{
    PlatformUtility::SetOSString("Android 12");
    PlatformConfigController controller;
    EXPECT_EQ(controller.GetCurrentConfig(), controller.GetCurrentConfig());
}

} // namespace
