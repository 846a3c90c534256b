/*
 * Throws the board's ice-free berries and tells its owner when the last has been caught or lost,
 * and again when the last has finished. Start walks the board, takes a pooled item for each berry
 * and joins one shared step to the bonus clock, which then drives all of them. Two counters start
 * equal and fall separately, because a caught berry still shows its score after it has been
 * counted as caught. The pool outlives a throw and its items are used again from the front.
 */
#include "GamePlay/LevelField/BerryCatching/LevelItemsCatching/LevelItemsCatching.h"

#include "GamePlay/GamePlay.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/BonusResources.h"
#include "GamePlay/LevelField/BerryCatching/LevelItemsCatching/FlyingItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "engine/display/DisplayObjectContainer.h"

LevelItemsCatching::LevelItemsCatching()
    : mLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
}

// Without a score picture the pool stays as it is and Start makes items when it needs them. A 9 by
// 9 board would give 81 items and room for 162 more children.
void LevelItemsCatching::FillPool(const std::shared_ptr<const BonusResources>& textures,
                                  const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer)
{
    mTextures = textures;
    const auto picture = textures ? textures->SmallScore(Item::FIRST_BERRY, 0) : nullptr;
    const auto cells = static_cast<std::size_t>(BonusModeContext::LevelWidth() * BonusModeContext::LevelHeight());
    if (!picture)
        return;
    mItemsVector.reserve(cells);
    while (mPool.size() < cells)
        mPool.push_back(std::make_shared<ItemsCatching::FlyingItem>(picture));
    // Every thrown berry falls into the layer, and so does the score of each caught one.
    if (itemsLayer)
        itemsLayer->reserveChildren(itemsLayer->numChildren() + 2 * static_cast<int>(cells));
}

// The textures given to FillPool come first, then the shared effect textures; the result is null
// when neither is there.
std::shared_ptr<engine::Texture> LevelItemsCatching::ScorePicture(const BerryItem& berry) const
{
    if (mTextures)
        return mTextures->SmallScore(berry.Type(), berry.Multiplier());
    const auto textures = BonusModeContext::FXTextures();
    return textures ? textures->GetMixedItemScore_Texture(berry.Type(), berry.Multiplier()) : nullptr;
}

void LevelItemsCatching::Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer,
                               std::function<void()> onNeedToShowMixer, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("LevelItemsCatching::Start - called when is active");
    mIsActive = true;
    mOnNeedToShowMixer = std::move(onNeedToShowMixer);
    mOnComplete = std::move(onComplete);
    BonusModeContext::JoinClock(mStep);
    mItemsVector.clear();

    // The bottom of the visible stage in this layer's coordinates, plus 20, so a berry is lost
    // only after its centre has gone below the edge.
    const double lossLine = mLayer->globalToLocal(engine::Point(0, static_cast<float>(VisibleStage::Height()))).y + 20;
    const auto field = GamePlay::LevelFieldInstance();
    const int width = BonusModeContext::LevelWidth(), height = BonusModeContext::LevelHeight();
    // Goes from the bottom row up. The delay depends on the column alone, so a column leaves
    // together: column 3 waits 0.6 s. With no field the loop is skipped and the throw counts as
    // empty.
    for (int y = height - 1; field && y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const auto berry = std::dynamic_pointer_cast<BerryItem>(field->GetItem(x, y));
            // The cast gives null for an empty cell or another kind of item.
            if (!berry || !Item::IsBerryWithoutIce(berry->Type()))
                continue;
            if (const auto layer = berry->GetParent())
                berry->AddToParent(layer);
            const double speed = 25 + RandomSource::Next() * 10;
            const auto picture = ScorePicture(*berry);
            // The number of berries thrown so far is also the index of the next unused pool item,
            // so the pool grows only when it runs short.
            if (mItemsVector.size() == mPool.size())
                mPool.push_back(std::make_shared<ItemsCatching::FlyingItem>(picture));
            const auto& flying = mPool[mItemsVector.size()];
            flying->Start(berry, itemsLayer, picture, x * 0.2, speed, lossLine,
                          [this]() { OnNeedToStartMovesLeftBonusItems(); }, [this]() { OnFlyingItemAllComplete(); });
            mItemsVector.push_back(flying);
        }
    }
    // Counting after the loop is early enough: an item's Start only stores its callbacks, and they
    // first run from a later advanceTime.
    mMixedItems = mInFlyingItems = static_cast<int>(mItemsVector.size());
    // With nothing to throw, both callbacks run in their usual order before Start returns.
    if (mMixedItems == 0) {
        GamePlay::TakeAndCall(mOnNeedToShowMixer);
        Complete();
    }
}

void LevelItemsCatching::advanceTime(double seconds)
{
    // An item's callback may end the throw and change this vector, so the index and size are read
    // afresh on each pass.
    for (std::size_t i = 0; i < mItemsVector.size(); ++i)
        mItemsVector[i]->advanceTime(seconds);
}

void LevelItemsCatching::OnNeedToStartMovesLeftBonusItems()
{
    // Called once per berry; going below zero means some berry reported twice.
    --mMixedItems;
    if (mMixedItems < 0)
        UtilFunctions::FatalError("LevelItemsCatching::OnNeedToStartMovesLeftBonusItems - counter is somehow under zero");
    if (mMixedItems == 0)
        GamePlay::TakeAndCall(mOnNeedToShowMixer);
}

void LevelItemsCatching::OnFlyingItemAllComplete()
{
    --mInFlyingItems;
    if (mInFlyingItems < 0)
        UtilFunctions::FatalError("LevelItemsCatching::OnFlyingItemAllComplete - counter is somehow under zero");
    if (mInFlyingItems == 0)
        Complete();
}

void LevelItemsCatching::Complete()
{
    // The clock is left and the flag cleared first, so the callback may start another throw.
    // mItemsVector is kept for Items().
    BonusModeContext::LeaveClock(mStep);
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void LevelItemsCatching::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mLayer);
}

void LevelItemsCatching::Delete()
{
    // The step stops first, so that no tick reaches the items deleted next.
    if (mStep) {
        mStep->Stop();
        BonusModeContext::LeaveClock(mStep);
    }
    // Every item in mItemsVector comes from the pool, so this loop covers both.
    for (const auto& item : mPool)
        item->Delete();
    mItemsVector.clear();
    mPool.clear();
    mOnNeedToShowMixer = nullptr;
    mOnComplete = nullptr;
    mLayer->removeFromParent();
    mLayer->dispose();
}
