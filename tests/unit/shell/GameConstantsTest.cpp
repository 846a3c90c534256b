/*
 * Checks the game's numeric settings: constants read from XML by CommonParameters, the resource
 * definition chosen for a screen, the scale factor that belongs to it, and the star and move rules
 * of a level. The same expectations run against XML text written by the test and against the
 * packaged file, so reader and shipped data must agree. MenuParameters::available_locations is
 * static and filled as a side effect of InitFromXML, so it outlives the parameters object that
 * read it.
 */
#include "Common/Constants/ResourceVersion.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "ZestrelGame.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// There are no elements here for the hamster interval, the one-pattern rule or the mixed item
// scores, so the values expected for those come from the code.
const char* PACKAGED_VALUES = R"(<?xml version="1.0" encoding="utf-8"?>
<constants>
  <numberOfLevels>120</numberOfLevels>
  <availableLocations>8</availableLocations>
  <InfectNotInGoalItems>0</InfectNotInGoalItems>
  <ThreeInLinePattern_DefaultScore>500</ThreeInLinePattern_DefaultScore>
  <FourInLinePattern_DefaultScore>750</FourInLinePattern_DefaultScore>
  <FiveInLinePattern_DefaultScore>1000</FiveInLinePattern_DefaultScore>
  <GPattern_DefaultScore>1000</GPattern_DefaultScore>
  <TPattern_DefaultScore>1000</TPattern_DefaultScore>
  <CrossPattern_DefaultScore>2000</CrossPattern_DefaultScore>
  <elementFallSounds>6</elementFallSounds>
  <ItemStartFlySounds>7</ItemStartFlySounds>
  <MixerReachedSounds>4</MixerReachedSounds>
  <ItemVanishSounds>2</ItemVanishSounds>
  <BonusMovesLeftItemAppearSounds>1</BonusMovesLeftItemAppearSounds>
  <BonusMovesLeftSparkleStartSounds>1</BonusMovesLeftSparkleStartSounds>
  <MatchChainSoundsCount>8</MatchChainSoundsCount>
  <WellDoneMessagesAppearSoundsCount>5</WellDoneMessagesAppearSoundsCount>
  <WellDoneMessagesDisappearSoundsCount>5</WellDoneMessagesDisappearSoundsCount>
  <ReshuffleSoundsCount>2</ReshuffleSoundsCount>
</constants>
)";

// Loads the document into fresh parameters and compares them with the packaged values. The caller
// must have parsed the document already and keep it alive, since pugixml nodes are only handles
// into it.
void ExpectPackagedValues(const pugi::xml_document& document)
{
    CommonParameters parameters;
    // The field is static, so without this reset an 8 left by an earlier load could hide a reader
    // that never sets it.
    MenuParameters::available_locations = 0;
    parameters.InitFromXML(document.child("constants"));
    EXPECT_EQ(parameters.NumberOfLevels(), 120);
    EXPECT_EQ(MenuParameters::available_locations, 8);
    EXPECT_EQ(parameters.HamsterMovesInterval(), 0);
    EXPECT_TRUE(parameters.OnlyOnePatternPerMatching());
    // The scores are compared as one list, so a failure prints every value at once. The order of
    // the getters must match the order of the numbers.
    const auto& patterns = *parameters.PatternsDefaultScoreConstantsInstance();
    EXPECT_EQ(std::vector<int>({patterns.ThreeInLinePattern_DefaultScore(), patterns.FourInLinePattern_DefaultScore(),
                  patterns.FiveInLinePattern_DefaultScore(), patterns.GPattern_DefaultScore(),
                  patterns.TPattern_DefaultScore(), patterns.CrossPattern_DefaultScore()}),
        std::vector<int>({500, 750, 1000, 1000, 1000, 2000}));
    const auto& sounds = *parameters.SoundsCountConstantsInstance();
    EXPECT_EQ(std::vector<int>({sounds.ElementFallSoundsCount(), sounds.ItemStartFlySoundsCount(),
                  sounds.MixerReachedSoundsCount(), sounds.ItemVanishSoundsCount(),
                  sounds.BonusMovesLeftItemAppearSoundsCount(), sounds.BonusMovesLeftSparkleStartSoundsCount(),
                  sounds.MatchChainSoundsCount(), sounds.WellDoneMessagesAppearSoundsCount(),
                  sounds.WellDoneMessagesDisappearSoundsCount(), sounds.ReshuffleSoundsCount()}),
        std::vector<int>({6, 7, 4, 2, 1, 1, 8, 5, 5, 2}));
    EXPECT_EQ(parameters.MixeItemsScoreInstance()->ScoreForEachSmallMixedItem(), 50);
    EXPECT_EQ(parameters.MixeItemsScoreInstance()->ScoreForEachBigMixedItem(), 1000);
}

