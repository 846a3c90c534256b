/*
 * Pins the rules tied to item codes: which codes each predicate accepts, which codes match one
 * another, and how a berry colour is derived from a berry or hamster code. The expected tables are
 * written out here independently of Item, and the loops run past them so that a shifted boundary
 * shows up. Many rules come in two forms, a class-level call on a code and a member call on an
 * item. The predicates must agree in both, whereas the colour lookups differ in how they treat a
 * wrong item.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Common/Items/Item.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;

namespace {

// Expands ranges that include both ends: {1, 6} adds six codes and {31, 31} adds one. Overlapping
// ranges merge because the result is a set, and a range whose start exceeds its end adds nothing.
std::set<int> Codes(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> codes;
    for (auto [from, to] : ranges) {
        for (int c = from; c <= to; ++c) codes.insert(c);
    }
    return codes;
}

// Ties both forms of one predicate to the codes it accepts. The two forms share a name, and the
// pointer types of the fields select the right overload when a row is initialised.
struct PredicateCase {
    const char* name;
    bool (*classForm)(int);
    // The const in this type means that a member predicate must be const to be listed.
    bool (Item::*itemForm)() const;
    std::set<int> trueFor;
};

}  // namespace

// Every predicate against its table over all codes and a few outside them; the item's own
// form must agree with the class-level form everywhere.
TEST(Item, PredicatesHoldExactlyForTheirCodes)
{
    // Plain braces list single codes, so {1, 13} means codes 1 and 13, not everything between
    // them. Ranges go through Codes. A changed rule needs its row changed here too.
    const std::vector<PredicateCase> cases = {
        {"IsBerryWithoutIce", &Item::IsBerryWithoutIce, &Item::IsBerryWithoutIce, Codes({{1, 6}})},
        {"IsBerryWithIce", &Item::IsBerryWithIce, &Item::IsBerryWithIce, Codes({{13, 18}})},
        {"IsBerry", &Item::IsBerry, &Item::IsBerry, Codes({{1, 6}, {13, 18}})},
        {"IsRedBerry", &Item::IsRedBerry, &Item::IsRedBerry, {1, 13}},
        {"IsWhiteBerry", &Item::IsWhiteBerry, &Item::IsWhiteBerry, {2, 14}},
        {"IsGreenBerry", &Item::IsGreenBerry, &Item::IsGreenBerry, {3, 15}},
        {"IsBlueBerry", &Item::IsBlueBerry, &Item::IsBlueBerry, {4, 16}},
        {"IsOrangeBerry", &Item::IsOrangeBerry, &Item::IsOrangeBerry, {5, 17}},
        {"IsVioletBerry", &Item::IsVioletBerry, &Item::IsVioletBerry, {6, 18}},
        {"IsHamster", &Item::IsHamster, &Item::IsHamster, Codes({{22, 28}})},
        {"IsRedHamster", &Item::IsRedHamster, &Item::IsRedHamster, {23}},
        {"IsWhiteHamster", &Item::IsWhiteHamster, &Item::IsWhiteHamster, {24}},
        {"IsGreenHamster", &Item::IsGreenHamster, &Item::IsGreenHamster, {25}},
        {"IsBlueHamster", &Item::IsBlueHamster, &Item::IsBlueHamster, {26}},
        {"IsOrangeHamster", &Item::IsOrangeHamster, &Item::IsOrangeHamster, {27}},
        {"IsVioletHamster", &Item::IsVioletHamster, &Item::IsVioletHamster, {28}},
        {"IsHoneycomb", &Item::IsHoneycomb, &Item::IsHoneycomb, {19}},
        {"IsBeehive", &Item::IsBeehive, &Item::IsBeehive, {20}},
        {"IsHoney", &Item::IsHoney, &Item::IsHoney, {21}},
        {"IsLevelGap", &Item::IsLevelGap, &Item::IsLevelGap, {29}},
        {"IsEmpty", &Item::IsEmpty, &Item::IsEmpty, {30}},
        {"IsFallDownPriorityRetainer", &Item::IsFallDownPriorityRetainer, &Item::IsFallDownPriorityRetainer, {31}},
        {"IsFlower", &Item::IsFlower, &Item::IsFlower, {32}},
        {"IsThorn", &Item::IsThorn, &Item::IsThorn, {33}},
        {"IsWall", &Item::IsWall, &Item::IsWall, {34}},
        {"IsFire", &Item::IsFire, &Item::IsFire, {35}},
        {"IsMole", &Item::IsMole, &Item::IsMole, {36}},
        {"IsFox", &Item::IsFox, &Item::IsFox, {37}},
        {"IsInvalidOrGap", &Item::IsInvalidOrGap, &Item::IsInvalidOrGap, {0, 29}},
        {"IsStaticAllItsLifetime", &Item::IsStaticAllItsLifetime, &Item::IsStaticAllItsLifetime, {0, 29}},
        {"IsMatchable", &Item::IsMatchable, &Item::IsMatchable, Codes({{1, 6}, {13, 20}, {22, 28}})},
        {"IsSwapable", &Item::IsSwapable, &Item::IsSwapable, Codes({{1, 6}, {19, 20}, {22, 28}})},
        {"IsShuffable", &Item::IsShuffable, &Item::IsShuffable, Codes({{1, 6}, {19, 20}})},
        {"IsDisplacementAble", &Item::IsDisplacementAble, &Item::IsDisplacementAble, Codes({{1, 6}, {13, 20}, {22, 28}, {32, 37}})},
        {"MustFall", &Item::MustFall, &Item::MustFall, Codes({{1, 6}, {19, 20}, {22, 28}, {31, 31}})},
        {"IsNotSideHindrance", &Item::IsNotSideHindrance, &Item::IsNotSideHindrance, Codes({{13, 18}, {29, 30}, {32, 37}})},
        {"CanBeRotatedByFox", &Item::CanBeRotatedByFox, &Item::CanBeRotatedByFox, Codes({{1, 6}, {13, 20}, {32, 35}})},
        {"CanBeStolenByMole", &Item::CanBeStolenByMole, &Item::CanBeStolenByMole, Codes({{1, 6}, {19, 20}})},
        {"CanStartInfectingLine", &Item::CanStartInfectingLine, &Item::CanStartInfectingLine, Codes({{1, 6}})},
        {"CanJumpOnGoalsDone", &Item::CanJumpOnGoalsDone, &Item::CanJumpOnGoalsDone, Codes({{1, 6}, {19, 20}, {22, 28}})},
        {"CanInfectNeighborhoodItems", &Item::CanInfectNeighborhoodItems, &Item::CanInfectNeighborhoodItems, Codes({{1, 6}, {19, 20}})},
        {"IsHindranceForHamster", &Item::IsHindranceForHamster, &Item::IsHindranceForHamster, Codes({{0, 0}, {22, 30}})},
        {"CanBeUsedAsHamsterReSpawnCell", &Item::CanBeUsedAsHamsterReSpawnCell, &Item::CanBeUsedAsHamsterReSpawnCell, Codes({{1, 6}, {19, 20}})},
    };
    for (const auto& c : cases) {
        // The span reaches below 0 and beyond 37, the highest code in the rows, so codes outside
        // the tables must answer false rather than fail.
        for (int code = -3; code <= 45; ++code) {
            const bool expected = c.trueFor.count(code) != 0;
            EXPECT_EQ(c.classForm(code), expected) << c.name << " of " << code;
            // The inner parentheses are required because a call binds more tightly than the
            // member-pointer operator.
            EXPECT_EQ((Item(code).*c.itemForm)(), expected) << c.name << " on an item of " << code;
        }
    }
}

TEST(Item, ValidityCountsEveryCodeButNoItemAndEmpty)
{
    for (int code = -3; code <= 45; ++code) {
        // Validity is just "not 0": -3 and 45 pass as valid. It is no range check, so it cannot
        // stand in for one before indexing by code.
        EXPECT_EQ(Item::IsValid(code), code != 0) << code;
        EXPECT_EQ(Item::IsValidAndNotEmpty(code), code != 0 && code != 30) << code;
        EXPECT_EQ(Item(code).IsValid(), Item::IsValid(code)) << code;
    }
}

// The match rule over every pair of codes, against an independent reading of it: berries
// (iced or not) and hamsters by colour index, honeycomb and beehive with themselves.
TEST(Item, MatchMatrixFollowsColourIndexAndTheTwoSelfMatchingKinds)
{
    // Brings berries, iced berries and hamsters to one colour index: 1, 13 and 23 give 0, while 6,
    // 18 and 28 give 5.
    auto colour = [](int t) {
        if (t >= 1 && t <= 6) return t - 1;
        if (t >= 13 && t <= 18) return t - 13;
        // Code 22 comes out as -1, an index no berry shares, so it matches itself and nothing
        // else. The marker for "no colour" is -100 to keep it apart from that -1.
        if (t >= 22 && t <= 28) return t - 23;
        return -100;
    };
    for (int a = 0; a <= 39; ++a) {
        for (int b = 0; b <= 39; ++b) {
            // When either side has no colour, equality alone is not enough: 19 with 19 and 20 with
            // 20 match, but 21 with 21 does not.
            const bool expected = (colour(a) != -100 && colour(b) != -100) ? colour(a) == colour(b) : (a == b && (a == 19 || a == 20));
            EXPECT_EQ(Item::TwoItemsMatchWithEachOther(a, b), expected) << a << " with " << b;
        }
    }
    struct Pair {
        int a, b;
        bool match;
    };
    // Spelled-out pairs that do not pass through the colour function, so a mistake in that
    // function cannot hide a wrong rule for them.
    for (const Pair& p : std::vector<Pair>{{1, 13, true}, {1, 23, true}, {13, 23, true}, {1, 2, false}, {19, 19, true}, {20, 20, true},
                                           {19, 20, false}, {21, 21, false}, {7, 7, false}, {22, 22, true}, {22, 1, false}, {30, 30, false},
                                           {0, 0, false}}) {
        EXPECT_EQ(Item::TwoItemsMatchWithEachOther(p.a, p.b), p.match) << p.a << " with " << p.b;
    }
    EXPECT_TRUE(Item::ThreeItemsMatchWithEachOther(1, 13, 23));
    EXPECT_TRUE(Item::ThreeItemsMatchWithEachOther(19, 19, 19));
    EXPECT_FALSE(Item::ThreeItemsMatchWithEachOther(19, 19, 20));
    // Codes 1 and 13 match, but 2 has another colour index, so one odd piece is enough to fail the
    // triple.
    EXPECT_FALSE(Item::ThreeItemsMatchWithEachOther(1, 13, 2));
    EXPECT_FALSE(Item::ThreeItemsMatchWithEachOther(21, 21, 21));
}

TEST(Item, BerryColourOfAPieceAndOfACode)
{
    EXPECT_EQ(Item::GetGenericBerryType(13), 1);
    EXPECT_EQ(Item::GetGenericBerryType(18), 6);
    EXPECT_EQ(Item::GetGenericBerryType(4), 4);
    EXPECT_EQ(Item(13).GetGenericBerryType(), 1);
    EXPECT_EQ(Item(18).GetGenericBerryType(), 6);
    // The two forms part here: on an item that is not a berry the member form returns
    // INVALID_ITEM, while the class-level form below raises a fatal error.
    EXPECT_EQ(Item(Item::HONEYCOMB).GetGenericBerryType(), Item::INVALID_ITEM);
    EXPECT_EQ(FatalText([] { Item::GetGenericBerryType(19); }), "Item::GetGenericBerryType - is not berry");
}

TEST(Item, BerryColourOfAHamster)
{
    // The result is the hamster code less 22, so 23 gives 1 and 28 gives 6. Code 22 gives 0, which
    // is not a berry code.
    EXPECT_EQ(Item::GetBerryTypeByHamster(22), 0);
    EXPECT_EQ(Item::GetBerryTypeByHamster(23), 1);
    EXPECT_EQ(Item::GetBerryTypeByHamster(28), 6);
    EXPECT_EQ(Item(28).GetBerryTypeByHamster(), 6);
    // Both forms are fatal for a non-hamster, but their wording differs: " - is not hamster" for
    // the code and ": is not hamster" for the item.
    EXPECT_EQ(FatalText([] { Item::GetBerryTypeByHamster(1); }), "Item::GetBerryTypeByHamster - is not hamster: 1");
    EXPECT_EQ(FatalText([] { Item(5).GetBerryTypeByHamster(); }), "Item::GetBerryTypeByHamster: is not hamster: 5");
}

TEST(Item, NewItemHasItsTypeAndNoMark)
{
    Item item(5);
    EXPECT_EQ(item.Type(), 5);
    EXPECT_EQ(item.Mark(), 0);
    // The type must still be readable after Delete.
    item.Delete();
    EXPECT_EQ(item.Type(), 5);
    item.Mark(3);
    // Changing the type must keep the mark, so code that turns an item into another kind has to
    // reset the mark itself if it wants 0.
    item.Type(30);
    EXPECT_EQ(item.Mark(), 3);
    EXPECT_TRUE(item.IsEmpty());
}
