/*
 * Fills rest by testing the group's cells one by one against the shape's cells. rest is cleared
 * first, so passing the same vector as group would give an empty result.
 */
#include "GamePlay/LevelField/Matching/ItemsExclusion.h"

#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

void ItemsExclusion::ExcludeShapeFromGroup(ShapeData& shape, IntCoordsVector& group, IntCoordsVector& rest)
{
    rest.Clear();
    IntCoordsVector& cells = shape.GetIntCoordsVectorInstance();
    for (int i = 0; i < group.Size(); ++i) {
        const IntPoint& cell = group.GetElementRef(i);
        bool inShape = false;
        for (int j = 0; j < cells.Size() && !inShape; ++j) inShape = cells.GetElementRef(j).IsEqualWith(cell);
        if (!inShape) rest.AddPos(cell.x, cell.y);
    }
}
