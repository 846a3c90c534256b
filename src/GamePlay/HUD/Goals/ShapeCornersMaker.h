#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Point.h"

namespace engine {
class Image;
}
class ShapeData;

// The photo frame round a taken shape: bracket corners at the shape's outer corners and
// in its bends, which close in on the cells in 0.1 s.
class ShapeCornersMaker : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ShapeCornersMaker> {
public:
    static constexpr bool MAKE_INTERN_CORNERS = true;
    static constexpr int CORNERS_COUNT = 12;
    static constexpr double DEFLATE_TIME = 0.1;
    enum class Diagonal { TopLeft, TopRight, BottomLeft, BottomRight };
    struct Corner {
        std::shared_ptr<engine::Image> image;
        engine::Point start;
        engine::Point end;
    };
    struct NeighbourItems {
        bool up = false, down = false, left = false, right = false;
    };
    // The stage position of a cell's middle.
    using CellCentre = std::function<engine::Point(int column, int row)>;

    ShapeCornersMaker(CellCentre cellCentre, double cellSize);
    void MakeCorners(ShapeData& shape);
    void StartDeflateAnimation(std::function<void()> onComplete);
    void ReleaseCorners();
    const std::shared_ptr<engine::DisplayObjectContainer>& GetSprite() const { return mSprite; }
    void advanceTime(double seconds) override;
    void Delete() override;

    bool IsActive() const { return mActive; }
    int UsedCorners() const { return mUsedCorners; }
    const Corner& GetCorner(int i) const { return mCorners[static_cast<size_t>(i)]; }
    // Where corner i stands now, in the container's coordinates.
    engine::Point CornerPosition(int i) const { return mPositions[static_cast<size_t>(i)]; }

private:
    void PutCorner(int column, int row, Diagonal diagonal, bool inner);
    void PlaceCorners(double f);

    CellCentre mCellCentre;
    double mCellSize;
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::array<Corner, CORNERS_COUNT> mCorners;
    std::array<engine::Point, CORNERS_COUNT> mPositions;
    int mUsedCorners = 0;
    double mElapsed = 0;
    bool mDeflating = false;
    bool mActive = false;
    std::function<void()> mOnComplete;
};
