/*
 * Starts the whole game as mobile and as web and checks that bonus levels come from their own
 * archive. The tests step a GameRun until PageShown reports a page as settled, then compare what
 * the game holds with the level XML files in the assets folder. Source loads such a file and
 * StartGrid turns its start grid into a flat list of numbers. The mobile test plays a level, while
 * the web test stops at the menu and reads the archive's contents.
 */
#include "GameRun.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/LevelsXMLResources.h"
#include "Common/Resources/Resources.h"
#include "Controllers/GameFlow.h"
#include "LoadingScreens/LoadingScreenBase.h"
#include "Loader.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zestrel::test::GameRun;

// Polled from the first step on, so a game or page loader that does not exist yet counts as not
// shown. The page must also be free of its loading screen and of any fade.
bool PageShown(int page)
{
    ZestrelGame* root = ZestrelGame::Instance();
    return root && root->CurrentPage() == page && root->PageLoader()
        && !static_cast<LoadingScreenBase&>(*root->PageLoader()->LoadingScreen()).IsShown() && !root->Fade()->IsFading();
}

// A file that fails to load is recorded as a test failure, but the empty document is still
// returned and yields an empty grid.
pugi::xml_document Source(const std::string& relative)
{
    pugi::xml_document document;
    const auto path = std::filesystem::path(ZESTREL_TEST_FIXTURE_DIR) / ".." / "assets" / "levels" / relative;
    EXPECT_TRUE(document.load_file(path.string().c_str())) << path;
    return document;
}

// Splits at commas, so "1,2,3" gives 1, 2, 3. stoi skips white space before a number, so rows may
// be on separate lines, but a cell without digits makes it throw.
std::vector<int> StartGrid(const pugi::xml_document& document)
{
    std::vector<int> cells;
    std::istringstream text(document.child("Level").child_value("startLevelData"));
    for (std::string number; std::getline(text, number, ',');)
        cells.push_back(std::stoi(number));
    return cells;
}

// A level of the bonus location is played from the bonus archive, not the world's level of that number.
TEST(BonusLevelEntryTest, TheBonusLocationPlaysItsOwnLevelTenFromThePackagedArchive)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil([] { return PageShown(ZestrelGame::MENU_PAGE); }));
    EXPECT_EQ(ZestrelGame::ResourcesInstance()->LevelsXMLResourcesInstance()->BonusLevelCount(), 10);

    // Set before EnterLevel, because the number 10 alone exists in both sets of levels.
    MenuParameters::current_location_index = 1;
    ZestrelGame::GameFlowInstance()->EnterLevel(10);
    ASSERT_TRUE(run.StepUntil([] { return PageShown(ZestrelGame::GAMEPLAY_PAGE); }, 900));
    // Plays on for a while, so that an error raised after the page appears still shows in the
    // checks below.
    run.Step(300);
    run.Shot("bonus_level_10");
    // A missing picture of the location stops the game with an uncaught error, not a failed check.
    ASSERT_FALSE(run.App().lifecycle().exitRequested());
    EXPECT_TRUE(PageShown(ZestrelGame::GAMEPLAY_PAGE));

    const auto level = ZestrelGame::CurrentLevelDataInstance();
    ASSERT_TRUE(level);
    const auto bonus = StartGrid(Source("bonus/Level10.xml"));
    ASSERT_NE(bonus, StartGrid(Source("Level10.xml"))) << "the two level tens must differ for this test to tell them apart";
    std::vector<int> played;
    // Rows outside, columns inside, to match the file's order: on a board 9 wide, cell (2, 1)
    // would be entry 11.
    for (int y = 0; y < level->LevelHeight(); ++y)
        for (int x = 0; x < level->LevelWidth(); ++x)
            played.push_back(level->StartLevelDataInstance()->GetStartLevelDataCell(x, y));
    EXPECT_EQ(played, bonus);
    const auto resources = level->GoalsDataInstance()->GetCollectResourceGoals();
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->GoalsCount(), 2) << "the bonus level ten asks for whites and blues";
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(), 10);
}

TEST(BonusLevelEntryTest, TheWebVariantFindsTheBonusArchiveBesideItsLevels)
{
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil([] { return PageShown(ZestrelGame::MENU_PAGE); }));
    const auto levels = ZestrelGame::ResourcesInstance()->LevelsXMLResourcesInstance();
    EXPECT_EQ(levels->BonusLevelCount(), 10);
    // The argument is the number in the file's name, not an index from zero. Both sides become
    // std::string because child_value returns a char pointer, and EXPECT_EQ would compare
    // addresses.
    EXPECT_EQ(std::string(levels->GetBonusLevelXML(3).child_value("moves")),
        std::string(Source("bonus/Level3.xml").child("Level").child_value("moves")));
}

} // namespace
