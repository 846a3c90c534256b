/*
 * Runs LevelsXMLResources against real zip files in scratch directories, with a packaged archive
 * on one side and a stored copy on the other. Calling Start() builds a new object over the same
 * directories, so calling it twice plays out a start of the game followed by a later one. Between
 * starts the tests change either archive, then check which levels win and what the copy holds
 * afterwards. The game's settings, directories and clock are global, so the fixture sets them
 * before each test. The last test feeds server answers to ABLevelController on top of such loaded
 * levels.
 */
#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/LevelFileCheck.h"
#include "Common/Resources/ABLevelController.h"
#include "Common/Resources/LevelsXMLResources.h"
#include "engine/anim/Clock.h"
#include "engine/archive/ZipArchive.h"
#include "engine/archive/ZipWriter.h"
#include "engine/core/Log.h"
#include "support/SteppedClock.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace resourcestest;

namespace {

// A playable level of one red berry, told apart by its name and version; `damage` swaps
// one piece of it for another.
std::string LevelXml(int level, int version = -1, std::pair<std::string, std::string> damage = {})
{
    // A version below 0 leaves `<v>` out, and such a level reads as version 0. The tests use that
    // to tell a packaged level from one that was set later.
    std::string text = "<Level><name>L" + std::to_string(level) + "</name>" +
        (version >= 0 ? "<v>" + std::to_string(version) + "</v>" : std::string()) +
        "<width>1</width><height>1</height><moves>5</moves><maxLevelScore>40</maxLevelScore>"
        "<threeStarsScore>30</threeStarsScore><twoStarsScore>20</twoStarsScore><oneStarScore>10</oneStarScore>"
        "<startLevelData>1</startLevelData><redBerry_Probability>1</redBerry_Probability>"
        "<Goal><CollectResources><redBerry count=\"1\"/></CollectResources></Goal></Level>";
    if (!damage.first.empty()) {
        const auto at = text.find(damage.first);
        // An ASSERT cannot be used here because it returns without a value and this function
        // returns a string. The check marks the test as failed, and the condition after it keeps
        // replace from being called with npos.
        EXPECT_NE(at, std::string::npos) << damage.first;
        if (at != std::string::npos)
            text.replace(at, damage.first.size(), damage.second);
    }
    return text;
}

// Takes the Level element itself, not the document. pugixml gives an empty string when there is no
// name, so a wrong node shows up as a failed comparison and not a crash.
std::string NameOf(pugi::xml_node level)
{
    return level.child_value("name");
}

class LevelsArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stored copy and SetNewLevel belong to the mobile variant and are fatal on the web,
        // so each test begins as mobile and outside the designer.
        ZestrelGame::SetIsMobile(true);
        ZestrelGame::SetIsLevelDesigner(false);
        application = ScratchDir("levels-app");
        storage = ScratchDir("levels-storage");
        engine::StorageDirectories::setApplicationDirectory(application);
        engine::StorageDirectories::setApplicationStorageDirectory(storage);
        auto parameters = std::make_shared<CommonParameters>();
        // The count is 5 while three levels are packaged, which leaves 4 and 5 as numbers that are
        // allowed but absent.
        parameters->NumberOfLevels(5);
        ZestrelGame::Slots().commonParameters = parameters;
        // Kept in a member so that a test can step this very clock and let delayed writes come due
        // without waiting.
        clock = std::make_shared<engine::Clock>();
        ZestrelGame::SetRootClock(clock);
        // Has to come after `application` is set, because WritePackaged builds its path from it.
        WritePackaged({{"Level1.xml", LevelXml(1)}, {"Level2.xml", LevelXml(2)}, {"Level3.xml", LevelXml(3)}});
    }

    // Writes the entries in the given order; a second call within a test takes the place of the
    // archive from SetUp. ASSERT_TRUE returns only from this helper, so after a failed write the
    // test is marked as failed but its body goes on.
    void WritePackaged(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& archive = "Levels.zip")
    {
        engine::ZipWriter writer;
        for (const auto& [name, text] : entries)
            writer.add(name, text);
        std::filesystem::create_directories(application / "Shared/Audiences/Production");
        ASSERT_TRUE(writer.writeFile((application / "Shared/Audiences/Production" / archive).string()));
    }

    // The callback must have run exactly once by the time LoadLevels returns, so loading counts as
    // finished here and callers can read levels straight away.
    std::shared_ptr<LevelsXMLResources> Start()
    {
        auto levels = std::make_shared<LevelsXMLResources>();
        int calls = 0;
        levels->LoadLevels([&] { ++calls; });
        EXPECT_EQ(calls, 1);
        return levels;
    }

    // The relative path contains the running version, so copies made by different versions of the
    // game do not share a file.
    std::filesystem::path StoredCopy() const { return storage / LevelsXMLResources::StoredCopyPath(); }

    // Level names held by the stored copy.
    std::vector<std::string> CopyEntries() const
    {
        // For an archive that cannot be opened this gives a list with one impossible name, so the
        // comparison fails with a readable text and no null archive is used.
        auto archive = engine::ZipArchive::openFile(StoredCopy().string());
        return archive ? archive->names() : std::vector<std::string>{"<unreadable>"};
    }

    // Declared first, so it is built before the other members and destroyed after them.
    RootState state;
    std::filesystem::path application;
    std::filesystem::path storage;
    std::shared_ptr<engine::Clock> clock;
};

