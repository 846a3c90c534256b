/*
 * Checks rounding of coordinates to a pixel grid whose step is one over the resource factor. The
 * first test covers the arithmetic alone; the others apply it to a display object inside a parent,
 * with a ResourceScale choosing the version for the scope. What gets snapped is the object's
 * origin in stage units, so pivot and parent position take part.
 */
#include <gtest/gtest.h>

#include "Common/Constants/ResourceVersion.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "support/ResourceScale.h"

using zestrel::test::ResourceScale;

TEST(CoordinatesNormalization, SnapTable)
{
    struct Case {
        double value, factor, expected;
    };
    // Snap multiplies by the factor, rounds to a whole number and divides back. For 4.74 at factor
    // 2, 9.48 becomes 9 and gives 4.5. Halves round upwards, also below zero: -1.25 at 2 is -2.5,
    // which becomes -2 and gives -1.
    const Case cases[] = {
        {0.5, 3, 2.0 / 3}, {-1.25, 2, -1.0}, {10.3, 2, 10.5}, {4.74, 2, 4.5}, {16.5, 1, 17},
        {-0.5, 1, 0}, {1.0, 650.0 / 320, 2 / (650.0 / 320)}, {0.3, 650.0 / 320, 1 / (650.0 / 320)},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CoordinatesNormalization::Snap(c.value, c.factor), c.expected) << c.value << " @" << c.factor;
    }
}

TEST(CoordinatesNormalization, ObjectOriginLandsOnTheGrid)
{
    ResourceScale scale(ResourceVersion::SIMPLE);
    auto parent = std::make_shared<engine::DisplayObjectContainer>();
    auto quad = engine::Quad::create(10, 10);
    parent->addChild(quad);
    quad->setX(10.3f);
    quad->setY(4.74f);
    CoordinatesNormalization::NormalizeCoords(quad);
    EXPECT_FLOAT_EQ(quad->x(), 10.5f);
    EXPECT_FLOAT_EQ(quad->y(), 4.5f);

    quad->setPivotX(5.1f);
    quad->setX(10.3f);
    CoordinatesNormalization::NormalizeCoords(quad);
    // The origin is 10.3 - 5.1 = 5.2; doubled and rounded it is 10, so it lands on 5.0 while x
    // itself stays off the grid.
    EXPECT_NEAR(quad->x() - 5.1f, 5.0f, 1e-5);

    // A parent at a fractional position counts: the grid is in stage units.
    parent->setX(0.25f);
    quad->setPivotX(0);
    quad->setX(1.0f);
    CoordinatesNormalization::NormalizeCoords(quad);
    // On the stage the quad starts at 0.25 + 1.0 = 1.25; doubled, 2.5 rounds to 3, which is 1.5.
    EXPECT_FLOAT_EQ(quad->x() + parent->x(), 1.5f);
}

TEST(CoordinatesNormalization, NothingHappensWithoutParentObjectOrParameters)
{
    ResourceScale scale(ResourceVersion::SIMPLE);
    auto quad = engine::Quad::create(10, 10);
    quad->setX(1.3f);
    CoordinatesNormalization::NormalizeCoords(quad);
    // Without a parent the object keeps its fractional position.
    EXPECT_FLOAT_EQ(quad->x(), 1.3f);
    EXPECT_NO_THROW(CoordinatesNormalization::NormalizeCoords(std::shared_ptr<engine::DisplayObject>()));

    // An invalid resource version is fatal for the factor, and swallowed by snapping.
    auto parent = std::make_shared<engine::DisplayObjectContainer>();
    parent->addChild(quad);
    ResourceScale broken(9);
    EXPECT_NO_THROW(CoordinatesNormalization::NormalizeCoords(quad));
    EXPECT_FLOAT_EQ(quad->x(), 1.3f);
}

TEST(CoordinatesNormalization, PivotAndPosition)
{
    ResourceScale scale(ResourceVersion::HIGH);
    auto parent = std::make_shared<engine::DisplayObjectContainer>();
    auto quad = engine::Quad::create(10, 10);
    parent->addChild(quad);
    CoordinatesNormalization::SetNormalizedPivot(*quad, 10, 7.9);
    EXPECT_FLOAT_EQ(quad->pivotX(), 10);
    EXPECT_FLOAT_EQ(quad->pivotY(), 8);
    CoordinatesNormalization::SetNormalizedPivot(*quad, 0, 0);
    CoordinatesNormalization::SetNormalizedPos(quad, 0.5, 0.1);
    // The factor is 3 here: 0.5 gives 1.5, rounded to 2, hence 2/3, while 0.1 gives 0.3 and drops
    // to 0.
    EXPECT_NEAR(quad->x(), 2.0 / 3, 1e-6);
    EXPECT_NEAR(quad->y(), 0.0, 1e-6);
}
