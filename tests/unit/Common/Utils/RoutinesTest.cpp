/*
 * Exercises the shared number, list, checksum and callback helpers against results worked out by
 * hand. Random behaviour is made repeatable in two ways: seeding RandomSource, where a statistical
 * property is checked, or a ScriptedRandom, where the exact draws matter. The generator is global
 * state, so a test that depends on its numbers sets it up first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Common/Units/Direction.h"
#include "Common/Utils/Algorithms/QuickSort.h"
#include "Common/Utils/Bezier2D.h"
#include "Common/Utils/CRC32.h"
#include "Common/Utils/CallbacksOrdering.h"
#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/PrecalculatedValues.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/Utils/VectorUtils.h"
#include "unit/Common/ScriptedRandom.h"

namespace {

struct Pt {
    double x = 0;
    double y = 0;
};

// Edges are stored directly and exposed through the accessor methods that IsRectInRect is given to
// work with, so no engine rectangle is needed.
struct Rect {
    double l, t, r, b;
    double left() const { return l; }
    double top() const { return t; }
    double right() const { return r; }
    double bottom() const { return b; }
};

} // namespace

TEST(RandomSource, UniformInUnitIntervalAndSeedable)
{
    RandomSource::Seed(42);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) {
        const double r = RandomSource::Next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        first.push_back(r);
    }
    RandomSource::Seed(42);
    // Seeding again with the same number must restart the sequence from its first value.
    EXPECT_EQ(RandomSource::Next(), first[0]);
    double sum = 0;
    for (double r : first) {
        sum += r;
    }
    // The mean of 1000 uniform draws has a standard deviation of about 0.009, so 0.05 leaves wide
    // room; the fixed seed makes the outcome repeatable.
    EXPECT_NEAR(sum / 1000, 0.5, 0.05);
}

TEST(MathFunctions, VectorDirectionTable)
{
    struct Case {
        double x, y;
        int expected;
    };
    // The diagonals show who owns the sector borders: right takes both of its own, (10, 10) and
    // (10, -10), while left takes neither, so (-10, 10) is down and (-10, 9) is already left. A
    // negative zero in y must not turn left into something else, and the zero vector counts as
    // right.
    const Case cases[] = {
        {10, 0, Direction::RIGHT},  {0, 10, Direction::DOWN},   {-10, 0, Direction::LEFT}, {0, -10, Direction::UP},
        {10, -10, Direction::RIGHT}, {-10, -10, Direction::UP}, {-10, 10, Direction::DOWN}, {-10, 9, Direction::LEFT},
        {0, 0, Direction::RIGHT},   {10, 10, Direction::RIGHT}, {-10, -0.0, Direction::LEFT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathFunctions::GetVectorDirection(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(MathFunctions, PointsAndSegments)
{
    Pt out;
    // The position along the line is clamped to 0..1, so 1.5 gives the end point and -1 below
    // gives the start.
    MathFunctions::GetPointOnLine(0, 0, 10, 20, 1.5, out);
    EXPECT_DOUBLE_EQ(out.x, 10);
    EXPECT_DOUBLE_EQ(out.y, 20);
    EXPECT_EQ(&MathFunctions::GetPointOnLine(2, 3, 10, 20, -1, out), &out);
    EXPECT_DOUBLE_EQ(out.x, 2);
    EXPECT_DOUBLE_EQ(out.y, 3);
    // No clamping here, unlike GetPointOnLine: 2 + 1.5 * (4 - 2) = 5 lies beyond the end.
    EXPECT_DOUBLE_EQ(MathFunctions::GetCoordOnSegment(2, 4, 1.5), 5);
    EXPECT_DOUBLE_EQ(MathFunctions::Distance2DParam(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(MathFunctions::Distance2DPoint(Pt{1, 1}, Pt{4, 5}), 5);
    Pt v{3, -4};
    // Input and output are the same object, so the length 5 must be taken before either component
    // is overwritten.
    MathFunctions::NormalizeVector2D(v, v);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, -0.8);
    EXPECT_EQ(MathFunctions::IAbs(-7), 7);
    EXPECT_DOUBLE_EQ(MathFunctions::GetVectorAngle(0, 1), M_PI / 2);
}

TEST(MathFunctions, RectInRectCountsTouchingEdges)
{
    const Rect outer{0, 0, 10, 10};
    EXPECT_TRUE(MathFunctions::IsRectInRect(outer, outer));
    EXPECT_TRUE(MathFunctions::IsRectInRect(outer, Rect{1, 1, 9, 9}));
    EXPECT_FALSE(MathFunctions::IsRectInRect(outer, Rect{1, 1, 11, 9}));
    // The first argument is the container, so swapping the two reverses the answer.
    EXPECT_FALSE(MathFunctions::IsRectInRect(Rect{1, 1, 9, 9}, outer));
}

TEST(PrecalculatedValues, BinomialTableIsIndexedLowerFirst)
{
    EXPECT_EQ(PrecalculatedValues::BinomialCoefficient[0][0], 1);
    EXPECT_EQ(PrecalculatedValues::BinomialCoefficient[10][20], 184756);
    // The lower number is the first index: 2 out of 5 is 10. The reverse, 5 out of 2, has no value
    // and holds -1.
    EXPECT_EQ(PrecalculatedValues::BinomialCoefficient[2][5], 10);
    EXPECT_EQ(PrecalculatedValues::BinomialCoefficient[5][2], -1);
    EXPECT_EQ(PrecalculatedValues::BinomialCoefficient[20][20], 1);
    EXPECT_DOUBLE_EQ(PrecalculatedValues::Factorial[5], 120);
    EXPECT_DOUBLE_EQ(PrecalculatedValues::Factorial[20], 2432902008176640000.0);
    // The degree comes first here, unlike in the table: 2 * 0.5 * 0.5 = 0.5.
    EXPECT_DOUBLE_EQ(MathFunctions::BernsteinPolynomial(2, 1, 0.5), 0.5);
}

TEST(Bezier2D, ThreePointCurve)
{
    Bezier2D curve;
    curve.AddPivotPointPos(0, 0);
    curve.AddPivotPointPos(20, 90);
    curve.AddPivotPointPos(100, 0);
    struct Case {
        double t, x, y;
    };
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 10 + 25 = 35 and y = 45. Values of t
    // outside 0..1 give the nearest end point.
    for (const Case& c : {Case{0.5, 35, 45}, Case{1, 100, 0}, Case{1.7, 100, 0}, Case{0, 0, 0}, Case{-0.3, 0, 0}}) {
        // Starting from -1 shows that Pos really writes the result, even where it is zero.
        Pt out{-1, -1};
        curve.Pos(c.t, out);
        EXPECT_DOUBLE_EQ(out.x, c.x) << c.t;
        EXPECT_DOUBLE_EQ(out.y, c.y) << c.t;
    }
    // Replaces the point in place, so the count stays at 3 and index 3 is still out of range.
    curve.ResetPivotPoint(2, 50, 50);
    EXPECT_EQ(curve.CountPivotPoints(), 3);
    EXPECT_DOUBLE_EQ(curve.GetPivotPointX(2), 50);
    EXPECT_THROW(curve.GetPivotPointY(3), std::out_of_range);
    curve.Delete();
    EXPECT_EQ(curve.CountPivotPoints(), 0);
}

TEST(VectorUtils, ShuffleFollowsTheRoundingRule)
{
    // n = 5: i = 4 with r = 0.1 -> j = round(0.4) = 0; i = 3 with 0.5 -> round(1.5) = 2;
    // i = 2 with 0.75 -> round(1.5) = 2 (stays); i = 1 with 0.49 -> round(0.49) = 0.
    ScriptedRandom random({0.1, 0.5, 0.75, 0.49});
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6};
    VectorUtils::Shuffle(list, 5);
    // after i=4: 4 1 2 3 0; i=3: 4 1 3 2 0; i=2: same; i=1: 1 4 3 2 0
    EXPECT_EQ(list, (std::vector<int>{1, 4, 3, 2, 0, 5, 6}));
    // One draw for each index from 4 down to 1; index 0 needs none, and the two entries past the
    // prefix cost nothing.
    EXPECT_EQ(random.Draws(), 4U);
}

TEST(VectorUtils, ShuffleKeepsTheTailAndSmallLists)
{
    RandomSource::Seed(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> list{0, 1, 2, 3, 4};
        VectorUtils::Shuffle(list, 3);
        EXPECT_EQ(list[3], 3);
        EXPECT_EQ(list[4], 4);
    }
    std::vector<int> one{9};
    VectorUtils::Shuffle(one, 1);
    // Counts of 1 and 0 leave nothing to swap and must not touch the list.
    VectorUtils::Shuffle(one, 0);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(VectorUtils, ShuffleDrawsTheEndsHalfAsOften)
{
    // With i = 4: j = 0 for r < 0.125, 4 for r >= 0.875, each inner index a quarter.
    RandomSource::Seed(11);
    std::array<int, 5> counts{};
    const int rounds = 40000;
    for (int round = 0; round < rounds; ++round) {
        std::array<int, 5> list{0, 1, 2, 3, 4};
        VectorUtils::Shuffle(list, 5);
        // The entry that ended at index 4 came from index j of the first draw.
        ++counts[static_cast<size_t>(list[4])];
    }
    // Over 40000 rounds the standard deviation of these shares is about 0.002, so a margin of 0.01
    // still tells 0.125 from an even 0.2.
    EXPECT_NEAR(counts[0] / double(rounds), 0.125, 0.01);
    EXPECT_NEAR(counts[2] / double(rounds), 0.25, 0.01);
    EXPECT_NEAR(counts[4] / double(rounds), 0.125, 0.01);
}

TEST(VectorUtils, NullifyAndCopy)
{
    std::vector<std::shared_ptr<int>> list;
    for (int i = 0; i < 4; ++i) {
        list.push_back(std::make_shared<int>(i));
    }
    std::weak_ptr<int> watched = list[0];
    auto copy = VectorUtils::VectorToArray(list);
    EXPECT_EQ(copy[3], list[3]);
    // The copy shares ownership of the elements; unless it is emptied first, the watched one would
    // outlive the nullifying.
    copy.clear();
    VectorUtils::NullifyVector(list, 2);
    EXPECT_TRUE(watched.expired());
    // The first two slots are emptied but not removed, so the later entries keep their indexes.
    ASSERT_EQ(list.size(), 4U);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(*list[2], 2);
    EXPECT_EQ(*list[3], 3);
}

TEST(QuickSort, SortsPrefixAscending)
{
    QuickSort sorter;
    std::vector<int> list{5, 3, 9, 1, 3, 0, -4};
    // Sorting covers the first five entries; the trailing 0 and -4 would move to the front if the
    // count were ignored.
    sorter.SortAll(list, 5, [](int a, int b) { return a - b; });
    EXPECT_EQ(list, (std::vector<int>{1, 3, 3, 5, 9, 0, -4}));
}

TEST(QuickSort, OrderOfEqualKeysFollowsTheMiddlePivotScheme)
{
    // Keys with tags; the hand-run of the scheme on (2a 1b 2c 1d 2e):
    // pivot = entry 2 (2c). i stops at 0 (2a), j stops at 4 (2e): swap -> 2e 1b 2c 1d 2a,
    // i=1, j=3. i passes 1b, stops at 2 (2c); j stops at 3 (1d): swap -> 2e 1b 1d 2c 2a,
    // i=3, j=2. Recurse 0..2 with pivot 1b: i stops at 0 (2e), j stops at 2 (1d): swap ->
    // 1d 1b 2e, i=1 j=1: swap 1b with itself, i=2 j=0. Recurse 3..4 with pivot 2c (entry
    // 3): i stops at 3, j stops at 4 (equal keys stop both): swap -> 2a 2c. Result:
    // 1d 1b 2e 2a 2c.
    struct Entry {
        int key;
        char tag;
    };
    std::vector<Entry> list{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}};
    QuickSort sorter;
    sorter.SortAll(list, 5, [](const Entry& a, const Entry& b) { return a.key - b.key; });
    std::string tags;
    for (const Entry& e : list) {
        tags += e.tag;
    }
    // The sort is not stable: d comes before b and e before a. Code that relies on the order of
    // ties depends on this exact sequence.
    EXPECT_EQ(tags, "dbeac");
}

TEST(QuickSort, RandomListsComeOutSorted)
{
    RandomSource::Seed(3);
    QuickSort sorter;
    for (int round = 0; round < 20; ++round) {
        std::vector<int> list;
        for (int i = 0; i < 200; ++i) {
            // Values run from 0 to 49, so 200 entries are bound to contain many duplicates.
            list.push_back(static_cast<int>(RandomSource::Next() * 50));
        }
        // Swapping the operands of the comparator turns the order to descending.
        sorter.SortAll(list, 200, [](int a, int b) { return b - a; });
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](int a, int b) { return a > b; }));
    }
}

TEST(CRC32, StandardChecksumAndClamping)
{
    EXPECT_EQ(CRC32::checkSum(std::string_view("")), 0U);
    EXPECT_EQ(CRC32::checkSum(std::string_view("123456789")), 0xCBF43926U);
    EXPECT_EQ(CRC32::checkSum(std::string_view("The quick brown fox jumps over the lazy dog")), 0x414FA339U);
    // Offset 2, count 3: "345".
    EXPECT_EQ(CRC32::checkSum(std::string_view("123456789"), 2, 3), CRC32::checkSum(std::string_view("345")));
    EXPECT_EQ(CRC32::checkSum(std::string_view("123456789"), 4), CRC32::checkSum(std::string_view("56789")));
    // An offset past the end leaves nothing to sum, and the count of 10 below is cut to the two
    // characters that remain.
    EXPECT_EQ(CRC32::checkSum(std::string_view("123456789"), 20), 0U);
    EXPECT_EQ(CRC32::checkSum(std::string_view("123456789"), 7, 10), CRC32::checkSum(std::string_view("89")));
}

TEST(CallbacksOrdering, RunsInDescendingOrderWhateverTheArrival)
{
    CallbacksOrdering gate(3);
    std::string order;
    // Slot 0 has to wait for 2 and 1. Slot 2 runs on arrival, and slot 1 then runs and releases
    // the waiting 0.
    gate.CallbackArrived([&] { order += '0'; }, 0);
    EXPECT_EQ(order, "");
    gate.CallbackArrived([&] { order += '2'; }, 2);
    EXPECT_EQ(order, "2");
    gate.CallbackArrived([&] { order += '1'; }, 1);
    EXPECT_EQ(order, "210");
    try {
        gate.CallbackArrived([] {}, 2);
        FAIL();
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(std::string(e.what()), "[Error] CallbacksOrdering::CallbackArrived - callback two times: 2;l=0");
    }
}

TEST(CallbacksOrdering, WaitingSlotIsOverwrittenAndNestedDeliveryWorks)
{
    CallbacksOrdering gate(3);
    std::string order;
    gate.CallbackArrived([&] { order += 'x'; }, 1);
    // Slot 1 is still waiting, so a second arrival replaces the first callback instead of raising
    // the error; 'x' is never appended.
    gate.CallbackArrived([&] { order += '1'; }, 1);
    gate.CallbackArrived(
        [&] {
            order += '2';
            // Slot 0 arrives while slot 2 is still running and slot 1 waits, yet it must come
            // after slot 1.
            gate.CallbackArrived([&] { order += '0'; }, 0);
        },
        2);
    EXPECT_EQ(order, "210");
}
