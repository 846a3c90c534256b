/*
 * Takes a flower of three layers apart by swapping images. While layers remain, DestroyLayer
 * answers within the same call; for the last one it stores the answer and starts a swell, which
 * advanceTime runs and then ends by giving that answer.
 */
#include "GamePlay/Items/FlowerItem/FlowerItem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/ItemResources.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

FlowerItem::FlowerItem()
    : VisibleItem(Item::FLOWER)
{
    mSprite->setTouchable(false);
    // Images are stored in reverse of their numbers: index 0, the last layer, gets flower_state3
    // and index 2, the full flower, gets flower_state1.
    for (int i = 0; i < MAX_LAYERS; ++i)
        mLayersImages[static_cast<size_t>(i)] = ItemResources::NewImage("flower_state" + std::to_string(MAX_LAYERS - i));
    ShowLayer();
}

void FlowerItem::ShowLayer()
{
    for (const auto& image : mLayersImages)
        image->removeFromParent();
    // Clamped to 0 so that the last layer's image stays on show after it is destroyed, for the
    // swell to scale.
    mSprite->addChild(mLayersImages[static_cast<size_t>(std::max(0, mLayers - 1))]);
}

void FlowerItem::DestroyLayer(LayerEffect::Answerer answer)
{
    if (mLayers <= 0)
        UtilFunctions::FatalError("FlowerItem::DestroyTopMostLayer - no more levels: " + std::to_string(mLayers));
    ItemResources::RaiseInParent(mSprite);
    --mLayers;
    ShowLayer();
    if (mLayers > 0) {
        answer.Give(shared_from_this(), false);
        return;
    }
    mOnComplete = std::move(answer);
    mSwellTime = 0;
}

void FlowerItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    if (mSwellTime < 0)
        return;
    mSwellTime = std::min(SWELL_TIME, mSwellTime + seconds);
    // Grows evenly from 1 to 1.2: 0.2 s into the swell the scale is 1.1.
    mLayersImages[0]->setScale(static_cast<float>(1 + 0.2 * mSwellTime / SWELL_TIME));
    if (mSwellTime < SWELL_TIME)
        return;
    // Ended before the answer is given, so the answer comes once and IsSwelling() is already
    // false.
    mSwellTime = -1;
    mOnComplete.Give(shared_from_this(), true);
}

void FlowerItem::Reset()
{
    for (const auto& image : mLayersImages)
        image->setScale(1);
    VisibleItem::Reset();
}

void FlowerItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    for (const auto& image : mLayersImages)
        if (image && image->parent())
            CoordinatesNormalization::NormalizeCoords(image);
}

void FlowerItem::Delete()
{
    if (IsDeleted())
        return;
    mOnComplete = {};
    for (auto& image : mLayersImages)
        image.reset();
    VisibleItem::Delete();
}
