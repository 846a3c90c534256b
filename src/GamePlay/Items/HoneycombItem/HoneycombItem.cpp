/*
 * Shows the honeycomb piece as a single touchable image inside the piece's sprite.
 */
#include "GamePlay/Items/HoneycombItem/HoneycombItem.h"

#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/Items/ItemResources.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

HoneycombItem::HoneycombItem()
    : VisibleItem(Item::HONEYCOMB)
    , mImage(ItemResources::NewImage("honeycomb"))
{
    mImage->setTouchable(true);
    mSprite->addChild(mImage);
}

void HoneycombItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    // Delete drops the image, so a call that comes after it must skip this step.
    if (mImage)
        CoordinatesNormalization::NormalizeCoords(mImage);
}

void HoneycombItem::Delete()
{
    if (IsDeleted())
        return;
    mImage.reset();
    VisibleItem::Delete();
}
