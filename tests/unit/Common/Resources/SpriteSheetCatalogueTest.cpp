/*
 * Checks the path from the sprite sheet catalogue to the load queue. The first tests give
 * SpriteSheetFilesParser a document directly; the fixture tests load the catalogue through
 * ConstantsResources, where the parser finds it by way of the root's slots. The resource groups
 * then ask for their file names and enqueue them in the resource manager. The constants therefore
 * have to be loaded before a group is enqueued.
 */
#include "Common/Resources/Base/SpriteSheetFilesParser.h"
#include "Common/Resources/CharactersResources.h"
#include "Common/Resources/ConstantsResources.h"
#include "Common/Resources/MapUIResources.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SharedResources.h"
#include "support/PollUntil.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace resourcestest;

namespace {

using Names = std::vector<std::string>;

// The irregularities are deliberate, and the checks below rely on them: a file listed twice, an
// element other than File, a group split over two elements, and a name attribute equal to another
// group's element name.
const char* TEST_CATALOGUE = R"(<?xml version="1.0"?>
<Files>
  <Popups>
    <LD><File>popups_LD0.png</File><File>popups_LD0.xml</File><File>popups_LD1.png</File><File>popups_LD0.png</File></LD>
    <HD><File>popups_HD0.png</File><Other>ignored.png</Other></HD>
  </Popups>
  <Map><SD><File>menu_SD0.png</File><File>menu_SD0.xml</File></SD></Map>
  <Map><SD><File>menu_SD1.png</File></SD></Map>
  <Characters name="Popups"><LD><File>characters_LD0.png</File></LD></Characters>
</Files>)";

// File names are passed on as listed, repeats included, while asset names lose their extension and
// are reduced to the first occurrence.
TEST(SpriteSheetFilesParserTest, ReadsFilesInDocumentOrderAndNamesEachSheetOnce)
{
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_string(TEST_CATALOGUE));
    EXPECT_EQ(SpriteSheetFilesParser::FileNames(catalogue, "Popups", "LD"),
        Names({"popups_LD0.png", "popups_LD0.xml", "popups_LD1.png", "popups_LD0.png"}));
    // The four files become popups_LD0, popups_LD0, popups_LD1 and popups_LD0, which leaves two
    // names in order of first appearance.
    EXPECT_EQ(SpriteSheetFilesParser::AssetNames(SpriteSheetFilesParser::FileNames(catalogue, "Popups", "LD")),
        Names({"popups_LD0", "popups_LD1"}));
    // Only File elements count; a group element named twice contributes both.
    EXPECT_EQ(SpriteSheetFilesParser::FileNames(catalogue, "Popups", "HD"), Names({"popups_HD0.png"}));
    EXPECT_EQ(SpriteSheetFilesParser::FileNames(catalogue, "Map", "SD"), Names({"menu_SD0.png", "menu_SD0.xml", "menu_SD1.png"}));
    // The group is the element name, never a name attribute; missing groups and definitions give nothing.
    EXPECT_TRUE(SpriteSheetFilesParser::FileNames(catalogue, "Characters", "HD").empty());
    EXPECT_EQ(SpriteSheetFilesParser::FileNames(catalogue, "Characters", "LD"), Names({"characters_LD0.png"}));
    EXPECT_TRUE(SpriteSheetFilesParser::FileNames(catalogue, "Popups", "SD").empty());
    EXPECT_TRUE(SpriteSheetFilesParser::FileNames(catalogue, "Shared", "LD").empty());
    // Only the last extension is cut, so a.b.png and a.b.xml share the name a.b, and a name
    // without a dot stays as it is.
    EXPECT_EQ(SpriteSheetFilesParser::AssetNames({"a.b.png", "a.b.xml", "plain"}), Names({"a.b", "plain"}));
}

