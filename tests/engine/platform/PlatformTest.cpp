/*
 * Tests three views of the surroundings: the application descriptor read from XML, the device
 * profile chosen from command line arguments, and the launcher that opens web addresses. The
 * current profile and the launcher are shared by the whole process, so the tests that change them
 * set a usual value again at the end. The launcher test puts a small script in place of the
 * browser and reads back from a file what the script was given.
 */
#include "engine/platform/ApplicationDescriptor.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using engine::ApplicationDescriptor;
using engine::DeviceProfile;
using engine::UrlOpener;

TEST(ApplicationDescriptor, TheBuildWritesAValidDescriptor)
{
    const ApplicationDescriptor& d = ApplicationDescriptor::current();
    EXPECT_FALSE(d.id().empty());
    EXPECT_EQ(d.name(), "Zestrel");
    const auto& n = d.versionNumbers();
    // Rebuilding the text from the numbers also rules out leading zeros: "1.02.3" would come back
    // as "1.2.3".
    EXPECT_EQ(d.version(), std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]));
    EXPECT_TRUE(fs::exists(ApplicationDescriptor::defaultPath()));
}

TEST(ApplicationDescriptor, VersionMustBeThreeNumbers)
{
    // Everything but the version is valid, so a refusal can only come from the version.
    auto xml = [](const std::string& version) {
        return "<application><id>a.b</id><version>" + version + "</version></application>";
    };
    const auto good = ApplicationDescriptor::parse(xml("2.14.307"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->versionNumbers(), (std::array<int, 3>{2, 14, 307}));

    for (const char* bad : {"1.0", "1.0.0.0", "a.b.c", "1..0", "", "1.0.0 ", "-1.0.0", "1.0.x"}) {
        std::string error;
        EXPECT_FALSE(ApplicationDescriptor::parse(xml(bad), &error)) << bad;
        EXPECT_NE(error.find("version"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(ApplicationDescriptor::parse("<application><version>1.0.0</version></application>", &error));
    EXPECT_NE(error.find("id"), std::string::npos);
    EXPECT_FALSE(ApplicationDescriptor::load("/nonexistent/application.xml", &error));
    EXPECT_NE(error.find("/nonexistent/application.xml"), std::string::npos);
}

TEST(DeviceProfile, ChosenFromTheArguments)
{
    // The last two fields are lower-case fragments looked up in lower-cased text; refused rows
    // leave them empty because the loop skips those checks.
    struct Case {
        std::vector<std::string> args;
        const char* name; // nullptr: refused
        const char* osHas;
        const char* brandHas;
    } cases[] = {
        {{}, "android", "linux", "google"},
        {{"--frames", "10"}, "android", "linux", "google"},
        {{"--device", "kindle"}, "kindle", "linux", "amazon"},
        {{"--device=ios"}, "ios", "iphone", "apple"},
        {{"--device", "nokia"}, nullptr, "", ""},
        {{"--device"}, nullptr, "", ""},
    };
    auto lower = [](std::string s) {
        // Taking unsigned char matters: tolower is undefined for negative values other than EOF.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    for (const Case& c : cases) {
        std::string error;
        const auto profile = DeviceProfile::fromArguments(c.args, &error);
        if (!c.name) {
            EXPECT_FALSE(profile);
            EXPECT_NE(error.find("android, kindle or ios"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(profile) << error;
        EXPECT_EQ(profile->name(), c.name);
        EXPECT_NE(lower(profile->osString()).find(c.osHas), std::string::npos) << profile->osString();
        EXPECT_NE(lower(profile->brand()).find(c.brandHas), std::string::npos);
        EXPECT_NE(lower(profile->manufacturer()).find(c.brandHas), std::string::npos);
    }
    // fromArguments() only returned profiles; the current one has not moved.
    EXPECT_EQ(DeviceProfile::current().name(), "android");
    DeviceProfile::setCurrent(*DeviceProfile::named("ios"));
    EXPECT_EQ(DeviceProfile::current().kind(), DeviceProfile::Kind::Ios);
    DeviceProfile::setCurrent(*DeviceProfile::named("android"));
}

TEST(UrlOpener, PassesTheAddressAsOneArgumentWithoutAShell)
{
    const fs::path dir = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "url";
    // A record left by an earlier run would end the wait below too soon.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "launcher.sh";
    const fs::path record = dir / "args.txt";
    {
        std::ofstream out(script);
        // Writes the argument count and the first argument to a temporary file and then renames
        // it, so the record appears only when complete.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir / "args.tmp").string() << "'\nmv '"
            << (dir / "args.tmp").string() << "' '" << record.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    UrlOpener::setLauncher(script.string());

    // A shell would run the two touch commands hidden in this address and leave the files checked
    // for below.
    const std::string url = "https://example.org/rate?id=1&x=$(touch%20pwned);touch${IFS}pwned2";
    ASSERT_TRUE(UrlOpener::open(url));
    // open() may return before the script is done, so this waits up to 200 times 10 ms, about 2 s.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists("pwned2"));
    // Removed so that any launch for the refused addresses below would show as a new record.
    fs::remove(record);

    // Covers other schemes, a space, a missing host, a trailing newline, and "--help", which a
    // launcher could take for an option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "--help", "https://",
                            "ftp://example.org/", "https://example.org/\n"}) {
        std::string error;
        EXPECT_FALSE(UrlOpener::open(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record));

    // No browser launcher on this machine is a failure, not a silent success.
    UrlOpener::setLauncher((dir / "no-such-launcher").string());
    std::string error;
    EXPECT_FALSE(UrlOpener::open("https://example.org/", &error));
    EXPECT_NE(error.find("not installed"), std::string::npos) << error;
    UrlOpener::setLauncher("xdg-open");
}
