/*
 * Adds small rings to the shines that the base class plays on a shape's arm cells. The base
 * handles timing and completion; this code only schedules one ring for each slot the base has
 * used.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/InShapeItemsShine.h"

#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosions.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShape.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

namespace AngularShapeFX {

InShapeItemsShine::InShapeItemsShine(const std::shared_ptr<engine::Texture>& shine, ShapeEffectsStage stage,
                                     std::weak_ptr<InMatchItemExplosions> explosions)
    : ShapeCellImages({"InShapeItemsShine", MAX_ANIMATED_ITEMS_IN_SHAPE, "itemShine", "InMatchItemShine", AngularShape::ANIMATION_SPREAD_SPEED,
                       1, 0, false},
                      shine, std::move(stage)),
      mExplosions(std::move(explosions))
{
}

void InShapeItemsShine::Start(ShapeData& shape, std::function<void()> onComplete)
{
    // The completion goes to the base first, so a missing explosions controller or layer costs
    // only the rings.
    const int used = ShapeCellImages::Start(shape, std::move(onComplete));
    const auto explosions = mExplosions.lock();
    const auto layer = Stage().layer.lock();
    if (!explosions || !layer) return;
    auto& cells = shape.GetIntCoordsVectorInstance();
    for (int slot = 0; slot < used; ++slot) {
        // Slots leave out the anchor, so slot 0 belongs to cell 1.
        const IntPoint cell = cells.GetElementRef(slot + 1);
        const auto piece = Stage().pieceAt ? Stage().pieceAt(cell.x, cell.y) : nullptr;
        // The ring follows the piece's actual position, which may differ from the cell centre used
        // when there is no piece.
        const double x = piece ? piece->X() : Stage().CellCentre(cell.x), y = piece ? piece->Y() : Stage().CellCentre(cell.y);
        // Each ring starts 1/15 after its slot's own delay.
        explosions->AddSmallExplosion(layer, x, y, 20, 30, 0.1, SlotDelay(slot) + 1.0 / 15);
    }
}

}  // namespace AngularShapeFX
