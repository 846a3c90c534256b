/*
 * Exercises a fixed-capacity vector of integer points: checked access, adding, sorting, shuffling
 * and copying. Xs and Ys read the live elements back in order, so that a whole arrangement can be
 * compared at once. Fatal errors go through FatalText, which turns the exception into its text so
 * that messages are matched exactly. Several tests keep references to elements, because the
 * identity of the point objects matters here as well as their values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Utils/UtilFunctions.h"
#include "unit/Common/FatalText.h"
#include "unit/Common/ScriptedRandom.h"

namespace {

std::vector<int> Xs(IntCoordsVector& v)
{
    std::vector<int> xs;
    for (int i = 0; i < v.Size(); ++i) {
        xs.push_back(v.GetElementRef(i).x);
    }
    return xs;
}

std::vector<int> Ys(IntCoordsVector& v)
{
    std::vector<int> ys;
    for (int i = 0; i < v.Size(); ++i) {
        ys.push_back(v.GetElementRef(i).y);
    }
    return ys;
}

using unittest::FatalText;

} // namespace

TEST(IntCoordsVector, BoundsOfGetElementRef)
{
    IntCoordsVector v(3);
    EXPECT_EQ(v.Size(), 0);
    EXPECT_EQ(FatalText([&] { v.GetElementRef(0); }),
              "[Error] IntCoordsVector::GetElementRef - idx out of bounds, idx: 0, elementsCount: 0;l=0");
    v.AddPos(1, 1);
    EXPECT_EQ(FatalText([&] { v.GetElementRef(-1); }),
              "[Error] IntCoordsVector::GetElementRef - idx out of bounds, idx: -1, elementsCount: 1;l=0");
}

TEST(IntCoordsVector, ClearReusesThePointObjects)
{
    IntCoordsVector v(2);
    v.AddPos(4, 5);
    // The reference is held across Clear, so the second AddPos must write 7 and 8 into this same
    // object for both the value and the address checks to pass.
    IntPoint& first = v.GetElementRef(0);
    v.Clear();
    v.AddPos(7, 8);
    EXPECT_EQ(first.x, 7);
    EXPECT_EQ(first.y, 8);
    EXPECT_EQ(&first, &v.GetElementRef(0));
}

TEST(IntCoordsVector, AddingBeyondCapacityFails)
{
    IntCoordsVector v(1);
    v.AddPos(0, 0);
    // Overflow surfaces as std::out_of_range, and the failed add must leave the count at 1.
    EXPECT_THROW(v.AddPos(1, 1), std::out_of_range);
    EXPECT_EQ(v.Size(), 1);
}

TEST(IntCoordsVector, SortsByEitherAxisInEitherDirection)
{
    IntCoordsVector v(3);
    v.AddPos(3, 1);
    v.AddPos(1, 2);
    v.AddPos(2, 0);
    IntPoint& three = v.GetElementRef(0);
    v.SortByX();
    EXPECT_EQ(Xs(v), (std::vector<int>{1, 2, 3}));
    // The point objects move, not their values.
    EXPECT_EQ(&three, &v.GetElementRef(2));
    v.SortByX(false);
    EXPECT_EQ(Xs(v), (std::vector<int>{3, 2, 1}));
    v.SortByY();
    EXPECT_EQ(Ys(v), (std::vector<int>{0, 1, 2}));
    v.SortByY(false);
    EXPECT_EQ(Ys(v), (std::vector<int>{2, 1, 0}));
}

TEST(IntCoordsVector, SortLeavesUnusedTailAlone)
{
    IntCoordsVector v(4);
    v.AddPos(9, 0);
    v.AddPos(1, 0);
    v.AddPos(0, 0);
    v.AddPos(0, 0);
    // After Clear the two new points, 5 and 2, sit ahead of old slots that still hold zeros. A
    // sort over the whole capacity would pull those zeros forward and give {0, 0} instead of {2,
    // 5}.
    v.Clear();
    v.AddPos(5, 0);
    v.AddPos(2, 0);
    v.SortByX();
    EXPECT_EQ(Xs(v), (std::vector<int>{2, 5}));
    v.AddPos(-1, 0);
    v.AddPos(-1, 0);
    EXPECT_EQ(Xs(v), (std::vector<int>{2, 5, -1, -1}));
}

TEST(IntCoordsVector, ShuffleOfTwoDependsOnTheHalf)
{
    struct Case {
        double r;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{0.0, {2, 1}}, Case{0.49, {2, 1}}, Case{0.5, {1, 2}}, Case{0.99, {1, 2}}}) {
        // Nothing hands this object to the vector, so it has to be constructed before Shuffle runs
        // for its value to be the one drawn. Below 0.5 the pair is swapped; from 0.5 up it stays.
        ScriptedRandom random({c.r});
        IntCoordsVector v(2);
        v.AddPos(1, 0);
        v.AddPos(2, 0);
        v.Shuffle();
        EXPECT_EQ(Xs(v), c.expected) << "r=" << c.r;
    }
}

TEST(IntCoordsVector, ShuffleOfNoneOrOneDrawsNothing)
{
    ScriptedRandom random({0.0});
    IntCoordsVector v(3);
    v.Shuffle();
    v.AddPos(6, 6);
    v.Shuffle();
    v.SortByX();
    EXPECT_EQ(Xs(v), (std::vector<int>{6}));
    EXPECT_EQ(random.Draws(), 0U);
}

TEST(IntCoordsVector, CopyToNeedsEqualCapacityAndCopiesValues)
{
    IntCoordsVector four(4);
    IntCoordsVector five(5);
    // Both vectors are empty, so the mismatch reported is between the capacities 4 and 5, not the
    // element counts.
    EXPECT_EQ(FatalText([&] { four.CopyTo(five); }),
              "[Error] IntCoordsVector::CopyTo - source and destination objects are not of the same size: "
              "source-4, destination-5;l=0");

    IntCoordsVector other(4);
    // Three points already in the destination make the copy shrink its count to 2 as well as
    // overwrite values.
    other.AddPos(8, 8);
    other.AddPos(8, 8);
    other.AddPos(8, 8);
    four.AddPos(1, 2);
    four.AddPos(3, 4);
    four.CopyTo(other);
    EXPECT_EQ(other.Size(), 2);
    EXPECT_EQ(Xs(other), (std::vector<int>{1, 3}));
    four.GetElementRef(0).SetTo(50, 50);
    EXPECT_EQ(other.GetElementRef(0).x, 1);
}
