#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/AssetLoader/UpdateDownloader.h"
#include "Controllers/PlatformUtility.h"
#include "engine/archive/ZipWriter.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DeviceRecords.h"
#include "support/PollUntil.h"
#include "support/TestHttpServer.h"
#include "support/TestTlsServer.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"

#include <gtest/gtest.h>

using namespace resourcestest;

namespace {

TEST(AssetUpdateDownloadTest, AnUpdateComesOverHttpsAndNeverOverPlainHttp)
{
    RootState state;
    ZestrelGame::SetIsMobile(true);
    PlatformUtility::SetOSString("Linux");
    const auto storage = ScratchDir("storage");
    engine::StorageDirectories::setApplicationStorageDirectory(storage);
    UpdateAssets::ResetForTests();
    engine::ZipWriter archive;
    archive.add("Assets/Shared/ItemsType.xml", "<Items/>");
    archive.add("Assets/../outside.txt", "x");
    testsupport::TestTlsServer secure(archive.toBytes());
    testsupport::TestHttpServer plain([](const testsupport::TestHttpServer::Request&) {
        return testsupport::TestHttpServer::Response{200, {}, "PK", 0};
    });
    auto client = engine::HttpClient::create();
    client->setCertificateAuthorities(secure.certificatePath());
    const auto downloader = UpdateDownloader::Create();
    downloader->SetHttpClient(client);

    AssetUpdateEntry entry;
    entry.app_version = UpdateAssets::RunningVersion();
    entry.id = "plain";
    entry.url = plain.url("/update.zip");
    downloader->load({entry});
    testsupport::pollFor(0.2);
    EXPECT_TRUE(plain.requests().empty());

    entry.id = "secure";
    entry.url = secure.url() + "update.zip";
    downloader->load({entry});
    ASSERT_TRUE(testsupport::pollUntil([&] { return downloader->CurrentState() == UpdateDownloader::State::IDLE; }, 10));
    const auto record = engine::DeviceRecords::forApplication().read(UpdateAssets::UPDATE_ID_RECORD);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value("id", std::string()), "secure");
    EXPECT_EQ(UpdateAssets::LocalPathOf(UpdateAssets::getAssetUrl("Shared/ItemsType.xml")), (storage / "Assets/Shared/ItemsType.xml").string());
    EXPECT_FALSE(std::filesystem::exists(storage / "outside.txt"));
    UpdateAssets::ResetForTests();
}

} // namespace
