/*
 * Frames a shape with up to twelve corner images that are made once and used again for each shape.
 * MakeCorners finds the corners from each cell's neighbours and places them, StartDeflateAnimation
 * puts the object on the clock, and advanceTime slides the corners inwards and then calls back.
 * The frame stays active after that, so that it can be flown elsewhere, until ReleaseCorners
 * empties the container for the next shape. MakeCorners and ReleaseCorners must alternate; calling
 * either out of turn is fatal.
 */
#include "GamePlay/HUD/Goals/ShapeCornersMaker.h"

#include <algorithm>
#include <numbers>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/geom/Rectangle.h"

ShapeCornersMaker::ShapeCornersMaker(CellCentre cellCentre, double cellSize)
    : mCellCentre(std::move(cellCentre)), mCellSize(cellSize), mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    const auto texture = GoalsShared::FieldTexture("patternCorner");
    for (auto& corner : mCorners) {
        // Without the texture the images stay null. Positions are still worked out, which is why
        // later code tests corner.image before using it.
        if (!texture) continue;
        corner.image = engine::Image::create(texture);
        corner.image->readjustSize();
        corner.image->setTouchable(false);
    }
}

// The container should already hang in its parent here, because PutCorner turns stage points into
// its local ones and that depends on the transforms above it. An empty shape gives an active frame
// with no corners, which still has to be released.
void ShapeCornersMaker::MakeCorners(ShapeData& shape)
{
    if (mActive) UtilFunctions::FatalError("ShapeCornersMaker::MakeCorners - called when is active");
    mActive = true;
    mDeflating = false;
    mElapsed = 0;
    mUsedCorners = 0;
    // The last frame left its own pivot, position and scale on the container, perhaps changed by a
    // flight. They must be neutral before PutCorner calls globalToLocal, or the new corners would
    // be shifted and scaled.
    mSprite->setX(0);
    mSprite->setY(0);
    mSprite->setPivotX(0);
    mSprite->setPivotY(0);
    mSprite->setScale(1);
    auto& cells = shape.GetIntCoordsVectorInstance();
    const auto has = [&cells](int x, int y) {
        for (int i = 0; i < cells.Size(); ++i) {
            const auto& cell = cells.GetElementRef(i);
            if (cell.x == x && cell.y == y) return true;
        }
        return false;
    };
    for (int i = 0; i < cells.Size(); ++i) {
        const IntPoint cell = cells.GetElementRef(i);
        NeighbourItems n;
        // Rows grow downwards, so the neighbour above has the smaller y.
        n.up = has(cell.x, cell.y - 1);
        n.down = has(cell.x, cell.y + 1);
        n.left = has(cell.x - 1, cell.y);
        n.right = has(cell.x + 1, cell.y);
        if (MAKE_INTERN_CORNERS) {
            // A bend is a cell with two neighbours at right angles. Take the cells (0,0), (1,0)
            // and (0,1): (0,0) has neighbours to the right and below, so it gets an inner
            // BottomRight corner here and an outer TopLeft one further down. The two end cells add
            // two outer corners each, six in all.
            if (n.up && n.left) PutCorner(cell.x, cell.y, Diagonal::TopLeft, true);
            if (n.up && n.right) PutCorner(cell.x, cell.y, Diagonal::TopRight, true);
            if (n.down && n.left) PutCorner(cell.x, cell.y, Diagonal::BottomLeft, true);
            if (n.down && n.right) PutCorner(cell.x, cell.y, Diagonal::BottomRight, true);
        }
        if (!n.up && !n.left) PutCorner(cell.x, cell.y, Diagonal::TopLeft, false);
        if (!n.up && !n.right) PutCorner(cell.x, cell.y, Diagonal::TopRight, false);
        if (!n.down && !n.left) PutCorner(cell.x, cell.y, Diagonal::BottomLeft, false);
        if (!n.down && !n.right) PutCorner(cell.x, cell.y, Diagonal::BottomRight, false);
    }
    // Later scaling and moving then act round the frame's middle.
    engine::Point low(1e9f, 1e9f), high(-1e9f, -1e9f);
    for (int i = 0; i < mUsedCorners; ++i) {
        const auto& corner = mCorners[static_cast<size_t>(i)];
        // The box starts as a bare point, so a corner without an image still counts towards the
        // middle.
        engine::Rectangle box(corner.start.x, corner.start.y, 0, 0);
        if (corner.image) corner.image->getBounds(mSprite.get(), box);
        low.setTo(std::min(low.x, box.x), std::min(low.y, box.y));
        high.setTo(std::max(high.x, box.x + box.width), std::max(high.y, box.y + box.height));
    }
    if (mUsedCorners == 0) return;
    const float midX = (low.x + high.x) / 2;
    const float midY = (low.y + high.y) / 2;
    // Pivot and position get the same value, so at scale 1 nothing shifts on screen.
    // ShapeCornersMakerMover also reads this position as the start of its flight.
    mSprite->setPivotX(midX);
    mSprite->setPivotY(midY);
    mSprite->setX(midX);
    mSprite->setY(midY);
}