TEST_F(LevelsArchiveTest, FirstStartCopiesThePackagedLevelsPerVersionAndDropsOldCopies)
{
    // A copy left by version 0.0.1. Its content is no zip at all, and the start must neither read
    // it nor trip over it, only remove it.
    WriteText(storage / "Levels/Levels_0.0.1_.zip", "old");
    const auto levels = Start();
    EXPECT_EQ(LevelsXMLResources::StoredCopyPath(), "Levels/Levels_" + UpdateAssets::RunningVersion() + "_.zip");
    EXPECT_FALSE(std::filesystem::exists(storage / "Levels/Levels_0.0.1_.zip"));
    ASSERT_TRUE(std::filesystem::exists(StoredCopy()));
    auto entries = CopyEntries();
    // Sorted before comparing, since the order of entries in the copy is not what is being
    // checked.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, std::vector<std::string>({"Level1.xml", "Level2.xml", "Level3.xml"}));
    EXPECT_EQ(NameOf(levels->GetLevelXML(2)), "L2");
    // 4 is within the level count but not in the archive. Asking for it is fatal, so callers that
    // are unsure have to use HasLevel first.
    EXPECT_EQ(FatalText([&] { levels->GetLevelXML(4); }), Fatal("Needed XML not exist: 4"));
    EXPECT_EQ(FatalText([&] { levels->LoadLevels(nullptr); }), Fatal("LevelsManager::LoadLevels - levels are already loaded"));
    // No bonus archive: the world plays, and asking for a bonus level says what is missing.
    EXPECT_EQ(levels->BonusLevelCount(), 0);
    EXPECT_EQ(FatalText([&] { levels->GetBonusLevelXML(1); }), Fatal("Needed bonus XML not exist: 1"));
}