// Ties the packaged catalogue to the names the code uses: a renamed group, an extra sheet or a
// changed file order fails here.
TEST(SpriteSheetFilesParserTest, PackagedCatalogueHoldsElevenOneSheetGroupsAtTheMobileDefinitions)
{
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file((std::filesystem::path(ZESTREL_ASSET_DIR) / "spriteSheetsFiles.xml").c_str()));
    const std::vector<std::pair<std::string, std::string>> groups = {{"GamePlayLevelField", "gamePlayLevelField"},
        {"GamePlayHUD_MOB", "gamePlayHud"}, {"GamePlayFX", "gamePlayFX"}, {"MapAnimations", "animations"}, {"Map", "menu"},
        {"Popups", "popups"}, {"PopupAssets", "popupAssets"}, {"MapMobileUI", "mapMobileUI"},
        {"MobileLoadingScreen", "mobileLoadingScreen"}, {"WellDoneMessagesEN", "wellDoneMessagesEN"},
        {"Characters", "characters"}};
    int groupElements = 0;
    // Adds 1 for an element and 0 for other node types. As the 11 groups in the table are all
    // found below, a total of 11 also means that there is no further group and none is split in
    // two.
    for (const auto& child : catalogue.child("Files").children())
        groupElements += child.type() == pugi::node_element;
    EXPECT_EQ(groupElements, 11);
    for (const auto& [group, base] : groups) {
        for (const std::string definition : {"LD", "SD", "HD"}) {
            // For Map and LD this gives menu_LD0, expected as menu_LD0.zpx followed by
            // menu_LD0.xml.
            const std::string sheet = base + "_" + definition + "0";
            EXPECT_EQ(SpriteSheetFilesParser::FileNames(catalogue, group, definition), Names({sheet + ".zpx", sheet + ".xml"}))
                << group << " " << definition;
            EXPECT_EQ(SpriteSheetFilesParser::AssetNames(SpriteSheetFilesParser::FileNames(catalogue, group, definition)),
                Names({sheet}));
        }
        for (const std::string definition : {"WEB", "WEB_RETINA"})
            EXPECT_TRUE(SpriteSheetFilesParser::FileNames(catalogue, group, definition).empty()) << group << definition;
    }
    for (const std::string group : {"Shared", "WebLoadingScreen", "LevelThumbnailElements"})
        EXPECT_TRUE(SpriteSheetFilesParser::FileNames(catalogue, group, "HD").empty()) << group;
}

// A root with the holder and the constants group over a tree the test writes.
class ConstantsFixture : public ::testing::Test {
protected:
    // Builds a small asset tree and points the root at it before anything loads. The catalogue has
    // real content, while the other four constants files need only be well-formed XML.
    void SetUp() override
    {
        ZestrelGame::SetIsMobile(true);
        tree = ScratchDir("constants-tree");
        WriteText(tree / "spriteSheetsFiles.xml", TEST_CATALOGUE);
        for (const char* file : {"Shared/Audiences/Production/GameConstants.xml", "Shared/ItemsType.xml",
                 "Menu/offline_products.xml", "Shared/SimpleAnimations.xml"})
            WriteText(tree / file, "<Root/>");
        savedRoot = ResourceManager::AssetRoot();
        ResourceManager::SetAssetRoot(tree.string());
        // Mobile mode can use downloaded overrides, so storage is an empty folder here and the
        // files come from the test's own tree.
        engine::StorageDirectories::setApplicationStorageDirectory(ScratchDir("constants-storage"));
        resources = std::make_shared<Resources>(0, 1, false);
        ZestrelGame::Slots().resources = resources;
        constants = std::make_shared<ConstantsResources>(resources);
        ZestrelGame::Slots().constantsResources = constants;
    }
    // RootState restores the storage folders and slots but not the asset root.
    void TearDown() override { ResourceManager::SetAssetRoot(savedRoot); }
    // Starts the load and polls until the reported ratio reaches 1. A failed ASSERT leaves only
    // this helper, so the calling test carries on with its next line.
    void LoadMain()
    {
        bool done = false;
        resources->Load([&](double ratio) { done = ratio >= 1; });
        ASSERT_TRUE(testsupport::pollUntil([&] { return done; }));
    }

    RootState state;
    std::filesystem::path tree;
    std::string savedRoot;
    std::shared_ptr<Resources> resources;
    std::shared_ptr<ConstantsResources> constants;
};

TEST_F(ConstantsFixture, ConstantsLoadOnceAndTheGroupsReadTheCatalogueAfresh)
{
    constants->EnqueueResources();
    // The catalogue and the four other files from SetUp, enqueued with one call per file.
    EXPECT_EQ(resources->ResManager()->EnqueuedResources(), 5);
    EXPECT_EQ(FatalText([&] { constants->EnqueueResources(); }), Fatal("Constant resources enqueued more than one time"));
    LoadMain();
    EXPECT_EQ(resources->ResManager()->EnqueuedResources(), 0);
    for (const auto& xml : {constants->GetGameConstantsXML(), constants->GetSpriteSheetsFilesXML(), constants->GetItemsTypeXML(),
             constants->GetOfflineProductsXML(), constants->GetSimpleAnimationsXML()})
        EXPECT_NE(xml, nullptr);
    // This file is not among the five that were enqueued, so its getter has nothing to return.
    EXPECT_EQ(constants->GetLocalBuildConfigXML(), nullptr);

    EXPECT_EQ(SpriteSheetFilesParser::GetFileNamesForEqueuing("Popups"), Names({"popups_LD0.png", "popups_LD0.xml",
                                                                              "popups_LD1.png", "popups_LD0.png"}));
    // Removal works with sheet names, so the picture and its xml fall together into one entry, as
    // does the repeated file.
    EXPECT_EQ(SpriteSheetFilesParser::GetFileNamesForRemoving("Popups"), Names({"popups_LD0", "popups_LD1"}));
    // No cache: a catalogue loaded again is read at the next call.
    WriteText(tree / "spriteSheetsFiles.xml", "<Files><Popups><LD><File>other_LD0.png</File></LD></Popups></Files>");
    // Enqueued directly, because a second constants->EnqueueResources() is a fatal error.
    resources->ResManager()->Enqueue("spriteSheetsFiles.xml");
    LoadMain();
    EXPECT_EQ(SpriteSheetFilesParser::GetFileNamesForEqueuing("Popups"), Names({"other_LD0.png"}));
}

