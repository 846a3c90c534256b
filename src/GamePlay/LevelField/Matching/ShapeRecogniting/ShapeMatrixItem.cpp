/*
 * Maps an oriented type code to its size formula, so a search can loop over the codes and test one
 * cell against each shape.
 */
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeMatrixItem.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"

int ShapeMatrixItem::GetShapeSize(int type) const
{
    // Several types can hold for one cell: with DownItems 4 and no other runs, the vertical lines
    // give 3, 4 and 5. Lines have a fixed size, while G, T and cross sizes grow with their runs.
    switch (type) {
    case ShapeType::THREE_V_LINE: return GetShapeSizeAsThreeVLine();
    case ShapeType::THREE_H_LINE: return GetShapeSizeAsThreeHLine();
    case ShapeType::FOUR_V_LINE: return GetShapeSizeAsFourVLine();
    case ShapeType::FOUR_H_LINE: return GetShapeSizeAsFourHLine();
    case ShapeType::FIVE_V_LINE: return GetShapeSizeAsFiveVLine();
    case ShapeType::FIVE_H_LINE: return GetShapeSizeAsFiveHLine();
    case ShapeType::G_LEFT_UP: return GetShapeSizeAsGLeftUp();
    case ShapeType::G_RIGHT_UP: return GetShapeSizeAsGRightUp();
    case ShapeType::G_LEFT_DOWN: return GetShapeSizeAsGLeftDown();
    case ShapeType::G_RIGHT_DOWN: return GetShapeSizeAsGRightDown();
    case ShapeType::T_DOWN: return GetShapeSizeAsTDown();
    case ShapeType::T_RIGHT: return GetShapeSizeAsTRight();
    case ShapeType::T_UP: return GetShapeSizeAsTUp();
    case ShapeType::T_LEFT: return GetShapeSizeAsTLeft();
    case ShapeType::CROSS: return GetShapeSizeAsCross();
    default: UtilFunctions::FatalError("GetShapeSize - Wrong shape type");
    }
}

bool ShapeMatrixItem::IsOfShapeType(int type) const
{
    // The range is checked first, so a bad code is reported under this method's name.
    if (type < ShapeType::FIRST_SHAPE_TYPE || type > ShapeType::LAST_SHAPE_TYPE) UtilFunctions::FatalError("IsOfShapeType - Wrong shape type");
    return GetShapeSize(type) > 0;
}