TEST_F(LevelsArchiveTest, FirstCopyIsThePackagedArchiveItselfOnlyWhenItHoldsJustTheTable)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::string> copied;
        bool verbatim;
    };
    const std::vector<Case> cases = {
        {"the table's levels only", {{"Level2.xml", LevelXml(2)}, {"Level1.xml", LevelXml(1)}}, {"Level1.xml", "Level2.xml"}, true},
        {"a broken level", {{"Level1.xml", LevelXml(1)}, {"Level2.xml", "<Level><name>cut"}}, {"Level1.xml"}, false},
        {"a level past the count", {{"Level1.xml", LevelXml(1)}, {"Level6.xml", LevelXml(6)}}, {"Level1.xml"}, false},
        {"another file", {{"Level1.xml", LevelXml(1)}, {"notes.txt", "x"}}, {"Level1.xml"}, false},
    };
    for (const Case& c : cases) {
        // Removes the storage directory itself, so each case is a true first start that has to
        // create it again.
        std::filesystem::remove_all(storage);
        WritePackaged(c.entries);
        const auto packagedPath = application / "Shared/Audiences/Production/Levels.zip";
        const auto levels = Start();
        auto entries = CopyEntries();
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.copied) << c.what;
        EXPECT_EQ(ReadText(StoredCopy()) == ReadText(packagedPath), c.verbatim) << c.what;
        for (const std::string& name : c.copied) {
            // substr(5) skips the five letters of `Level` and stoi stops at the dot, so
            // `Level2.xml` gives 2.
            const int level = std::stoi(name.substr(5));
            EXPECT_EQ(NameOf(levels->GetLevelXML(level)), "L" + std::to_string(level)) << c.what;
            // A second start finds the copy just made, so this checks that the copy can be loaded
            // as well as listed.
            EXPECT_EQ(NameOf(Start()->GetLevelXML(level)), "L" + std::to_string(level)) << c.what << ", from the copy";
        }
    }
}

TEST_F(LevelsArchiveTest, BonusLevelsComeFromTheirOwnArchiveInTheirOwnNumbering)
{
    // The bonus levels carry only a name, without size or goal, and still load. The file that does
    // not parse at 3 is skipped and the count goes on to 4, but the missing number 5 ends it, so 7
    // is never reached.
    WritePackaged({{"Level1.xml", "<Level><name>bonus 1</name></Level>"}, {"Level2.xml", "<Level><name>bonus 2</name></Level>"},
                      {"Level3.xml", "<Level><name>cut"}, {"Level4.xml", "<Level><name>bonus 4</name></Level>"},
                      {"Level7.xml", "<Level><name>after a gap</name></Level>"}},
        "BonusLevels.zip");
    // The level count of the world does not bound the bonus location.
    ZestrelGame::Slots().commonParameters->NumberOfLevels(1);
    // Both archives have a `Level1.xml`, so the names in the texts show which one answered. With
    // the world's count at 1, its packaged levels 2 and 3 are left out as well.
    const auto levels = Start();
    EXPECT_EQ(NameOf(levels->GetBonusLevelXML(1)), "bonus 1");
    EXPECT_EQ(NameOf(levels->GetBonusLevelXML(2)), "bonus 2");
    EXPECT_EQ(NameOf(levels->GetBonusLevelXML(4)), "bonus 4");
    EXPECT_EQ(levels->BonusLevelCount(), 3) << "levels 1, 2 and 4; the broken 3 is left out, 7 lies past the gap at 5";
    EXPECT_EQ(FatalText([&] { levels->GetBonusLevelXML(3); }), Fatal("Needed bonus XML not exist: 3"));
    // The world's level 1 is its own, and the stored copy holds the world only.
    EXPECT_EQ(levels->LevelCount(), 1);
    EXPECT_EQ(NameOf(levels->GetLevelXML(1)), "L1");
    EXPECT_EQ(CopyEntries(), std::vector<std::string>({"Level1.xml"}));
}

TEST_F(LevelsArchiveTest, LaterStartsReadTheStoredCopy)
{
    // The object is gone at the end of this statement, so version 7 can reach the next start only
    // through the file.
    Start()->SetNewLevel(LevelXml(2, 7), 2);
    // The packaged archive changes; the copy, with its newer level 2, is what counts.
    WritePackaged({{"Level1.xml", LevelXml(1)}, {"Level2.xml", "<Level><name>packaged</name></Level>"}, {"Level3.xml", LevelXml(3)}});
    const auto levels = Start();
    // Version 7 exists only in the copy; a level 2 read from the package would give 0. Level 1 has
    // no `<v>` in either place and reads as 0.
    EXPECT_EQ(levels->GetLevelVersion(2), 7);
    EXPECT_EQ(levels->GetLevelVersion(1), 0);
    EXPECT_EQ(levels->LevelCount(), 3);
}

