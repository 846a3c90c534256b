/*
 * Checks the named JSON records that DeviceData keeps under the application storage directory:
 * writing, replacing, deleting, keeping names apart, and what happens when the store cannot be
 * opened. The storage directory is shared static state, so the fixture points it at a folder of
 * the test's own before the body runs and puts the old path back afterwards. Every DeviceData call
 * in a body therefore works on a store that started out empty.
 */
#include "Common/GameOptions/DeviceData.h"
#include "engine/storage/StorageDirectories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DeviceDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = engine::StorageDirectories::applicationStorageDirectory();
        // One folder per test: ctest runs them in parallel processes.
        const auto dir = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "shell"
            / ("device-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Records left by an earlier run would make the first null check of a test fail, so the
        // folder is emptied before it is created again.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::StorageDirectories::setApplicationStorageDirectory(dir);
    }
    void TearDown() override { engine::StorageDirectories::setApplicationStorageDirectory(previous); }
    std::filesystem::path previous;
};

TEST_F(DeviceDataTest, RecordsRoundTripAndDelete)
{
    EXPECT_TRUE(DeviceData::getObject(DeviceData::INVITE_SHOWN_ON).is_null());
    DeviceData::setObject(DeviceData::INVITE_SHOWN_ON, {{"a", 1}});
    EXPECT_EQ(DeviceData::getObject(DeviceData::INVITE_SHOWN_ON).at("a"), 1);
    DeviceData::setObject(DeviceData::INVITE_SHOWN_ON, {{"ts", 123456789012LL}});
    // 123456789012 does not fit in 32 bits, so the number has to survive as a 64-bit value.
    // Comparing the whole object also shows that a second set replaces the record: the earlier "a"
    // is gone.
    EXPECT_EQ(DeviceData::getObject(DeviceData::INVITE_SHOWN_ON), nlohmann::json({{"ts", 123456789012LL}}));
    DeviceData::deleteObject(DeviceData::INVITE_SHOWN_ON);
    EXPECT_TRUE(DeviceData::getObject(DeviceData::INVITE_SHOWN_ON).is_null());
}

TEST_F(DeviceDataTest, EveryNameIsItsOwnRecord)
{
    const std::string user = std::string(DeviceData::USER_INFO_SHARED_OBJECT) + "1234";
    DeviceData::setObject(DeviceData::INVITE_SHOWN_ON, {{"ts", 1}});
    // This name begins with the whole of another record's name, so a lookup by prefix would mix
    // the two.
    DeviceData::setObject(std::string(DeviceData::INVITE_SHOWN_ON) + "x", {{"ts", 2}});
    DeviceData::setObject(user, {{"level", 7}});
    // The name contains a path separator and a step to the parent folder, and the value is a bare
    // number instead of an object. Both have to work.
    DeviceData::setObject("../escape", 5);
    EXPECT_EQ(DeviceData::getObject(DeviceData::INVITE_SHOWN_ON).at("ts"), 1);
    EXPECT_EQ(DeviceData::getObject(std::string(DeviceData::INVITE_SHOWN_ON) + "x").at("ts"), 2);
    EXPECT_EQ(DeviceData::getObject(user).at("level"), 7);
    EXPECT_EQ(DeviceData::getObject("../escape"), 5);
    // The user record was stored under this name plus "1234"; the bare name must still read as
    // null.
    EXPECT_TRUE(DeviceData::getObject(DeviceData::USER_INFO_SHARED_OBJECT).is_null());
    // Nothing was written outside the records folder.
    EXPECT_FALSE(std::filesystem::exists(engine::StorageDirectories::applicationStorageDirectory() / "escape"));
    EXPECT_FALSE(std::filesystem::exists(engine::StorageDirectories::applicationStorageDirectory().parent_path() / "escape"));
}

TEST_F(DeviceDataTest, AnUnopenableStoreReadsNullAndRaisesNothing)
{
    const auto file = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "shell" / "device-data-not-a-folder";
    std::filesystem::remove_all(file);
    { std::ofstream(file) << "x"; }
    // A regular file now stands where the storage folder should be, so nothing can be created
    // beneath it. TearDown restores the path here too.
    engine::StorageDirectories::setApplicationStorageDirectory(file);
    EXPECT_NO_THROW(DeviceData::setObject(DeviceData::UPDATE_ID, {{"id", 3}}));
    EXPECT_TRUE(DeviceData::getObject(DeviceData::UPDATE_ID).is_null());
    EXPECT_NO_THROW(DeviceData::deleteObject(DeviceData::UPDATE_ID));
}

} // namespace
