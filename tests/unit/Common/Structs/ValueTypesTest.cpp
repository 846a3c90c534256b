/*
 * Pins down small value types: points compared by content, four-part coordinate records, and
 * direction codes mapped to screen angles. Each test builds its own values, so none depends on
 * another. The last test catches the fatal error raised for a bad code and compares its whole
 * text.
 */
#include <gtest/gtest.h>

#include "Common/Structs/FromToFloatCoords.h"
#include "Common/Structs/FromToIntCoords.h"
#include "Common/Structs/IntPoint.h"
#include "Common/Units/DiagonalDirection.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"

TEST(IntPoint, EqualityIsByValue)
{
    IntPoint a(2, 3);
    IntPoint b(2, 3);
    EXPECT_TRUE(a.IsEqualWith(b));
    b.SetTo(3, 2);
    EXPECT_FALSE(a.IsEqualWith(b));
}

TEST(FromToCoords, SetToWritesAllFourInOrder)
{
    FromToIntCoords i;
    i.SetTo(1, 2, 3, 4);
    // Giving each field its own decimal digit exposes a swapped pair: 1 + 20 + 300 + 4000 = 4321.
    EXPECT_EQ(i.xFrom + 10 * i.yFrom + 100 * i.xTo + 1000 * i.yTo, 4321);
    FromToFloatCoords f(0.5);
    EXPECT_DOUBLE_EQ(f.xFrom, 0.5);
    EXPECT_DOUBLE_EQ(f.yTo, 0);
    f.SetTo(1.5, 2.5, 3.5, 4.5);
    EXPECT_DOUBLE_EQ(f.yTo, 4.5);
}

TEST(Direction, ValidityAndAngles)
{
    // Zero is a possible value, the unset one, but not a valid direction, so the two predicates
    // differ on it.
    EXPECT_FALSE(Direction::IsAnyValidDirection(0));
    EXPECT_TRUE(Direction::IsAnyPossibleValue(0));
    EXPECT_FALSE(Direction::IsAnyPossibleValue(5));
    EXPECT_FALSE(Direction::IsAnyPossibleValue(-1));
    EXPECT_TRUE(Direction::IsAnyValidDirection(4));
    // Angles run clockwise from the right because y grows downwards, so up is 270 and not 90.
    EXPECT_EQ(Direction::GetDegreeAngle(Direction::UP), 270);
    EXPECT_EQ(Direction::GetDegreeAngle(Direction::DOWN), 90);
    EXPECT_EQ(Direction::GetDegreeAngle(Direction::LEFT), 180);
    EXPECT_EQ(Direction::GetDegreeAngle(Direction::RIGHT), 0);
    EXPECT_EQ(DiagonalDirection::GetDegreeAngle(DiagonalDirection::TOP_LEFT), 225);
    EXPECT_EQ(DiagonalDirection::GetDegreeAngle(DiagonalDirection::TOP_RIGHT), 315);
    EXPECT_EQ(DiagonalDirection::GetDegreeAngle(DiagonalDirection::BOTTOM_LEFT), 135);
    EXPECT_EQ(DiagonalDirection::GetDegreeAngle(DiagonalDirection::BOTTOM_RIGHT), 45);
}

TEST(Direction, AngleOfInvalidValueIsFatal)
{
    try {
        Direction::GetDegreeAngle(Direction::UNKNOWN);
        // Reached when nothing was thrown; without it a silent return would pass.
        FAIL();
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(std::string(e.what()), "[Error] Direction::GetDegreeAngle - wrong direction: 0;l=0");
    }
    try {
        DiagonalDirection::GetDegreeAngle(7);
        FAIL();
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(std::string(e.what()), "[Error] DiagonalDirection::GetDegreeAngle - wrong direction: 7;l=0");
    }
}