TEST_F(LevelsArchiveTest, ACopyThatCannotBeReadIsRebuiltFromThePackagedArchive)
{
    Start();
    // A write cut short, as the old in-place rewrite could leave it.
    WriteText(StoredCopy(), "PK\x03\x04 cut short");
    // The copy exists but starts like a zip and breaks off, so its presence alone must not count
    // as success. The start falls back to the package and writes all three levels out again.
    const auto levels = Start();
    EXPECT_EQ(levels->LevelCount(), 3);
    EXPECT_EQ(NameOf(levels->GetLevelXML(3)), "L3");
    EXPECT_EQ(CopyEntries().size(), 3u);
    // And the repaired copy serves the next start.
    EXPECT_EQ(Start()->LevelCount(), 3);
}

TEST_F(LevelsArchiveTest, ACopyLackingAPackagedLevelGainsItAndKeepsItsOwnLevels)
{
    // Version 4 exists only in the copy. If the copy were rebuilt from the package instead of
    // extended, level 1 would drop back to version 0.
    Start()->SetNewLevel(LevelXml(1, 4), 1);
    // The level count rises (a downloaded constants file) and the packaged archive has more levels.
    ZestrelGame::Slots().commonParameters->NumberOfLevels(6);
    WritePackaged({{"Level1.xml", LevelXml(1)}, {"Level2.xml", LevelXml(2)}, {"Level3.xml", LevelXml(3)},
        {"Level6.xml", LevelXml(6)}});
    const auto levels = Start();
    EXPECT_EQ(NameOf(levels->GetLevelXML(6)), "L6");
    EXPECT_EQ(levels->GetLevelVersion(1), 4);
    // Levels 1, 2 and 3 from the copy plus the added 6. Numbers 4 and 5 are in neither archive and
    // simply stay absent.
    EXPECT_EQ(CopyEntries().size(), 4u);
}

// A stored level the game cannot play would fail every start that reaches it: it is taken
// from the packaged archive again, and the copy is mended for the next start.
TEST_F(LevelsArchiveTest, AStoredLevelThatCannotBePlayedIsTakenAgainFromThePackagedArchive)
{
    pugi::xml_document table;
    // SetUp does not read the items table, so the shipped one is read here before the first start.
    ASSERT_TRUE(table.load_file(ZESTREL_SOURCE_DIR "/assets/data/ItemsType.xml"));
    ItemsTypeConvertor::ReadXMLItemsType(table.document_element());
    // Every replacement leaves well-formed XML, so a parser alone would accept these levels. They
    // fail on content: no goal, a start cell of 99, a width of 99, a million moves, or a
    // probability of 0 for the only berry.
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"<Goal><CollectResources><redBerry count=\"1\"/></CollectResources></Goal>", ""},
        {"<startLevelData>1</startLevelData>", "<startLevelData>99</startLevelData>"},
        {"<width>1</width>", "<width>99</width>"},
        {"<moves>5</moves>", "<moves>1000000</moves>"},
        {"<redBerry_Probability>1</redBerry_Probability>", "<redBerry_Probability>0</redBerry_Probability>"},
    };
    for (const auto& damage : damages) {
        std::filesystem::remove_all(storage);
        // Brings back the storage directory and a copy after the removal above, so that the writer
        // below has a place to put its damaged archive.
        Start()->SetNewLevel(LevelXml(2, 7), 2);
        // What a broken download or a damaged disk could leave in the copy.
        engine::ZipWriter writer;
        // The damaged level 1 has version 3 and the packaged one has none. Reading version 0
        // afterwards therefore proves that the level was replaced and not merely let through.
        writer.add("Level1.xml", LevelXml(1, 3, damage));
        writer.add("Level2.xml", LevelXml(2, 7));
        writer.add("Level3.xml", LevelXml(3));
        ASSERT_TRUE(writer.writeFile(StoredCopy().string()));

        const auto levels = Start();
        EXPECT_EQ(NameOf(levels->GetLevelXML(1)), "L1") << damage.first;
        EXPECT_EQ(levels->GetLevelVersion(1), 0) << damage.first << ": the packaged level";
        EXPECT_EQ(levels->GetLevelVersion(2), 7) << damage.first << ": the copy's good levels stay";
        // The file itself is mended, as a reader that knows nothing of this run finds it.
        const auto copy = engine::ZipArchive::openFile(StoredCopy().string());
        // Opens the zip directly instead of through LevelsXMLResources, because a level repaired
        // only in memory would satisfy the checks above and leave the broken file on disk.
        ASSERT_TRUE(copy) << damage.first;
        const auto stored = copy->read("Level1.xml");
        ASSERT_TRUE(stored) << damage.first;
        pugi::xml_document level;
        ASSERT_TRUE(level.load_buffer(stored->data(), stored->size())) << damage.first;
        EXPECT_EQ(LevelFileCheck::Problem(level.document_element()), "") << damage.first;
        EXPECT_FALSE(level.document_element().child("v")) << damage.first << ": the packaged level, version 0";
        const auto mended = Start();
        EXPECT_EQ(mended->GetLevelVersion(1), 0) << damage.first << ": the copy was mended";
        EXPECT_EQ(mended->LevelCount(), 3) << damage.first;
        // A download as broken keeps the level's old file, in the table and in the copy.
        mended->SetNewLevel(LevelXml(2, 9, damage), 2);
        // The offered level is version 9, newer than 7, but has the same damage. Being newer is
        // not enough: the new text must be playable before it takes the old one's place.
        EXPECT_EQ(mended->GetLevelVersion(2), 7) << damage.first;
        EXPECT_EQ(Start()->GetLevelVersion(2), 7) << damage.first;
    }
}

