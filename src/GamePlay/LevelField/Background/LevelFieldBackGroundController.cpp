/*
 * Builds the still picture under the pieces as three layers below one root: border, cell tiles and
 * grass. The constructor does the whole build: it first copies the item types into mTypes, and the
 * Add methods then read them through TypeAt and IsBoard, so the copy has to come before them. The
 * border is found by comparing neighbouring cells, starting one cell outside the board. Grass
 * tiles are also kept in mGrassGrid, which HideGrass and ShowGrass use to find a single tile
 * later. Delete lets go of the data, the tiles, the layers and the root.
 */
#include "GamePlay/LevelField/Background/LevelFieldBackGroundController.h"

#include "Common/Units/Direction.h"
#include "Common/Items/Item.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Background/LevelFieldBackGroundData.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

#include <numbers>
#include <string>

namespace {

constexpr double DEGREE = std::numbers::pi / 180.0;

// Pass centred for pictures that are placed by their middle or rotated; the cell tiles pass false
// because they are placed by their top left corner.
std::shared_ptr<engine::Image> HardEdgedImage(const std::shared_ptr<engine::Texture>& texture, bool centred)
{
    auto image = ImageRoutines::NewDefaultImage(texture, centred);
    image->setSmoothing(false);
    return image;
}

} // namespace

LevelFieldBackGroundController::LevelFieldBackGroundController(std::shared_ptr<LevelFieldBackGroundData> data,
                                                               bool blendCells)
    : mData(std::move(data))
    , mRoot(std::make_shared<engine::DisplayObjectContainer>())
    , mCellLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mBorderLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mGrassLayer(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto& level = *mData->LevelDataInstance();
    mWidth = level.LevelWidth();
    mHeight = level.LevelHeight();
    mCell = mData->LevelCellSize();
    // The grid is one cell larger on each side, and that ring keeps INVALID_ITEM. On a board 9
    // wide a row takes 11 entries, so cell (0, 0) sits at 1 * 11 + 0 + 1 = 12. TypeAt has to use
    // the same offset.
    mTypes.assign(static_cast<std::size_t>((mWidth + 2) * (mHeight + 2)), Item::INVALID_ITEM);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            mTypes[static_cast<std::size_t>((y + 1) * (mWidth + 2) + x + 1)] = ItemsTypeConvertor::XMLTypeToNativeType(
                level.StartLevelDataInstance()->GetStartLevelDataCell(x, y), *level.ItemsProbabilityInstance());

    mRoot->setTouchable(false);
    // With blending off, the tiles' pixels replace what lies behind them instead of mixing with
    // it.
    if (!blendCells)
        mCellLayer->setBlendMode(engine::BlendMode::NONE);
    // The tiles go in before the layer is frozen, because freezing turns its content into a static
    // batch. The border layer follows the same order; the grass layer is left unfrozen because its
    // tiles change visibility one by one.
    AddTiles();
    mCellLayer->setFrozen(true);
    // The border pieces' sizes are read before any of them is placed.
    for (const auto& texture : {mData->BorderLineTexture(), mData->BorderInnerCornerTexture(),
                                mData->BorderOuterCornerTexture()})
        if (!texture)
            UtilFunctions::FatalError("ImageRoutines::texture - texture is null");
    AddSegments();
    AddInnerCorners();
    AddOuterCorners();
    mBorderLayer->setFrozen(true);
    AddGrass();
    // Later children are drawn over earlier ones: the tiles cover the strip of border that reaches
    // under them, and the grass lies on the tiles.
    mRoot->addChild(mBorderLayer);
    mRoot->addChild(mCellLayer);
    mRoot->addChild(mGrassLayer);
}

int LevelFieldBackGroundController::TypeAt(int x, int y) const
{
    // Outside cells answer INVALID_ITEM, which lets the border passes start at -1 and look one
    // cell past the last row and column.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return Item::INVALID_ITEM;
    return mTypes[static_cast<std::size_t>((y + 1) * (mWidth + 2) + x + 1)];
}

// Gaps and outside cells both count as not board, so holes inside the level get a rim just as the
// outer edge does.
bool LevelFieldBackGroundController::IsBoard(int x, int y) const
{
    return !Item::IsInvalidOrGap(TypeAt(x, y));
}