void ShapeCornersMaker::PutCorner(int column, int row, Diagonal diagonal, bool inner)
{
    // Corners beyond the twelfth are dropped silently. A plus of five cells uses exactly twelve:
    // four inner ones in the centre cell and two outer ones on each arm.
    if (mUsedCorners >= CORNERS_COUNT) return;
    auto& corner = mCorners[static_cast<size_t>(mUsedCorners)];
    const auto centre = mSprite->globalToLocal(mCellCentre(column, row));
    // With a cell size of 100 an outer corner starts 80 from the cell's middle on both axes and
    // ends at 54, just outside the cell's edge at 50. An inner one goes from 70 to 44.
    const double d = (inner ? 0.7 : 0.8) * mCellSize;
    const double s = 0.26 * mCellSize;
    double turn = 0, sx = 0, sy = 0;
    switch (diagonal) {
    // The unturned image serves the outer top left corner; the other diagonals are quarter turns
    // of it.
    case Diagonal::TopLeft: turn = 0, sx = -1, sy = -1; break;
    case Diagonal::TopRight: turn = std::numbers::pi / 2, sx = 1, sy = -1; break;
    case Diagonal::BottomLeft: turn = -std::numbers::pi / 2, sx = -1, sy = 1; break;
    case Diagonal::BottomRight: turn = std::numbers::pi, sx = 1, sy = 1; break;
    default: UtilFunctions::FatalError("ShapeCornersMaker::PutCorner - wrong corner pos");
    }
    // A bend's bracket faces the opposite way to an outer corner on the same diagonal, hence the
    // half turn.
    if (inner) turn += std::numbers::pi;
    corner.start.setTo(static_cast<float>(centre.x + sx * d), static_cast<float>(centre.y + sy * d));
    corner.end.setTo(static_cast<float>(corner.start.x - sx * s), static_cast<float>(corner.start.y - sy * s));
    // Makes CornerPosition right even before the animation has taken a step.
    mPositions[static_cast<size_t>(mUsedCorners)] = corner.start;
    if (corner.image) {
        corner.image->setRotation(static_cast<float>(turn));
        corner.image->setX(corner.start.x);
        corner.image->setY(corner.start.y);
        mSprite->addChild(corner.image);
    }
    ++mUsedCorners;
}

// Puts each used corner at fraction f of its way from start (0) to end (1).
void ShapeCornersMaker::PlaceCorners(double f)
{
    for (int i = 0; i < mUsedCorners; ++i) {
        auto& corner = mCorners[static_cast<size_t>(i)];
        auto& at = mPositions[static_cast<size_t>(i)];
        at.setTo(static_cast<float>(corner.start.x + (corner.end.x - corner.start.x) * f),
                 static_cast<float>(corner.start.y + (corner.end.y - corner.start.y) * f));
        if (corner.image) {
            corner.image->setX(at.x);
            corner.image->setY(at.y);
        }
    }
}

void ShapeCornersMaker::StartDeflateAnimation(std::function<void()> onComplete)
{
    mOnComplete = std::move(onComplete);
    mDeflating = true;
    mElapsed = 0;
    // The object must be owned by a shared_ptr, or shared_from_this throws.
    if (const auto clock = GoalsShared::Clock()) clock->add(shared_from_this());
}

void ShapeCornersMaker::advanceTime(double seconds)
{
    if (!mActive) return;
    mElapsed += seconds;
    if (!mDeflating) return;
    const double t = mElapsed / DEFLATE_TIME;
    if (t <= 1) {
        // Cubing makes the corners start slowly and snap shut: at 0.05 s, half the time, they have
        // covered only an eighth of the way.
        PlaceCorners(t * t * t);
        return;
    }
    mDeflating = false;
    if (const auto clock = GoalsShared::Clock()) clock->remove(this);
    PlaceCorners(1);
    // The callback is moved out and the state settled before the call, so the callback may release
    // the frame or start another animation. Calling the member directly would let it be
    // overwritten while it runs.
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
}

void ShapeCornersMaker::ReleaseCorners()
{
    if (!mActive) UtilFunctions::FatalError("ShapeCornersMaker::ReleaseCorners - called when is inactive");
    // The images leave the container but stay in mCorners, ready for the next MakeCorners.
    mSprite->removeChildren();
    mSprite->removeFromParent();
    mUsedCorners = 0;
    mActive = false;
}

void ShapeCornersMaker::Delete()
{
    if (const auto clock = GoalsShared::Clock()) clock->remove(this);
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->removeChildren(true);
    }
    for (auto& corner : mCorners) corner.image.reset();
    // A waiting callback is dropped without being called.
    mOnComplete = nullptr;
    mActive = false;
}
