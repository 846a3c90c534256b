/*
 * Fits an object to the stored stage size: the scale is reset first, the width and height set
 * last.
 */
#include "Common/GameOptions/VisibleStage.h"

#include "engine/display/DisplayObject.h"

int VisibleStage::sWidth = 0;
int VisibleStage::sHeight = 0;

void VisibleStage::StretchOver(engine::DisplayObject& object)
{
    object.setScaleX(1);
    object.setScaleY(1);
    object.setWidth(static_cast<float>(sWidth));
    object.setHeight(static_cast<float>(sHeight));
}