void LevelFieldBackGroundController::AddTiles()
{
    for (int x = 0; x < mWidth; ++x) {
        for (int y = 0; y < mHeight; ++y) {
            if (TypeAt(x, y) == Item::LEVEL_GAP)
                continue;
            // The parity of x + y makes the checkerboard: (0, 0) and (1, 1) take the first
            // picture, (1, 0) and (0, 1) the second.
            const auto& texture = (x + y) % 2 == 0 ? mData->LevelFieldCell01Texture() : mData->LevelFieldCell02Texture();
            auto tile = HardEdgedImage(texture, false);
            // Half a unit into every neighbour, so that no seam shows between tiles.
            tile->setWidth(tile->width() + 1);
            tile->setHeight(tile->height() + 1);
            // With a cell of 40, tile (2, 1) starts at (79.5, 39.5); a picture 40 wide, widened to
            // 41, then ends at x = 120.5.
            tile->setX(static_cast<float>(mCell * x - 0.5));
            tile->setY(static_cast<float>(mCell * y - 0.5));
            mCellLayer->addChild(tile);
        }
    }
}

void LevelFieldBackGroundController::AddGrass()
{
    // Sized even when the level has no grass, so that GrassAt finds an empty entry, which means no
    // grass tile here, and can report it.
    mGrassGrid.assign(static_cast<std::size_t>(mHeight), std::vector<std::shared_ptr<engine::Image>>(static_cast<std::size_t>(mWidth)));
    const auto grass = mData->LevelDataInstance()->GrassCellsInstance();
    if (!grass)
        return;
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (TypeAt(x, y) == Item::LEVEL_GAP || !grass->IsGrassCell(x, y))
                continue;
            auto tile = HardEdgedImage(mData->LevelFieldGrassCellTexture(), true);
            // Grass is placed by its centre: with a cell of 40, column 3 gives 3 * 40 + 20 = 140.
            tile->setX(static_cast<float>(mCell * x + mCell / 2));
            tile->setY(static_cast<float>(mCell * y + mCell / 2));
            mGrassGrid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = tile;
            mGrassLayer->addChild(tile);
        }
    }
}

void LevelFieldBackGroundController::AddSegments()
{
    const double t = mData->BorderLineTexture()->frameHeight();
    const double c = mCell;
    // Each cell is compared only with its right and lower neighbour, so a shared edge is met once
    // and gets one line. Starting at -1 brings in the left and top rim; the right and bottom rim
    // come from the last column and row, whose neighbours lie outside.
    for (int x = -1; x < mWidth; ++x) {
        for (int y = -1; y < mHeight; ++y) {
            const bool right = IsBoard(x + 1, y);
            const bool down = IsBoard(x, y + 1);
            if (!IsBoard(x, y)) {
                // The line's centre lies half its thickness away from the edge, on the side that
                // is not board. With c = 40 and t = 10, the left rim (x = -1) is centred at 0 - 5
                // = -5, and the right rim of a board 9 wide (x = 8) at 360 + 5 = 365.
                if (right)
                    AddSegment((x + 1) * c - t / 2, y * c + c / 2, Direction::LEFT);
                if (down)
                    AddSegment(x * c + c / 2, (y + 1) * c - t / 2, Direction::UP);
            } else {
                if (!right)
                    AddSegment((x + 1) * c + t / 2, y * c + c / 2, Direction::RIGHT);
                if (!down)
                    AddSegment(x * c + c / 2, (y + 1) * c + t / 2, Direction::DOWN);
            }
        }
    }
}

void LevelFieldBackGroundController::AddSegment(double x, double y, int direction)
{
    auto line = HardEdgedImage(mData->BorderLineTexture(), true);
    line->setPivotX(line->pivotX() + 0.5f);
    line->setWidth(line->width() + 1);
    line->setHeight(line->height() + 1);
    double degrees = 0;
    switch (direction) {
    case Direction::UP: y += 0.5; break;
    case Direction::DOWN: degrees = 180; y -= 0.5; break;
    case Direction::LEFT: degrees = -90; x += 0.5; break;
    default: degrees = 90; x -= 0.5; break;
    }
    line->setX(static_cast<float>(x));
    line->setY(static_cast<float>(y));
    line->setRotation(static_cast<float>(degrees * DEGREE));
    mBorderLayer->addChild(line);
}

void LevelFieldBackGroundController::AddCorner(const std::shared_ptr<engine::Texture>& texture, double x, double y,
                                               double degrees)
{
    auto corner = HardEdgedImage(texture, true);
    corner->setX(static_cast<float>(x));
    corner->setY(static_cast<float>(y));
    corner->setRotation(static_cast<float>(degrees * DEGREE));
    mBorderLayer->addChild(corner);
}

