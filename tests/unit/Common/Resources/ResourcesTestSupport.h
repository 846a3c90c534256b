#pragma once

#include "ZestrelGame.h"

#include <gtest/gtest.h>
#include "engine/storage/StorageDirectories.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace resourcestest {

// An empty folder of its own under the test output folder, per test: ctest runs tests
// side by side.
inline std::filesystem::path ScratchDir(const std::string& name)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "resources" /
        (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("none")) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts back the root's service slots, the platform switch and the storage folders.
class RootState {
public:
    RootState()
        : mSlots(ZestrelGame::Slots())
        , mMobile(ZestrelGame::IsMobile())
        , mStorage(engine::StorageDirectories::applicationStorageDirectory())
        , mApplication(engine::StorageDirectories::applicationDirectory())
    {
    }
    ~RootState()
    {
        ZestrelGame::Slots() = mSlots;
        ZestrelGame::SetIsMobile(mMobile);
        engine::StorageDirectories::setApplicationStorageDirectory(mStorage);
        engine::StorageDirectories::setApplicationDirectory(mApplication);
    }
    RootState(const RootState&) = delete;
    RootState& operator=(const RootState&) = delete;

private:
    ZestrelGame::Services mSlots;
    bool mMobile;
    std::filesystem::path mStorage;
    std::filesystem::path mApplication;
};

} // namespace resourcestest

#include "Common/Utils/UtilFunctions.h"
#include "unit/Common/FatalText.h"

#include <functional>

namespace resourcestest {

using unittest::FatalText;

// The prescribed text as the fatal error carries it outside a level.
inline std::string Fatal(const std::string& text)
{
    return "[Error] " + text + ";l=0";
}

} // namespace resourcestest