// A packaged level has no other copy: one the game cannot play is left out, said with what
// to do, on the first start and when a broken stored level would be taken from it again;
// the other levels play.
TEST_F(LevelsArchiveTest, APackagedLevelThatCannotBePlayedIsLeftOutAndSaidSo)
{
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file(ZESTREL_SOURCE_DIR "/assets/data/ItemsType.xml"));
    ItemsTypeConvertor::ReadXMLItemsType(table.document_element());
    // Collects warnings for as long as it lives: `previous` installs the new sink and keeps the
    // old one, and the destructor puts the old one back. `lines` is declared first so that it
    // exists before the sink can write to it. The sink holds `this`, so an object of this type
    // must not be moved or copied.
    struct Warnings {
        std::vector<std::string> lines;
        engine::Log::Sink previous = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Warning)
                lines.push_back(line);
        });
        ~Warnings() { engine::Log::setSink(previous); }
        bool Told(int level) const
        {
            // The number is followed by ` of`, so level 2 does not match a line about level 20.
            // rfind with position 0 can match only at the start of the line, which makes it a
            // starts-with test.
            const std::string what = "zestrel: level " + std::to_string(level) + " of the game's levels archive ";
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.rfind(what, 0) == 0 && line.find("Levels.zip is damaged") != std::string::npos &&
                    line.ends_with("; reinstall the game");
            });
        }
    };
    const std::pair<std::string, std::string> unplayable = {"<width>1</width>", "<width>99</width>"};
    // One text parses but has a width outside the allowed range, the other does not parse at all.
    // Both must end the same way, with the level left out and a warning.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"unplayable", LevelXml(2, -1, unplayable)}, {"not well-formed", "<Level><name>cut"}};
    for (const auto& [what, text] : broken) {
        std::filesystem::remove_all(storage);
        WritePackaged({{"Level1.xml", LevelXml(1)}, {"Level2.xml", text}, {"Level3.xml", LevelXml(3)}});
        {
            // Created before Start so that the warning is caught, in a block of its own so that
            // its lines are not mistaken for those of the later start.
            const Warnings warnings;
            const auto first = Start();
            EXPECT_FALSE(first->HasLevel(2)) << what << ", first start";
            EXPECT_TRUE(warnings.Told(2)) << what << ", first start";
            EXPECT_EQ(first->LevelCount(), 2) << what;
        }
        auto entries = CopyEntries();
        std::sort(entries.begin(), entries.end());
        // The unplayable level is not carried into the copy either.
        EXPECT_EQ(entries, std::vector<std::string>({"Level1.xml", "Level3.xml"})) << what;

        // The copy's own level 2 breaks as well: taken again from the packaged archive, it is
        // checked as the copy's own was.
        engine::ZipWriter writer;
        writer.add("Level1.xml", LevelXml(1));
        // Now both sources of level 2 are bad: the copy's version 3 has a width of 99, and the
        // package still holds the broken text. The later start must try the package, reject that
        // too, and still load level 3.
        writer.add("Level2.xml", LevelXml(2, 3, unplayable));
        writer.add("Level3.xml", LevelXml(3));
        ASSERT_TRUE(writer.writeFile(StoredCopy().string()));
        const Warnings warnings;
        const auto later = Start();
        EXPECT_FALSE(later->HasLevel(2)) << what << ", taken again";
        EXPECT_TRUE(warnings.Told(2)) << what << ", taken again";
        EXPECT_EQ(NameOf(later->GetLevelXML(3)), "L3") << what;
    }
}

