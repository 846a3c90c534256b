/*
 * Builds the static picture of the board once, in the constructor: a checkerboard of cells with
 * grass on top, and a border wherever a cell meets a hole. Cells and border are separate layers
 * under one sprite, which the other methods attach, normalize or remove. AddPiece places every
 * image, with all of them sharing the scale set from the cell size.
 */
#include "GamePlay/LevelField/BackGround/LevelFieldBackGroundController.h"

#include <numbers>

#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/LevelField/BackGround/LevelFieldBackGroundData.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

LevelFieldBackGroundController::LevelFieldBackGroundController(std::shared_ptr<LevelFieldBackGroundData> data, bool blended)
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mCells(std::make_shared<engine::DisplayObjectContainer>())
    , mBorder(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    // The cells go in first, so that the border is drawn over them.
    mSprite->addChild(mCells);
    mSprite->addChild(mBorder);
    // Only the cell layer is changed; the border's blend mode is left alone.
    if (!blended)
        mCells->setBlendMode(engine::BlendMode::NONE);
    const double c = data->LevelCellSize;
    // The art is drawn for 40-unit cells.
    mScale = c / 40.0;
    for (int y = 0; y < data->Height(); ++y)
        for (int x = 0; x < data->Width(); ++x) {
            if (data->IsHole(x, y))
                continue;
            // Cell (0, 0) is even and fully opaque, while its neighbour (1, 0) is odd and gets the
            // second texture at 0.82 alpha.
            const bool odd = (x + y) % 2 == 1;
            AddPiece(mCells, odd ? data->LevelFieldCell02Texture : data->LevelFieldCell01Texture, x * c, y * c, 0, 0, 0,
                     odd ? 0.82 : 1.0);
            if (data->IsGrass(x, y))
                AddPiece(mCells, data->LevelFieldGrassCellTexture, x * c, y * c, 0, 0, 0);
        }
    // The pivot height for lines and corners alike. Without a line texture the lines are skipped,
    // but the corners still need a value, hence the 6.
    const double edge = data->BorderLineTexture ? data->BorderLineTexture->height() : 6;
    for (int y = 0; y < data->Height(); ++y)
        for (int x = 0; x < data->Width(); ++x) {
            // The checks below ask about cells one step outside the board, such as x = -1 or y =
            // Height(), so IsHole has to accept those coordinates.
            if (data->IsHole(x, y))
                continue;
            const double left = x * c, top = y * c, right = left + c, bottom = top + c;
            // Each line's inner side (the texture's bottom edge) lies on the cell's edge.
            if (data->IsHole(x, y - 1))
                AddPiece(mBorder, data->BorderLineTexture, left, top, 0, edge, 0);
            // The four lines go clockwise round the cell: each starts at the corner where the
            // previous one ends and is turned a further 90 degrees, with -90 standing for 270.
            if (data->IsHole(x + 1, y))
                AddPiece(mBorder, data->BorderLineTexture, right, top, 0, edge, 90);
            if (data->IsHole(x, y + 1))
                AddPiece(mBorder, data->BorderLineTexture, right, bottom, 0, edge, 180);
            if (data->IsHole(x - 1, y))
                AddPiece(mBorder, data->BorderLineTexture, left, bottom, 0, edge, -90);
            // Outer corners where two open sides meet; inner ones where a hole sits diagonally.
            const auto corner = [&](int dx, int dy, double px, double py, double degrees) {
                // With just one side open neither branch applies, because the straight line simply
                // runs on past this corner. For the top left corner, holes to the left and above
                // give an outer piece; cells on both sides with a hole at (x - 1, y - 1) give an
                // inner one.
                const bool sideX = data->IsHole(x + dx, y), sideY = data->IsHole(x, y + dy);
                if (sideX && sideY)
                    AddPiece(mBorder, data->BorderOuterCornerTexture, px, py, 0, edge, degrees);
                else if (!sideX && !sideY && data->IsHole(x + dx, y + dy))
                    AddPiece(mBorder, data->BorderInnerCornerTexture, px, py, 0, edge, degrees);
            };
            corner(-1, -1, left, top, -90);
            corner(1, -1, right, top, 0);
            corner(1, 1, right, bottom, 90);
            corner(-1, 1, left, bottom, 180);
        }
}

// The pivot point of the texture lands on (x, y), and the piece turns around it. A missing texture
// leaves the piece out, so incomplete art still gives a usable background.
void LevelFieldBackGroundController::AddPiece(const std::shared_ptr<engine::DisplayObjectContainer>& layer,
                                              const std::shared_ptr<engine::Texture>& texture, double x, double y,
                                              double pivotX, double pivotY, double degrees, double alpha)
{
    if (!texture)
        return;
    auto image = engine::Image::create(texture);
    image->setTouchable(false);
    image->setPivotX(static_cast<float>(pivotX));
    image->setPivotY(static_cast<float>(pivotY));
    // For 60-unit cells this is 1.5, which keeps lines and corners in proportion to the cells.
    image->setScale(static_cast<float>(mScale));
    // Callers give degrees, the image takes radians: 90 becomes about 1.571.
    image->setRotation(static_cast<float>(degrees * std::numbers::pi / 180));
    image->setX(static_cast<float>(x));
    image->setY(static_cast<float>(y));
    image->setAlpha(static_cast<float>(alpha));
    layer->addChild(image);
}

void LevelFieldBackGroundController::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent && mSprite)
        parent->addChild(mSprite);
}

void LevelFieldBackGroundController::OnNormalizeCoords()
{
    if (mSprite)
        CoordinatesNormalization::NormalizeCoords(mSprite);
}

void LevelFieldBackGroundController::Delete()
{
    // Makes a second Delete harmless; the null sprite also turns AddToParent and OnNormalizeCoords
    // into no-ops afterwards.
    if (!mSprite)
        return;
    // Detached before disposal, so the parent no longer holds a disposed child.
    mSprite->removeFromParent();
    mSprite->dispose();
    mSprite.reset();
    mCells.reset();
    mBorder.reset();
}
