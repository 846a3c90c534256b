/*
 * Gathers the rotatable neighbours of a cell as RotatedItem records, lets them travel together
 * under its own sprite and seats them when the last one arrives. Start plans every route before a
 * piece moves, using the field's marks to share out the destination cells, and
 * OnItemRotationComplete counts the arrivals. Records live for one rotation and are deleted before
 * onComplete is called.
 */
#include "GamePlay/Items/FoxItem/AwakenFox/ItemsRotator/ItemsRotator.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "engine/display/DisplayObjectContainer.h"

namespace {

// The eight neighbours in reading order.
constexpr int READING_ORDER[RotatedItem::RING_SIZE][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

// The ring lists the neighbours in walking order, because RotatedItem steps through it by index:
// (0, -1) is followed by (1, -1), then (1, 0). READING_ORDER cannot serve for that.
ItemsRotator::ItemsRotator()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mFoxAroundCellsOffests{IntPoint{0, -1}, IntPoint{1, -1}, IntPoint{1, 0}, IntPoint{1, 1},
                             IntPoint{0, 1},  IntPoint{-1, 1}, IntPoint{-1, 0}, IntPoint{-1, -1}}
{
    mSprite->setTouchable(false);
    mItemsToRotateVector.reserve(RotatedItem::RING_SIZE);
}

std::shared_ptr<engine::DisplayObject> ItemsRotator::SpriteChildObject() const
{
    return mSprite;
}

bool ItemsRotator::CanRotateSomething(int column, int row) const
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return false;
    for (const auto& offset : READING_ORDER)
        if (field->GetItem(column + offset[0], row + offset[1])->CanBeRotatedByFox())
            return true;
    return false;
}

void ItemsRotator::Start(int column, int row, int direction, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("ItemsRotator::Start - called when is active");
    const auto field = GamePlay::LevelFieldInstance();
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // Marks left on the field would make usable cells look taken in CalcTrajectory.
    field->ResetAllMarks();
    for (const auto& offset : READING_ORDER) {
        const auto& piece = field->GetItem(column + offset[0], row + offset[1]);
        if (!piece->CanBeRotatedByFox())
            continue;
        auto record = std::make_shared<RotatedItem>();
        record->VisibleItemRef(piece);
        record->SpriteRef(mSprite);
        mItemsToRotateVector.push_back(std::move(record));
    }
    // All routes are fixed while every piece is still in its old cell, since the search reads the
    // field.
    for (const auto& record : mItemsToRotateVector)
        record->CalcTrajectory(column, row, mFoxAroundCellsOffests, direction);
    for (const auto& record : mItemsToRotateVector) {
        const auto& piece = record->VisibleItemRef();
        mLastItemsParentSprite = piece->GetParent();
        // A new parent changes what the local position means, so the global one is carried over
        // and the piece does not jump.
        piece->GetGlobalPosition(mHelperPoint);
        piece->AddToParent(mSprite);
        piece->SetGlobalPosition(mHelperPoint);
    }
    field->ResetAllMarks();
    // Set before the first Start, as arrivals count it down. With no records there would be no
    // arrival and no onComplete, which is why CanRotateSomething is to be asked first.
    mItemsToComplete = static_cast<int>(mItemsToRotateVector.size());
    for (const auto& record : mItemsToRotateVector)
        record->Start([this] { OnItemRotationComplete(); });
}

void ItemsRotator::OnItemRotationComplete()
{
    if (--mItemsToComplete < 0)
        UtilFunctions::FatalError("ItemsRotator::OnItemRotationComplete - counter is under zero");
    if (mItemsToComplete > 0)
        return;
    for (const auto& record : mItemsToRotateVector) {
        const auto& piece = record->VisibleItemRef();
        piece->GetGlobalPosition(mHelperPoint);
        if (mLastItemsParentSprite)
            piece->AddToParent(mLastItemsParentSprite);
        piece->SetGlobalPosition(mHelperPoint);
    }
    // Seating waits for all the pieces: a destination can be another piece's old cell, and each
    // record has cleared its own by the time it reports. Seated earlier, a piece could be removed
    // again when its neighbour's old cell is cleared.
    for (const auto& record : mItemsToRotateVector)
        record->SetItemToNewPos();
    for (const auto& record : mItemsToRotateVector)
        record->Delete();
    mItemsToRotateVector.clear();
    mIsActive = false;
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete)
        onComplete();
}

void ItemsRotator::advanceTime(double seconds)
{
    for (const auto& record : mItemsToRotateVector)
        record->advanceTime(seconds);
}

void ItemsRotator::Delete()
{
    for (const auto& record : mItemsToRotateVector)
        record->Delete();
    mItemsToRotateVector.clear();
    mOnComplete = nullptr;
    mLastItemsParentSprite.reset();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
}
