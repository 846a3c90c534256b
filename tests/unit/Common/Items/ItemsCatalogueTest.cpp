/*
 * Checks the conversion of level-file ids into item codes and the weighted random draw of items.
 * The conversion table is shared static state filled from XML, so the fixture reloads the shipped
 * one around each test. ItemsProbability lays its weights end to end on a ruler, and a random
 * number scaled to the ruler's length picks the stretch it falls in. ScriptedRandom fixes those
 * numbers, which makes the outcomes exact. Random ids join both halves: the converter resolves
 * them with the weights it is given.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "Common/Items/Item.h"
#include "Common/Items/ItemsOutsideName.h"
#include "Common/Items/ItemsProbability.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "unit/Common/ScriptedRandom.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;

namespace {

class ItemsCatalogue : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }
    // Reloading afterwards matters because TableReadingRules replaces the shared table, and tests
    // that run later would otherwise see its few entries.
    void TearDown() override { LevelTestSupport::LoadShippedItemsTable(); }

    // Position decides the meaning of a weight. As the draws below show, slots 0 to 2 belong to
    // berry codes 1 to 3, slot 6 to honeycomb and slot 7 to beehive.
    static ItemsProbability Weights(std::array<double, 8> weights)
    {
        ItemsProbability probability;
        probability.InitFromWeights(weights);
        return probability;
    }
};

}  // namespace

TEST_F(ItemsCatalogue, OutsideNames)
{
    // Names exist for codes 1 to 39; anything outside that range gives a null pointer, which
    // callers have to check before using the name.
    EXPECT_EQ(ItemsOutsideName::ItemOutsideName(0), nullptr);
    EXPECT_EQ(ItemsOutsideName::ItemOutsideName(40), nullptr);
    EXPECT_EQ(ItemsOutsideName::ItemOutsideName(-1), nullptr);
    EXPECT_STREQ(ItemsOutsideName::ItemOutsideName(22), "hamster");
    EXPECT_STREQ(ItemsOutsideName::ItemOutsideName(13), "redBerryWeeds");
    EXPECT_STREQ(ItemsOutsideName::ItemOutsideName(31), "fallDownPriorityRetainer");
    EXPECT_STREQ(ItemsOutsideName::ItemOutsideName(39), "randomBerryWeeds");
    for (int code = 1; code <= 39; ++code) EXPECT_NE(ItemsOutsideName::ItemOutsideName(code), nullptr) << code;
}

// The shipped file holds exactly the 32 ids of the catalogue, fire's included.
TEST_F(ItemsCatalogue, ShippedTableMapsEveryShippedId)
{
    // Keys are ids from the file and values are item codes; the two numberings differ, as in 11 to
    // 13 or 70 to 35.
    const std::map<int, int> shipped = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {11, 13}, {12, 14}, {13, 15}, {14, 16},
                                        {15, 17}, {16, 18}, {30, 19}, {31, 20}, {32, 21}, {50, 23}, {51, 24}, {52, 25}, {53, 26},
                                        {54, 27}, {55, 28}, {20, 29}, {21, 30}, {22, 31}, {60, 32}, {25, 33}, {24, 34}, {26, 36},
                                        {27, 37}, {40, 38}, {17, 39}, {70, 35}};
    ASSERT_EQ(shipped.size(), 32U);
    for (auto [id, code] : shipped) EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType_RAW(id), code) << id;
    // Id 0 is not in the table, yet it converts to INVALID_ITEM instead of failing like other
    // unknown ids.
    EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType_RAW(0), Item::INVALID_ITEM);
    for (int id = -5; id <= 100; ++id) {
        if (id == 0 || shipped.count(id) != 0) continue;
        EXPECT_EQ(FatalText([id] { ItemsTypeConvertor::XMLTypeToNativeType_RAW(id); }),
                  "ItemsTypeConvertor::XMLTypeToNativeType_RAW - unknown type: " + std::to_string(id));
    }
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file(ZESTREL_SOURCE_DIR "/assets/data/ItemsType.xml"));
    // Counting the file's own entries catches an addition that the id loop would miss, such as one
    // with an id above 100.
    EXPECT_EQ(std::distance(table.child("ItemsType").children().begin(), table.child("ItemsType").children().end()), 32);
}

TEST_F(ItemsCatalogue, RandomIdsDrawByTheWeights)
{
    const ItemsProbability onlyGreen = Weights({0, 0, 1, 0, 0, 0, 0, 0});
    ScriptedRandom random({0.0, 0.5, 0.999});
    for (int i = 0; i < 3; ++i) {
        // The raw table turns ids 40 and 17 into codes 38 and 39. This conversion goes on to draw
        // a real berry: with all the weight on green, 40 gives 3 and 17 gives its iced form, 15,
        // whatever the draw.
        EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType(40, onlyGreen), 3);
        EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType(17, onlyGreen), 15);
    }
    EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType(32, onlyGreen), Item::HONEY);
    EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType(0, onlyGreen), Item::INVALID_ITEM);
    EXPECT_EQ(FatalText([&] { ItemsTypeConvertor::XMLTypeToNativeType(99, onlyGreen); }),
              "ItemsTypeConvertor::XMLTypeToNativeType - unknown type: 99");
}

TEST_F(ItemsCatalogue, TableReadingRules)
{
    pugi::xml_document table;
    // Covers an empty entry, an id shared by two entries and an entry with id 0 in one small
    // table.
    ASSERT_TRUE(table.load_string("<ItemsType><fire>70</fire><redBerry></redBerry><whiteBerry>5</whiteBerry>"
                                  "<orangeBerry>5</orangeBerry><wall>0</wall></ItemsType>"));
    ItemsTypeConvertor::ReadXMLItemsType(table);
    EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType_RAW(70), Item::FIRE);
    // The higher code wins a shared id.
    EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType_RAW(5), 5);
    // The wall entry claims id 0, but 0 must keep its meaning of no item.
    EXPECT_EQ(ItemsTypeConvertor::XMLTypeToNativeType_RAW(0), Item::INVALID_ITEM);
    // Id 1 is unknown for two reasons: the empty redBerry entry supplies no id, and reading a
    // table replaces the previous one instead of adding to it.
    EXPECT_EQ(FatalText([] { ItemsTypeConvertor::XMLTypeToNativeType_RAW(1); }),
              "ItemsTypeConvertor::XMLTypeToNativeType_RAW - unknown type: 1");
}

TEST_F(ItemsCatalogue, DrawsWalkTheRulerWithStrictComparison)
{
    const ItemsProbability onlyRed = Weights({1, 0, 0, 0, 0, 0, 0, 0});
    {
        ScriptedRandom random({0.0, 0.3, 0.999});
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(onlyRed.GetRandomBerryType(), 1);
            EXPECT_EQ(onlyRed.GetRandomItem(), 1);
            EXPECT_EQ(onlyRed.GetRandomBerryIceType(), 13);
        }
    }
    // White and green share the ruler evenly; red (weight 0) never comes, not even at 0.
    const ItemsProbability whiteGreen = Weights({0, 1, 1, 0, 0, 0, 0, 0});
    {
        // The ruler is 2 long, with white up to 1. A draw of 0.49 gives 0.98 and stays in white;
        // 0.5 gives exactly 1.0, and the strict comparison passes the border on to green.
        ScriptedRandom random({0.0, 0.49, 0.5, 0.99});
        EXPECT_EQ(whiteGreen.GetRandomBerryType(), 2);
        EXPECT_EQ(whiteGreen.GetRandomBerryType(), 2);
        EXPECT_EQ(whiteGreen.GetRandomBerryType(), 3);
        EXPECT_EQ(whiteGreen.GetRandomBerryType(), 3);
    }
    // The ruler is 4 long: red up to 1, honeycomb up to 3, beehive up to 4. The draws below land
    // at 0.4, 1.2, 2.96 and 3.04.
    const ItemsProbability mixed = Weights({1, 0, 0, 0, 0, 0, 2, 1});
    {
        ScriptedRandom random({0.1, 0.3, 0.74, 0.76});
        EXPECT_EQ(mixed.GetRandomItem(), 1);
        EXPECT_EQ(mixed.GetRandomItem(), Item::HONEYCOMB);
        EXPECT_EQ(mixed.GetRandomItem(), Item::HONEYCOMB);
        EXPECT_EQ(mixed.GetRandomItem(), Item::BEEHIVE);
    }
}

TEST_F(ItemsCatalogue, EmptyWeightsAreFatalOnlyForWhatTheyCannotDraw)
{
    const ItemsProbability honeycombOnly = Weights({0, 0, 0, 0, 0, 0, 2, 0});
    ScriptedRandom random({0.0, 0.7});
    EXPECT_EQ(honeycombOnly.GetRandomItem(), Item::HONEYCOMB);
    EXPECT_EQ(honeycombOnly.GetRandomItem(), Item::HONEYCOMB);
    // The same weights that serve GetRandomItem are fatal here, because no berry has any weight.
    // The check concerns what the call can draw, not whether the ruler is empty.
    EXPECT_EQ(FatalText([&] { honeycombOnly.GetRandomBerryType(); }), "GetRandomBerryType - Wrong items probabilities");
    const ItemsProbability none = Weights({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(FatalText([&] { none.GetRandomItem(); }), "GetRandomItem - Wrong items probabilities");
}

// Negative and non-numeric weights would break the ruler's order: they count as 0.
TEST_F(ItemsCatalogue, WeightsReadFromALevelFile)
{
    pugi::xml_document level;
    ASSERT_TRUE(level.load_string("<Level><redBerry_Probability>-3</redBerry_Probability><whiteBerry_Probability>abc</whiteBerry_Probability>"
                                  "<greenBerry_Probability>2.5</greenBerry_Probability><beehive_Probability>2.5</beehive_Probability></Level>"));
    ItemsProbability probability;
    probability.InitFromXML(level);
    // Red's -3 and white's "abc" add nothing, so green and beehive make 2.5 + 2.5. Draws of 0.49
    // and 0.5 then land at 2.45, still green, and at 2.5, the border that already belongs to
    // beehive.
    EXPECT_DOUBLE_EQ(probability.MaxProbabilityOnRuler(), 5.0);
    ScriptedRandom random({0.0, 0.49, 0.5});
    EXPECT_EQ(probability.GetRandomItem(), 3);
    EXPECT_EQ(probability.GetRandomItem(), 3);
    EXPECT_EQ(probability.GetRandomItem(), Item::BEEHIVE);
}