TEST_F(LevelsArchiveTest, OnlyExactTopLevelNamesUpToTheLevelCountAreRead)
{
    // The count is 5. `level2.xml` fails on its case, `Levels/Level3.xml` on its folder,
    // `Level04.xml` on its leading zero and `Level6.xml` on the count, which leaves 1 and 5. The
    // gap between them does not end the search, unlike in the bonus archive.
    WritePackaged({{"Level1.xml", LevelXml(1)}, {"level2.xml", LevelXml(2)}, {"Levels/Level3.xml", LevelXml(3)},
        {"Level5.xml", LevelXml(5)}, {"Level6.xml", LevelXml(6)}, {"Level04.xml", LevelXml(4)}, {"notes.txt", "x"}});
    const auto levels = Start();
    EXPECT_TRUE(levels->HasLevel(1));
    EXPECT_TRUE(levels->HasLevel(5));
    for (int missing : {2, 3, 4, 6})
        EXPECT_FALSE(levels->HasLevel(missing)) << missing;
    auto entries = CopyEntries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, std::vector<std::string>({"Level1.xml", "Level5.xml"}));
}

TEST_F(LevelsArchiveTest, NewLevelsAreWrittenAtOnceThenAtMostOncePerSecond)
{
    const auto levels = Start();
    // The file is deleted so that its return shows a write. The first new level is written during
    // the call itself; the two after it fall within the same second and are held back.
    std::filesystem::remove(StoredCopy());
    levels->SetNewLevel(LevelXml(1, 1), 1);
    ASSERT_TRUE(std::filesystem::exists(StoredCopy()));
    std::filesystem::remove(StoredCopy());
    levels->SetNewLevel(LevelXml(2, 2), 2);
    levels->SetNewLevel(LevelXml(4, 3), 4);
    zestrel::test::SteppedClock frames(clock);
    // After 0.9 seconds nothing may be written yet. The next step makes 1.1 in total, which passes
    // the one-second limit, so both waiting levels go out together.
    frames.seconds(0.9);
    EXPECT_FALSE(std::filesystem::exists(StoredCopy()));
    frames.seconds(0.2);
    ASSERT_TRUE(std::filesystem::exists(StoredCopy()));
    auto entries = CopyEntries();
    std::sort(entries.begin(), entries.end());
    // Levels 2 and 4 were the waiting ones, yet 1 and 3 are there too: a write stores the whole
    // table, not just the changes. It has to, since the file had been deleted.
    EXPECT_EQ(entries, std::vector<std::string>({"Level1.xml", "Level2.xml", "Level3.xml", "Level4.xml"}));
    // Nothing changed since: no further write.
    const auto written = std::filesystem::last_write_time(StoredCopy());
    frames.seconds(2);
    EXPECT_EQ(std::filesystem::last_write_time(StoredCopy()), written);
    EXPECT_EQ(Start()->GetLevelVersion(4), 3);
}