TEST(GameConstantsTest, FileWrittenByTheTestGivesThePackagedValues)
{
    const std::filesystem::path dir = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "shell";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "GameConstants.xml";
    // The temporary stream is flushed and closed at the end of this statement, before the parser
    // opens the file.
    std::ofstream(file) << PACKAGED_VALUES;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file.c_str()));
    ExpectPackagedValues(document);
}

TEST(GameConstantsTest, PackagedFileGivesItsValues)
{
    const std::filesystem::path file =
        std::filesystem::path(ZESTREL_ASSET_DIR) / "Shared/Audiences/Production/GameConstants.xml";
    // The asset pipeline runs before the tests; a missing file is its fault, not a reason to skip.
    ASSERT_TRUE(std::filesystem::exists(file)) << "no packaged " << file;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file.c_str()));
    ExpectPackagedValues(document);
}

TEST(GameConstantsTest, EachElementReadsAsATruncatedWholeNumber)
{
    struct Case {
        std::string element;
        int expected;
    };
    // Fractions are cut toward zero, so -3.7 gives -3 and not -4. Surrounding spaces are accepted,
    // but "12abc" gives 0 and not 12, because the whole text has to be a number. Element names are
    // case-sensitive, and a missing or empty element reads as 0. 4294967297 is 2^32 + 1 and wraps
    // to 1 in 32 bits.
    const std::vector<Case> cases = {
        {"<numberOfLevels>2.9</numberOfLevels>", 2},
        {"<numberOfLevels>-3</numberOfLevels>", -3},
        {"<numberOfLevels>-3.7</numberOfLevels>", -3},
        {"<numberOfLevels> 45 </numberOfLevels>", 45},
        {"<numberOfLevels>abc</numberOfLevels>", 0},
        {"<numberOfLevels>12abc</numberOfLevels>", 0},
        {"<numberOfLevels></numberOfLevels>", 0},
        {"<numberOfLevels/>", 0},
        {"<NumberOfLevels>7</NumberOfLevels>", 0},
        {"", 0},
        {"<numberOfLevels>4294967297</numberOfLevels>", 1},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        // The extra element keeps a value in the document even when the wanted element is absent;
        // its 5 must not turn up in the result.
        ASSERT_TRUE(document.load_string(("<constants>" + c.element + "<extra>5</extra></constants>").c_str()));
        CommonParameters parameters;
        parameters.InitFromXML(document.child("constants"));
        EXPECT_EQ(parameters.NumberOfLevels(), c.expected) << c.element;
    }
}

TEST(GameConstantsTest, BonusItemScoresIgnoreTheFile)
{
    pugi::xml_document document;
    // The file offers 7 and 9 under the names of these scores, and the built-in 50 and 1000 must
    // still win.
    ASSERT_TRUE(document.load_string(
        "<constants><ScoreForEachSmallMixedItem>7</ScoreForEachSmallMixedItem><ScoreForEachBigMixedItem>9</ScoreForEachBigMixedItem></constants>"));
    CommonParameters parameters;
    parameters.InitFromXML(document.child("constants"));
    EXPECT_EQ(parameters.MixeItemsScoreInstance()->ScoreForEachSmallMixedItem(), 50);
    EXPECT_EQ(parameters.MixeItemsScoreInstance()->ScoreForEachBigMixedItem(), 1000);
}