void LevelFieldBackGroundController::AddInnerCorners()
{
    const auto& texture = mData->BorderInnerCornerTexture();
    // Half the picture's size, used to push its centre from the shared corner point into the empty
    // cell.
    const double h = texture->frameHeight() / 2;
    // On mobile each inner corner moves half a unit back towards the corner point on both axes.
    const double n = ZestrelGame::IsMobile() ? 0.5 : 0.0;
    for (int x = -1; x < mWidth; ++x) {
        for (int y = -1; y < mHeight; ++y) {
            // Looks at the four cells around one corner point, named by where they lie: top left,
            // top right, bottom left, bottom right.
            const bool tl = IsBoard(x, y), tr = IsBoard(x + 1, y), bl = IsBoard(x, y + 1), br = IsBoard(x + 1, y + 1);
            const double vx = (x + 1) * mCell, vy = (y + 1) * mCell;
            // An inner corner belongs in an empty cell whose two side neighbours at this point are
            // board. With the point at (80, 40) and h = 8, an empty top right cell puts the
            // picture at (88, 32), or (87.5, 32.5) on mobile. The four tests are independent,
            // since two board cells that touch only diagonally need two corners.
            if (!tr && tl && br)
                AddCorner(texture, vx + h - n, vy - h + n, 0);
            if (!bl && tl && br)
                AddCorner(texture, vx - h + n, vy + h - n, 180);
            if (!tl && tr && bl)
                AddCorner(texture, vx - h + n, vy - h + n, -90);
            if (!br && tr && bl)
                AddCorner(texture, vx + h - n, vy + h - n, 90);
        }
    }
}

void LevelFieldBackGroundController::AddOuterCorners()
{
    const auto& texture = mData->BorderOuterCornerTexture();
    for (int x = -1; x < mWidth; ++x) {
        for (int y = -1; y < mHeight; ++y) {
            const bool tl = IsBoard(x, y), tr = IsBoard(x + 1, y), bl = IsBoard(x, y + 1), br = IsBoard(x + 1, y + 1);
            // The bools add up as numbers: exactly one board cell around the point makes an
            // outward corner. Two cells in a row make a straight edge, while three cells, or two
            // on a diagonal, are left to AddInnerCorners.
            if (tl + tr + bl + br != 1)
                continue;
            // The unrotated picture has the board at its bottom left. At the board's own top left
            // corner (x = -1, y = -1) only br is set, which gives -90.
            const double degrees = bl ? 0 : br ? -90 : tr ? 180 : 90;
            AddCorner(texture, (x + 1) * mCell, (y + 1) * mCell, degrees);
        }
    }
}

std::shared_ptr<engine::Image> LevelFieldBackGroundController::GrassAt(int x, int y, const char* operation) const
{
    // The row is checked against the grid's own size, so once Delete has cleared the grid a lookup
    // ends in the error below instead of indexing an empty vector. A cell on the board without a
    // grass tile ends there too, with the caller's name in the message.
    if (x >= 0 && y >= 0 && y < static_cast<int>(mGrassGrid.size()) && x < mWidth) {
        if (auto tile = mGrassGrid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
            return tile;
    }
    UtilFunctions::FatalError(std::string("LevelFieldBackGroundController::") + operation + " - wrong coordinates: " +
                              std::to_string(x) + ", " + std::to_string(y));
    return nullptr;
}

// Only the visibility changes; the tile stays in mGrassGrid, so ShowGrass can find the same one
// again.
void LevelFieldBackGroundController::HideGrass(int x, int y)
{
    GrassAt(x, y, "HideGrass")->setVisible(false);
}

void LevelFieldBackGroundController::ShowGrass(int x, int y)
{
    auto tile = GrassAt(x, y, "ShowGrass");
    mGrassLayer->addChild(tile);
    tile->setVisible(true);
}

void LevelFieldBackGroundController::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mRoot);
    CoordinatesNormalization::NormalizeCoords(mBorderLayer);
    CoordinatesNormalization::NormalizeCoords(mCellLayer);
    CoordinatesNormalization::NormalizeCoords(mGrassLayer);
}

void LevelFieldBackGroundController::Delete()
{
    // The data can go first, as the rest of the clean-up works only on the grid, the layers and
    // the root.
    mData.reset();
    for (auto& row : mGrassGrid)
        for (auto& tile : row)
            if (tile)
                tile->dispose();
    mGrassGrid.clear();
    for (const auto& layer : {mBorderLayer, mCellLayer, mGrassLayer}) {
        layer->removeFromParent();
        layer->removeChildren(true);
    }
    mRoot->removeFromParent();
    mRoot->dispose();
}
