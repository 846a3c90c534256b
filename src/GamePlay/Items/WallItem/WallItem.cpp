/*
 * Runs a wall piece that loses one layer per hit, from the top down. A hit lowers the layer count
 * at once and shows the next picture, while a separate effect per layer plays dust and shards, so
 * several layers may be breaking together. The answer for each hit waits in a slot for its layer,
 * and CallbacksOrdering releases the answers in layer order even when effects end out of order.
 * Layer numbers run from 1, array slots from 0.
 */
#include "GamePlay/Items/WallItem/WallItem.h"

#include <string>
#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/CallbacksOrdering.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/ItemResources.h"
#include "GamePlay/Items/WallItem/WallDestroyerAnimation.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

WallItem::WallItem()
    : VisibleItem(Item::WALL)
    , mDelayedSoundToken(ItemResources::PieceSoundToken("WallItem"))
{
    mSprite->setTouchable(false);
    for (int i = 0; i < MAX_LAYERS; ++i) {
        mWallLayersImages[static_cast<size_t>(i)] = ItemResources::NewImage("wallItem01_" + std::to_string(i));
        // Slot i serves layer i + 1, the number the effect reports when it ends. No layer picture
        // is attached yet; ShowLayers does that once the count is set.
        mWallDestroyerAnimations[static_cast<size_t>(i)] = std::make_shared<WallDestroyerAnimation>(mSprite, i + 1);
    }
    mShakeAnimation.InitFromGlobalPool("WallShake");
    mShakeCallback = [this](SingleAnimation&, const AnimationFrameData* frame) {
        // Moves the visible layer sideways. A track x of -50 means no shift; -45 with a cell size
        // of 80 gives 5 * 80 / 100 = 4. The check on mLayers keeps the index from going below 0.
        if (frame && mLayers > 0)
            mWallLayersImages[static_cast<size_t>(mLayers - 1)]->setX(static_cast<float>((frame->x + 50) * ItemResources::CellSize() / 100));
    };
    mCallbacksOrdering = std::make_shared<CallbacksOrdering>(1);
    // The container's room for every layer's dust and shards at once is made now, not at the
    // first hit.
    for (const bool attached : {true, false})
        for (const auto& effect : mWallDestroyerAnimations)
            effect->AttachImages(attached);
}

void WallItem::OnItemPlacedInLevel()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto walls = level ? level->AllWallsPropertiesInstance() : nullptr;
    const auto record = walls ? walls->GetWallPropertiesByLevelCoords(LevelX(), LevelY()) : nullptr;
    LayersCount(record ? record->Layers() : 1);
}

void WallItem::LayersCount(int layers)
{
    if (layers < 1 || layers > MAX_LAYERS)
        UtilFunctions::FatalError("WallItem::LayersCount - wrong layers count: " + std::to_string(layers));
    mLayers = layers;
    // The ordering is sized by the layer count, so a new count needs a new one. Answers still
    // waiting in the old one are dropped with it.
    if (mCallbacksOrdering)
        mCallbacksOrdering->Delete();
    mCallbacksOrdering = std::make_shared<CallbacksOrdering>(layers);
    ShowLayers();
}

void WallItem::ShowLayers()
{
    for (const auto& image : mWallLayersImages)
        image->removeFromParent();
    if (mLayers > 0) {
        const auto& image = mWallLayersImages[static_cast<size_t>(mLayers - 1)];
        // A shake may have been cut short and left this picture off centre.
        image->setX(0);
        mSprite->addChild(image);
    }
}

void WallItem::DestroyLayer(LayerEffect::Answerer answer)
{
    if (mLayers <= 0)
        UtilFunctions::FatalError("WallItem::DestroyTopMostLayer - no more levels: " + std::to_string(mLayers));
    // Shards fly beyond the cell, so the wall is first raised among its parent's children.
    ItemResources::RaiseInParent(mSprite);
    // From here mLayers is both the number of layers left and the slot of the broken one. A hit on
    // three layers leaves 2, shows picture 1 and starts effect 2, which reports layer 3.
    --mLayers;
    ShowLayers();
    if (const auto sounds = ItemResources::Sounds())
        ItemResources::PlayDelayed(sounds->GetWallDestroySound(), mDelayedSoundToken);
    mShakeAnimation.Stop();
    if (mLayers > 0) {
        const auto& shake = *mShakeAnimation.GetSingleAnimationData();
        mShakeAnimation.Start(shake.DefaultDelay(), shake.DefaultDuration(), mShakeCallback);
    }
    // Stored before the effect starts, so the answer is in place whenever the effect ends.
    mLayerAnswers[static_cast<size_t>(mLayers)] = std::move(answer);
    // The effects and the ordering die with the wall, so their callbacks may hold `this`.
    mWallDestroyerAnimations[static_cast<size_t>(mLayers)]->Start([this](LayerEffect::Answer, int layer) { OnLayerEffectDone(layer); }, nullptr);
}

void WallItem::OnLayerEffectDone(int layer)
{
    // Slots leave from the top layer down, so a lower layer that ends first waits.
    const auto ordering = mCallbacksOrdering;
    ordering->CallbackArrived(
        [this, layer]() {
            if (layer == 1)
                mShakeAnimation.Stop();
            // The second argument is true for the bottom layer, which is the last to go.
            mLayerAnswers[static_cast<size_t>(layer - 1)].Give(shared_from_this(), layer == 1);
        },
        layer - 1);
}

void WallItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    mShakeAnimation.advanceTime(seconds);
    for (const auto& effect : mWallDestroyerAnimations)
        if (effect)
            effect->advanceTime(seconds);
}

// Detached layer pictures are skipped; ShowLayers sets their x to 0 when they come into view.
void WallItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    for (const auto& image : mWallLayersImages)
        if (image && image->parent())
            CoordinatesNormalization::NormalizeCoords(image);
}

void WallItem::Delete()
{
    if (IsDeleted())
        return;
    // Waiting answers are dropped without being given, then the ordering and effects whose
    // callbacks hold `this` go before the base class disposes the sprite.
    mLayerAnswers = {};
    if (mCallbacksOrdering)
        mCallbacksOrdering->Delete();
    mCallbacksOrdering.reset();
    for (auto& effect : mWallDestroyerAnimations) {
        if (effect)
            effect->Delete();
        effect.reset();
    }
    for (auto& image : mWallLayersImages)
        image.reset();
    mShakeAnimation.Delete();
    mShakeCallback = nullptr;
    VisibleItem::Delete();
}
