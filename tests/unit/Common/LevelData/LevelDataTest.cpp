/*
 * Checks how level XML turns into level data, from the lowest layer up: number grids and lenient
 * number parsing are tried alone, then whole levels are read through ReadLevel. Some level tests
 * take the text that LevelXml builds for a given size and slip extra elements into it, others
 * spell out the entire XML. A refused level is recognised by its message, which FatalText hands
 * back as a string to compare. The whole-level tests share the LevelFile fixture, which loads the
 * shipped items table before each of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Common/LevelData/LevelData.h"
#include "Common/LevelData/LevelGrid.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Units/Direction.h"
#include "unit/Common/FatalText.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;
using LevelTestSupport::LevelXml;
using LevelTestSupport::ReadLevel;

namespace {

// Reads the text into a fresh grid and flattens it row by row, so the cell at x, y lands at index
// y * width + x. The result has width * height entries however many numbers the text holds, which
// lets the cases show both padding and cutting off.
std::vector<int> Numbers(const char* text, int width, int height)
{
    LevelGrid grid;
    grid.ReadText(text, width, height);
    std::vector<int> cells;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) cells.push_back(grid.Cell(x, y));
    }
    return cells;
}

std::string ReadError(const std::string& xml)
{
    return FatalText([&] { ReadLevel(xml); });
}

}  // namespace

// Each text fills a 2 by 2 grid, so four cells are compared. The minus sign and the decimal point
// only separate: `-5` gives 5, and `1.5` gives 1 and 5. A run of separators leaves no empty cell,
// so `01,,,;;a7` gives 1, 7 and then zeros. Numbers past the fourth are dropped, and one too large
// for an int stops at 2147483647.
TEST(LevelGrid, NumbersAreDigitRunsAndEverythingElseSeparates)
{
    struct Case {
        const char* text;
        std::vector<int> cells;
    };
    for (const Case& c : std::vector<Case>{
             {"1, 2,\n\t3", {1, 2, 3, 0}},
             {"-5", {5, 0, 0, 0}},
             {"1.5", {1, 5, 0, 0}},
             {"01,,,;;a7", {1, 7, 0, 0}},
             {"", {0, 0, 0, 0}},
             {"1,2,3,4,5,6,7", {1, 2, 3, 4}},
             {"99999999999999999999", {2147483647, 0, 0, 0}},
         }) {
        EXPECT_EQ(Numbers(c.text, 2, 2), c.cells) << c.text;
    }
}

// Unlike the grid, this parser takes the text as one number: blanks around it are allowed, but
// `12abc` gives 0, not 12. Fractions are cut toward zero, so -3.9 becomes -3 and not -4. ToNumber
// reports text that is no number as NaN, while ToInt turns the same kind of text into 0.
TEST(LevelValues, LenientNumbers)
{
    EXPECT_EQ(XmlValues::ToInt("a"), 0);
    EXPECT_EQ(XmlValues::ToInt(""), 0);
    EXPECT_EQ(XmlValues::ToInt(" 12 "), 12);
    EXPECT_EQ(XmlValues::ToInt("3.9"), 3);
    EXPECT_EQ(XmlValues::ToInt("-3.9"), -3);
    EXPECT_EQ(XmlValues::ToInt("12abc"), 0);
    // The expected value comes from NumberToInt and not from a literal, so this holds the text
    // route and the double route to the same answer for a number no int can store.
    EXPECT_EQ(XmlValues::ToInt("1e20"), XmlValues::NumberToInt(1e20));
    EXPECT_EQ(XmlValues::ToInt(nullptr), 0);
    EXPECT_TRUE(std::isnan(XmlValues::ToNumber("x")));
    EXPECT_EQ(XmlValues::NumberToString(2), "2");
    EXPECT_EQ(XmlValues::NumberToString(1.5), "1.5");
    EXPECT_EQ(XmlValues::NumberToString(NAN), "NaN");
}

// Only decimal text is a number, and every number outside the int range is held at its
// edge, as the grid numbers are.
TEST(LevelValues, DecimalOnlyAndSaturating)
{
    struct Case {
        const char* text;
        int value;
    };
    // Hexadecimal, `inf` and `nan` are forms that strtod would accept, so the zeros here would
    // change if parsing were handed to it unfiltered. An exponent needs digits: `2e2` is 200 but
    // `1e` is 0. The lowest int is written as -2147483647 - 1 because the literal 2147483648 does
    // not fit an int before the minus is applied.
    for (const Case& c : std::vector<Case>{
             {"0x5", 0}, {"0X1F", 0}, {"inf", 0}, {"-Infinity", 0}, {"nan", 0}, {"+7", 7}, {".5", 0}, {"5.", 5},
             {"2e2", 200}, {"1e", 0}, {"2147483653", 2147483647}, {"-2147483653", -2147483647 - 1}, {"1e300", 2147483647},
         }) {
        EXPECT_EQ(XmlValues::ToInt(c.text), c.value) << c.text;
    }
}

class LevelFile : public ::testing::Test {
protected:
    // GoogleTest calls this before each TEST_F, so a level test finds the table loaded even when
    // it is run by itself.
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }
};

TEST_F(LevelFile, MovesAndSizesAreReadAsDecimalNumbers)
{
    // Swaps the moves element of the standard level for another value. It relies on LevelXml
    // writing exactly `<moves>20</moves>`; if that text changed, find would return npos and
    // replace would throw std::out_of_range.
    const auto withMoves = [](const std::string& moves) {
        std::string xml = LevelTestSupport::LevelXml(3, 3, "");
        const std::string standard = "<moves>20</moves>";
        return LevelTestSupport::ReadLevel(xml.replace(xml.find(standard), standard.size(), "<moves>" + moves + "</moves>"));
    };
    EXPECT_EQ(withMoves("0x5")->Moves(), 0);
    EXPECT_EQ(withMoves("2147483653")->Moves(), 2147483647);
    std::string hexWidth = LevelTestSupport::LevelXml(3, 3, "");
    // The 8 is the length of `<width>3`, so the closing tag stays and the element becomes
    // `<width>0x5</width>`. Hexadecimal reads as 0, which lies below the allowed 1 to 8, so the
    // level is refused instead of becoming five cells wide.
    hexWidth.replace(hexWidth.find("<width>3"), 8, "<width>0x5");
    // unittest::FatalText is compared with the whole logged line, including the `[Error]` prefix
    // and the `;l=0` tail. The FatalText imported at the top of the file is compared with the bare
    // message, so the two cannot be exchanged.
    EXPECT_EQ(unittest::FatalText([&] { LevelTestSupport::ReadLevel(hexWidth); }),
              "[Error] LevelData::InitFromXML - wrong width of level 1: 0 (must be 1 to 8);l=0");
}

// The level number is the 12 passed to ReadLevel, not the 7 in `<v>`. ItemsCount is the cell
// count, 3 * 2 = 6.
TEST_F(LevelFile, ReadsEveryElementOfAFullFile)
{
    auto level = ReadLevel(
        "<Level><v>7</v><width>3</width><height>2</height><moves>25</moves><maxLevelScore>9000</maxLevelScore>"
        "<threeStarsScore>5000</threeStarsScore><twoStarsScore>3000</twoStarsScore><oneStarScore>1000</oneStarScore>"
        "<tutorial>basicMechanics</tutorial><startLevelData>1,2,3,\n\t4,5,40</startLevelData>"
        "<spawnCells>1,0,01,2,1,1</spawnCells><grass>0,1</grass>"
        "<redBerry_Probability>1</redBerry_Probability><Goal><CollectGingers><count value=\"4\"/></CollectGingers></Goal>"
        "<hamsterCaves>0,1</hamsterCaves><blueHamsterEnabled>3</blueHamsterEnabled></Level>",
        12);
    EXPECT_EQ(level->LevelNumber(), 12);
    EXPECT_EQ(level->LevelWidth(), 3);
    EXPECT_EQ(level->LevelHeight(), 2);
    EXPECT_EQ(level->ItemsCount(), 6);
    EXPECT_EQ(level->Moves(), 25);
    EXPECT_EQ(level->MaxLevelScore(), 9000);
    EXPECT_EQ(level->ThreeStarScore(), 5000);
    EXPECT_EQ(level->TwoStarScore(), 3000);
    EXPECT_EQ(level->OneStarScore(), 1000);
    EXPECT_EQ(level->TutorialID(), "basicMechanics");
    const auto& start = *level->StartLevelDataInstance();
    EXPECT_EQ(start.GetStartLevelDataCell(0, 0), 1);
    // Cells are numbered row by row: column 2 of row 1 is index 1 * 3 + 2 = 5, the sixth number,
    // 40. The line break and tab in the text do not shift anything. The coordinates outside the
    // grid tried below read as 0 and are not fatal.
    EXPECT_EQ(start.GetStartLevelDataCell(2, 1), 40);
    EXPECT_EQ(start.GetStartLevelDataCell(-1, 0), 0);
    EXPECT_EQ(start.GetStartLevelDataCell(3, 0), 0);
    EXPECT_EQ(start.GetStartLevelDataCell(0, 2), 0);
    const auto spawn = level->SpawnCellsInstance();
    ASSERT_TRUE(spawn);
    // Only a cell holding exactly 1 can spawn. The text `01` counts because it is parsed to the
    // number 1, while 2 does not count although it is not zero.
    EXPECT_TRUE(spawn->IsCellSpawnable(0, 0));
    EXPECT_FALSE(spawn->IsCellSpawnable(1, 0));
    EXPECT_TRUE(spawn->IsCellSpawnable(2, 0));   // 01
    EXPECT_FALSE(spawn->IsCellSpawnable(0, 1));  // 2
    EXPECT_FALSE(spawn->IsCellSpawnable(-1, 0));
    EXPECT_FALSE(spawn->IsCellSpawnable(3, 0));
    const auto grass = level->GrassCellsInstance();
    ASSERT_TRUE(grass);
    // The grass text has two numbers for six cells. The cells without a number are filled with 0,
    // so they are not grass.
    EXPECT_TRUE(grass->IsGrassCell(1, 0));
    EXPECT_FALSE(grass->IsGrassCell(2, 1));  // past the last number
    EXPECT_EQ(level->GoalsDataInstance()->GetCollectGingersGoals()->ToCollect(), 4);
    // The Goal element names only gingers, yet a score goal exists as well, and its target matches
    // oneStarScore.
    EXPECT_EQ(level->GoalsDataInstance()->GetGainScoreGoal()->ToCollect(), 1000);
    const auto& hamsters = *level->AllHamstersPropertiesInstance();
    EXPECT_FALSE(hamsters.IsColumnACave(0));
    EXPECT_TRUE(hamsters.IsColumnACave(1));
    // `blueHamsterEnabled` holds 3 and not 1, and type 26 still reads as enabled, so the flag is
    // not limited to the value 1.
    EXPECT_TRUE(hamsters.IsHamsterEnabled(26));
    EXPECT_FALSE(hamsters.IsHamsterEnabled(23));
}

// The Goal element cannot be dropped from this minimal text, since a level without a goal is
// refused. Missing spawn and grass elements give null instances, while missing start data gives a
// grid full of zeros, so callers must test the first two before use.
TEST_F(LevelFile, DefaultsOfAMinimalFile)
{
    auto level = ReadLevel("<Level><v>a</v><width>4</width><height>5</height><Goal><CollectGingers/></Goal></Level>");
    EXPECT_EQ(level->Moves(), 0);
    EXPECT_EQ(level->OneStarScore(), 0);
    EXPECT_EQ(level->TutorialID(), "");
    EXPECT_FALSE(level->SpawnCellsInstance());
    EXPECT_FALSE(level->GrassCellsInstance());
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(level->StartLevelDataInstance()->GetStartLevelDataCell(x, y), 0);
    }
    EXPECT_DOUBLE_EQ(level->ItemsProbabilityInstance()->MaxProbabilityOnRuler(), 0);
    EXPECT_EQ(level->AllWallsPropertiesInstance()->Count(), 0);
    EXPECT_DOUBLE_EQ(level->AllGingersPropertiesInstance()->Probability(), 0);
    EXPECT_EQ(level->AllGingersPropertiesInstance()->GetGingersCount(), 0);
    // The level is 4 columns wide, but all eight cave flags can be asked for, because their number
    // does not follow the level's width.
    for (int column = 0; column < 8; ++column) EXPECT_FALSE(level->AllHamstersPropertiesInstance()->IsColumnACave(column));
    for (int type = 0; type <= 39; ++type) EXPECT_FALSE(level->AllHamstersPropertiesInstance()->IsHamsterEnabled(type));
    EXPECT_EQ(level->AllMatchesConfigInstance()->GetShapeConfig(ShapeType::CROSS).Priority(), 6);
    EXPECT_EQ(level->AllMatchesConfigInstance()->GetShapeConfig(ShapeType::THREE_H_LINE).Priority(), 1);
}

// An empty element differs from an absent one: the instance exists here and its cells are 0, where
// the minimal file above gets null. Code that tests the pointer therefore sees two different
// states.
TEST_F(LevelFile, EmptySpawnElementMakesAGridWithoutSpawnCells)
{
    auto level = ReadLevel(LevelXml(2, 2, "<spawnCells/>"));
    ASSERT_TRUE(level->SpawnCellsInstance());
    EXPECT_FALSE(level->SpawnCellsInstance()->IsCellSpawnable(0, 0));
}

TEST_F(LevelFile, ShapePrioritiesAreBuiltIn)
{
    auto level = ReadLevel(LevelXml(2, 2, ""));
    const auto& config = *level->AllMatchesConfigInstance();
    // Indexed by the shape type's numeric value. The table has 17 entries, so a shape type above
    // 16 needs a new entry here, or the loop would read past the end.
    const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6};
    for (int type = ShapeType::FIRST_SHAPE_TYPE; type <= ShapeType::LAST_SHAPE_TYPE; ++type) {
        EXPECT_EQ(config.GetShapeConfig(type).Priority(), expected[type]) << type;
    }
}

TEST_F(LevelFile, HamsterCaves)
{
    // Returns the eight column flags as a string of 0 and 1, leftmost column first, so that one
    // comparison covers them all.
    auto caves = [](const std::string& text) {
        auto level = ReadLevel(LevelXml(5, 5, "<hamsterCaves>" + text + "</hamsterCaves>"));
        std::string flags;
        for (int column = 0; column < 8; ++column) flags += level->AllHamstersPropertiesInstance()->IsColumnACave(column) ? '1' : '0';
        return flags;
    };
    EXPECT_EQ(caves("0,1"), "01000000");
    EXPECT_EQ(caves("1, 1"), "11000000");
    // Caves are split at commas, and empty pieces keep their place, unlike in a grid. Piece 0 is
    // no number, piece 1 is empty and piece 2 is 3, so only column 2 is a cave; LevelGrid would
    // have put the 3 into its first cell.
    EXPECT_EQ(caves("x,,3"), "00100000");
    EXPECT_EQ(caves("0,0,0,0,0,0,0,1,1,1"), "00000001");  // pieces past the eighth have no column
    auto level = ReadLevel(LevelXml(5, 5, "<hamsterCaves>0,0,0,0,0,0,0,1</hamsterCaves>"));
    // Column 7 is valid although this level is 5 wide. The limit is the fixed range 0 to 7, and
    // asking outside it is fatal instead of answering false.
    EXPECT_TRUE(level->AllHamstersPropertiesInstance()->IsColumnACave(7));
    EXPECT_EQ(FatalText([&] { level->AllHamstersPropertiesInstance()->IsColumnACave(8); }), "AllHamstersProperties::IsColumnACave - wrong column");
    EXPECT_EQ(FatalText([&] { level->AllHamstersPropertiesInstance()->IsColumnACave(-1); }), "AllHamstersProperties::IsColumnACave - wrong column");
}

TEST_F(LevelFile, CellListsAndTheirLookups)
{
    auto level = ReadLevel(LevelXml(8, 8,
                                    "<WallProperties><Wall x=\"1\" y=\"2\" layers=\"2\"/><Wall x=\"1\" y=\"2\" layers=\"3\"/>"
                                    "<Other x=\"20\" y=\"20\" layers=\"1\"/></WallProperties>"
                                    "<FireProperties><Fire x=\"0\" y=\"0\" layers=\"3\" counter=\"2\"/></FireProperties>"
                                    "<MoleProperties><Mole x=\"3\" y=\"4\" counter=\"2\"/></MoleProperties>"
                                    "<FoxProperties><Fox x=\"5\" y=\"5\" counter=\"1\" direction=\"-3\"/><Fox x=\"6\" y=\"6\" counter=\"4\" "
                                    "direction=\"7\"/></FoxProperties>"
                                    "<GingersProperties probability=\"0.25\"><Ginger x=\"2\" y=\"3\"/><Ginger x=\"4\" y=\"1\"/></GingersProperties>"));
    const auto& walls = *level->AllWallsPropertiesInstance();
    // Every child of WallProperties counts as a wall, whatever its element name, and x and y are
    // not held to the level's size: the `Other` at 20, 20 is the third.
    EXPECT_EQ(walls.Count(), 3);
    ASSERT_TRUE(walls.GetWallPropertiesByLevelCoords(1, 2));
    // Two walls share the cell 1, 2. The lookup returns the one written first, so the answer is 2
    // layers and not 3.
    EXPECT_EQ(walls.GetWallPropertiesByLevelCoords(1, 2)->Layers(), 2);
    EXPECT_FALSE(walls.GetWallPropertiesByLevelCoords(0, 0));
    const auto fire = level->AllFiresPropertiesInstance()->GetFirePropertiesByLevelCoords(0, 0);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->Layers(), 3);
    EXPECT_EQ(fire->Counter(), 2);
    EXPECT_FALSE(level->AllFiresPropertiesInstance()->GetFirePropertiesByLevelCoords(1, 1));
    EXPECT_EQ(level->AllMolesPropertiesInstance()->GetMolePropertiesByLevelCoords(3, 4)->Counter(), 2);
    // Lookups differ when nothing is on the cell: walls, fires and gingers return null, moles and
    // foxes are fatal. Callers may probe the first group but must know that a mole or fox is
    // there.
    EXPECT_EQ(FatalText([&] { level->AllMolesPropertiesInstance()->GetMolePropertiesByLevelCoords(0, 0); }),
              "AllMolesProperties::GetMolePropertiesByLevelCoords - Mole not exist on (0,0)");
    // The sign of the attribute picks the side here: -3 turns left and 7 turns right, so values
    // other than 1 and -1 are accepted.
    EXPECT_EQ(level->AllFoxesPropertiesInstance()->GetFoxPropertiesByLevelCoords(5, 5)->RotateDirection(), Direction::LEFT);
    EXPECT_EQ(level->AllFoxesPropertiesInstance()->GetFoxPropertiesByLevelCoords(6, 6)->RotateDirection(), Direction::RIGHT);
    EXPECT_EQ(level->AllFoxesPropertiesInstance()->GetFoxPropertiesByLevelCoords(6, 6)->Counter(), 4);
    EXPECT_EQ(FatalText([&] { level->AllFoxesPropertiesInstance()->GetFoxPropertiesByLevelCoords(1, 7); }),
              "AllFoxesProperties::GetFoxPropertiesByLevelCoords - Fox not exist on (1,7)");
    const auto& gingers = *level->AllGingersPropertiesInstance();
    EXPECT_DOUBLE_EQ(gingers.Probability(), 0.25);
    ASSERT_EQ(gingers.GetGingersCount(), 2);
    // The index follows the order in the file, so index 1 is the ginger at x 4. The valid range is
    // 0 to GetGingersCount() - 1.
    EXPECT_EQ(gingers.GetGingerProperties(1)->LevelX(), 4);
    EXPECT_TRUE(gingers.GetGingerPropertiesByLevelCoords(2, 3));
    EXPECT_FALSE(gingers.GetGingerPropertiesByLevelCoords(3, 2));
    EXPECT_EQ(FatalText([&] { gingers.GetGingerProperties(2); }), "AllGingersProperties::GetGingerProperties - wrong index: 2, level: 0");
    EXPECT_EQ(FatalText([&] { gingers.GetGingerProperties(-1); }), "AllGingersProperties::GetGingerProperties - wrong index: -1, level: 0");
}

TEST_F(LevelFile, GingerProbabilityWithoutAttributeMeansNever)
{
    auto withoutAttribute = ReadLevel(LevelXml(4, 4, "<GingersProperties><Ginger x=\"1\" y=\"1\"/></GingersProperties>"));
    // Without the attribute the probability is NaN, whereas a level with no GingersProperties at
    // all reads 0. NaN is unequal even to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(withoutAttribute->AllGingersPropertiesInstance()->Probability()));
    EXPECT_EQ(withoutAttribute->AllGingersPropertiesInstance()->GetGingersCount(), 1);
    auto childless = ReadLevel(LevelXml(4, 4, "<GingersProperties probability=\"0.5\"/>"));
    EXPECT_DOUBLE_EQ(childless->AllGingersPropertiesInstance()->Probability(), 0.5);
    EXPECT_EQ(childless->AllGingersPropertiesInstance()->GetGingersCount(), 0);
}

// Each text is meant to break one rule, so its message shows which check stopped the reading. A
// missing attribute or element reads as 0 and fails the same range check as a written 0: the wall
// without layers reports 0, and so does the level without a height.
TEST_F(LevelFile, RefusedFilesAndTheirTexts)
{
    struct Case {
        std::string xml;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"<Level><width>8</width><height>8</height></Level>", "GoalsData::InitFromXML - goals count must be one and only one: 0"},
        {LevelXml(8, 8, "<FoxProperties><Fox x=\"1\" y=\"1\" counter=\"2\"/></FoxProperties>"), "Wrong fox direction"},
        {LevelXml(8, 8, "<WallProperties><Wall x=\"1\" y=\"1\" layers=\"4\"/></WallProperties>"), "WallProperties::Init - Wrong layers count: 4"},
        {LevelXml(8, 8, "<WallProperties><Wall x=\"1\" y=\"1\"/></WallProperties>"), "WallProperties::Init - Wrong layers count: 0"},
        {LevelXml(8, 8, "<FireProperties><Fire layers=\"0\" counter=\"1\"/></FireProperties>"), "FireProperties::Init - Wrong layer count: 0"},
        {LevelXml(8, 8, "<FireProperties><Fire layers=\"2\" counter=\"0\"/></FireProperties>"), "FireProperties::Init - Wrong counter count: 0"},
        {LevelXml(8, 8, "<MoleProperties><Mole x=\"1\" y=\"1\" counter=\"0\"/></MoleProperties>"), "MoleProperties::Init - Wrong counter count: 0"},
        {LevelXml(8, 8, "<FoxProperties><Fox x=\"1\" y=\"1\" counter=\"-2\" direction=\"1\"/></FoxProperties>"),
         "FoxProperties::Init - Wrong counter count: -2"},
        {LevelXml(0, 8, ""), "LevelData::InitFromXML - wrong width of level 1: 0 (must be 1 to 8)"},
        {LevelXml(9, 8, ""), "LevelData::InitFromXML - wrong width of level 1: 9 (must be 1 to 8)"},
        {LevelXml(4, -1, ""), "LevelData::InitFromXML - wrong height of level 1: -1 (must be 1 to 8)"},
        {"<Level><width>5</width><Goal><CollectGingers/></Goal></Level>", "LevelData::InitFromXML - wrong height of level 1: 0 (must be 1 to 8)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.xml), c.text) << c.xml;
}

// Mole entries come before foxes, walls, fires: the first failing list ends the reading.
TEST_F(LevelFile, FirstFailingListInReadingOrderWins)
{
    // The wall is written first and is broken too, but the fox message wins: the reading order is
    // fixed in the reader and does not follow the file. Moving a list in the reader would change
    // which message a level with several errors gives.
    EXPECT_EQ(ReadError(LevelXml(8, 8,
                                 "<WallProperties><Wall layers=\"9\"/></WallProperties>"
                                 "<FoxProperties><Fox counter=\"1\"/></FoxProperties>")),
              "Wrong fox direction");
    EXPECT_EQ(ReadError(LevelXml(8, 8,
                                 "<FireProperties><Fire layers=\"9\" counter=\"1\"/></FireProperties>"
                                 "<WallProperties><Wall layers=\"9\"/></WallProperties>")),
              "WallProperties::Init - Wrong layers count: 9");
}

TEST_F(LevelFile, TwoReadingsAreIndependent)
{
    // The extra moves element is a second one beside the standard 20. The test expects 20, so the
    // earlier element wins and the later 9 is ignored.
    const std::string xml = LevelXml(3, 3, "<startLevelData>1,2,3,4,5,6,1,2,3</startLevelData><moves>9</moves>");
    auto first = ReadLevel(xml);
    auto second = ReadLevel(xml);
    first->Delete();
    EXPECT_EQ(second->Moves(), 20);
    EXPECT_EQ(second->StartLevelDataInstance()->GetStartLevelDataCell(2, 2), 3);
    // Delete drops the first level's own start data, leaving null, while the second level, read
    // from the same text, still has its last cell: index 2 * 3 + 2 = 8, the value 3.
    EXPECT_FALSE(first->StartLevelDataInstance());
}