TEST(ResourcesParametersTest, ScaleFactorPerDefinition)
{
    // The web factors are not whole numbers: 2.03125 is 650 / 320, and the retina one is exactly
    // twice that.
    const std::vector<std::pair<int, double>> cases = {{ResourceVersion::LOW, 1}, {ResourceVersion::SIMPLE, 2},
        {ResourceVersion::HIGH, 3}, {ResourceVersion::WEB, 2.03125}, {ResourceVersion::WEB_RETINA, 4.0625}};
    ResourcesParameters parameters;
    for (const auto& [version, factor] : cases) {
        parameters.SetResourceVersion(version);
        EXPECT_DOUBLE_EQ(parameters.ResourceScaleFactor(), factor) << version;
    }
    // The setter accepts a version that matches no definition; the error comes only when the scale
    // factor is asked for. That is why the set call stands outside the try block.
    for (int bad : {-1, 5}) {
        parameters.SetResourceVersion(bad);
        try {
            parameters.ResourceScaleFactor();
            // Reached only if nothing was thrown. It records a failure and lets the loop go on to
            // the next value.
            ADD_FAILURE() << "no error for " << bad;
        } catch (const std::exception& error) {
            // A substring search, so the message may carry more text, but it has to include the
            // rejected number.
            EXPECT_NE(std::string(error.what()).find("ResourcesParameters::GetScaleFactor - Invalid definition: " + std::to_string(bad)),
                std::string::npos);
        }
    }
}

TEST(ResourcesParametersTest, DefinitionAndCellSizeFollowTheScreen)
{
    struct Case {
        bool mobile;
        double width, height, contentScale;
        int version;
        double cellSize;
    };
    // About 31.51, the inverse of the web scale factor applied to 64: 31.51 * 2.03125 = 64.
    const double webCell = 64.0 * 320 / 650;
    // On mobile the shorter side decides: below 480 is LOW, from 480 SIMPLE, from 800 HIGH. So
    // 1280x799 is still SIMPLE despite its width, and 479.9 is not rounded up. On the web the
    // content scale decides, and 1.5 itself still belongs to WEB.
    const std::vector<Case> cases = {
        {true, 320, 479, 1, ResourceVersion::LOW, 40},
        {true, 479.9, 1000, 1, ResourceVersion::LOW, 40},
        {true, 480, 800, 1, ResourceVersion::SIMPLE, 40},
        {true, 1280, 799, 1, ResourceVersion::SIMPLE, 40},
        {true, 800, 1280, 1, ResourceVersion::HIGH, 40},
        {true, 2048, 1536, 1, ResourceVersion::HIGH, 40},
        {false, 760, 650, 1, ResourceVersion::WEB, webCell},
        {false, 760, 650, 1.5, ResourceVersion::WEB, webCell},
        {false, 760, 650, 1.51, ResourceVersion::WEB_RETINA, webCell},
        {false, 760, 650, 2, ResourceVersion::WEB_RETINA, webCell},
    };
    for (const Case& c : cases) {
        const auto definition = ZestrelGame::DefinitionFor(c.mobile, c.width, c.height, c.contentScale);
        EXPECT_EQ(definition.version, c.version) << c.width << "x" << c.height << " @" << c.contentScale;
        EXPECT_NEAR(definition.cellSize, c.cellSize, 1e-9);
    }
}

TEST(GamePlayParametersTest, StarsEarnedByThreshold)
{
    // Reaching a threshold exactly earns its star: 999 gives none and 1000 gives one. The score is
    // not rounded, so 1999.5 stays at one star, and scores far past the last threshold stay at
    // three.
    const std::vector<std::pair<double, int>> cases = {{0, 0}, {999, 0}, {1000, 1}, {1999.5, 1}, {2000, 2}, {2999, 2},
        {3000, 3}, {10000, 3}};
    for (const auto& [score, stars] : cases)
        EXPECT_EQ(GamePlayParameters::StarsFor(score, 1000, 2000, 3000), stars) << score;
}

TEST(GamePlayParametersTest, MakeMoveHasNoLowerBound)
{
    GamePlayParameters parameters;
    // With an argument MovesLeft sets the count, without one it reads it. Two moves from 1 go
    // through 0 to -1.
    parameters.MovesLeft(1);
    parameters.MakeMove();
    parameters.MakeMove();
    EXPECT_EQ(parameters.MovesLeft(), -1);
}

} // namespace