TEST_F(LevelsArchiveTest, DesignerLevelAndWebVariant)
{
    ZestrelGame::SetIsLevelDesigner(true);
    ZestrelGame::SetLevelDesignerXML(LevelXml(99));
    const auto levels = Start();
    // In designer mode the number asked for does not matter: 42 returns the designer's level, here
    // named L99.
    EXPECT_EQ(NameOf(levels->GetLevelXML(42)), "L99");
    ZestrelGame::SetIsLevelDesigner(false);

    // The object was loaded as mobile and then the setting is switched. The calls fail at once, so
    // they look at the setting when called and not when loading.
    ZestrelGame::SetIsMobile(false);
    EXPECT_EQ(FatalText([&] { levels->SetNewLevel(LevelXml(1), 1); }), Fatal("LevelsXMLResources::SetNewLevel - only for mobile"));
    EXPECT_EQ(FatalText([&] { levels->GetMobLevelsFile(true); }), Fatal("LevelsXMLResources::GetMobLevelsPath - is web"));
    ZestrelGame::SetIsMobile(true);
    EXPECT_EQ(FatalText([&] { levels->GetWebLevelsPath(); }), Fatal("LevelsXMLResources::GetWebLevelsPath - is mobile"));
}

TEST_F(LevelsArchiveTest, MissingPackagedArchiveIsFatal)
{
    std::filesystem::remove(application / "Shared/Audiences/Production/Levels.zip");
    // Start() is not used because it expects a finished load. Storage is still empty here, so
    // there is no copy to fall back on, and the message names the full path of the archive that
    // was not found.
    LevelsXMLResources levels;
    EXPECT_EQ(FatalText([&] { levels.LoadLevels(nullptr); }),
        Fatal("LoadMobLevels - Levels zip file cannot be opened: " + (application / "Shared/Audiences/Production/Levels.zip").string()));
}

TEST_F(LevelsArchiveTest, NewerServerLevelsAreFetchedOverHttpsOnly)
{
    const auto levels = Start();
    levels->SetNewLevel(LevelXml(2, 5), 2);
    const auto controller = std::make_shared<ABLevelController>(levels);
    // nlohmann::json reads a brace list as an object when each item is a pair that begins with a
    // string, and otherwise as an array. The outer `properties` is therefore an array of four
    // objects, and removing one pair of braces would change the shape of the answer.
    const nlohmann::json answer = {{"properties",
        {{{"properties", {{"level_id", "1"}, {"version", "1"}, {"file", "http://levels.invalid/1.xml"}}}},
            {{"properties", {{"level_id", 2}, {"version", 5}, {"file", "levels.invalid/2.xml"}}}},
            {{"properties", {{"level_id", 3}, {"version", "x"}, {"file", "levels.invalid/3.xml"}}}},
            {{"properties", {{"level_id", 4}, {"version", 2}, {"file", "levels.invalid/4.xml"}}}}}}};
    // Level 1 is held at version 0, so the offered 1 is newer, even as a string, and its http
    // address is turned into https. Level 2 is offered at 5, which is already held, and the
    // version of level 3 is no number, so both are skipped. Level 4 is not held at all and is
    // fetched, with https put in front of an address that had no scheme.
    EXPECT_EQ(controller->OnLevelVersions(answer),
        std::vector<std::string>({"https://levels.invalid/1.xml", "https://levels.invalid/4.xml"}));
    EXPECT_TRUE(controller->OnLevelVersions(nlohmann::json::array()).empty());
    std::map<std::string, std::string> asked;
    // The request function passed in only records what it is given and ignores its third argument,
    // so nothing goes over the network. The resource name is put into the same map as the query,
    // which lets the checks below read everything from one place.
    controller->load(
        [&](const std::string& resource, const std::map<std::string, std::string>& query, auto) {
            asked = query;
            asked["resource"] = resource;
        },
        "42");
    EXPECT_EQ(asked["resource"], "level-versions");
    EXPECT_EQ(asked["audience"], "Not available");
    EXPECT_EQ(asked["build_id"], UpdateAssets::RunningVersion());
}

} // namespace