// The second call is fatal even for groups that queued nothing, so the mark does not depend on
// files having been found.
TEST_F(ConstantsFixture, OnceOnlyGroupsQueueTheirFilesOnceAndCountOneEnqueuePerFile)
{
    constants->EnqueueResources();
    LoadMain();
    PopupsResources popups(resources);
    SharedResources shared(resources);
    CharactersResources characters(resources);
    PopupAssetsResources popupAssets(resources);
    MapUIResources mapUI(resources);
    popups.EnqueueResources();
    // The repeated popups_LD0.png counts twice in both numbers: the queue does not merge equal
    // names.
    EXPECT_EQ(resources->ResManager()->EnqueuedResources(), 4);
    EXPECT_EQ(resources->ResManager()->QueuedFileCount(), 4);
    // A group the catalogue lacks queues nothing, and is still queued once only.
    shared.EnqueueResources();
    EXPECT_EQ(resources->ResManager()->QueuedFileCount(), 4);
    characters.EnqueueResources();
    popupAssets.EnqueueResources();
    mapUI.EnqueueResources();
    // The 4 popup files plus characters_LD0.png; this catalogue has no entries for the other two
    // groups.
    EXPECT_EQ(resources->ResManager()->QueuedFileCount(), 5);
    EXPECT_EQ(FatalText([&] { popups.EnqueueResources(); }), Fatal("PopupsResources enqueued more than once"));
    EXPECT_EQ(FatalText([&] { shared.EnqueueResources(); }), Fatal("SharedResources enqueued more than once"));
    EXPECT_EQ(FatalText([&] { characters.EnqueueResources(); }), Fatal("CharactersResources enqueued more than once"));
    EXPECT_EQ(FatalText([&] { popupAssets.EnqueueResources(); }), Fatal("PopupAssetsResources enqueued more than once"));
    EXPECT_EQ(FatalText([&] { mapUI.EnqueueResources(); }), Fatal("MapUIResources enqueued more than once"));
}

// EnqueuedResources and QueuedFileCount measure different things: the first counts Enqueue calls
// since the last load began, the second the files waiting.
TEST_F(ConstantsFixture, EnqueueCountsCallsAndResetsWhenTheLoadStarts)
{
    const auto& manager = resources->ResManager();
    manager->Enqueue(std::vector<std::string>{"a.xml", "b.xml", "c.xml"});
    // Three files in one call count as one.
    EXPECT_EQ(manager->EnqueuedResources(), 1);
    bool done = false;
    manager->LoadQueue([&](double ratio) { done = ratio >= 1; });
    EXPECT_EQ(manager->EnqueuedResources(), 0);
    // Queued during the load: counts toward the next one.
    manager->Enqueue("d.xml");
    EXPECT_EQ(manager->EnqueuedResources(), 1);
    // Unreadable files still end the load at 1.
    ASSERT_TRUE(testsupport::pollUntil([&] { return done; }));
    // This is d.xml: the running load finished without taking it along, and it waits for the next
    // LoadQueue.
    EXPECT_EQ(manager->QueuedFileCount(), 1);
}

// The mapping is a fixed choice by item type number and needs no loaded resources. A type without
// a goal picture is a fatal error that carries the number, as with 13, and not an empty name.
TEST_F(ConstantsFixture, PopupsGoalPicturesByItemType)
{
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(1), "berryRed_goal");
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(2), "berryWhite_goal");
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(3), "berryGreen_goal");
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(4), "berryBlue_goal");
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(5), "berryOrange_goal");
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(6), "berryViolet_goal");
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(22), "hamster_goal");
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(32), "flower_goal");
    EXPECT_EQ(PopupsResources::ItemTextureNameForPopups(21), "honey_goal");
    EXPECT_EQ(FatalText([] { PopupsResources::ItemTextureNameForPopups(13); }), Fatal("texture not exist: 13"));
}

} // namespace
