#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"

class IMatchField;
class ShapeData;

// A matched shape of honeycombs or beehives slides into its pivot cell, where one beehive
// or one honey takes its place.
class ShapeCollapse : public IDeleteable, public std::enable_shared_from_this<ShapeCollapse> {
public:
    // The largest shape on an 8 by 8 board, a cross over a full row and column, moves 14.
    static constexpr int MAX_COLLAPSING_ITEMS = 15;

    explicit ShapeCollapse(std::shared_ptr<IMatchField> field) : mField(field) {}

    void Collapse(std::shared_ptr<ShapeData> shape);
    bool IsComplete() const { return !mIsActive; }
    // The index among the shape's cells of the cell the pieces gather in.
    static int PivotIndex(ShapeData& shape, const IMatchField& field);
    void Delete() override;

private:
    void OnItemComplete();
    void DeleteCollapsedItems();

    std::weak_ptr<IMatchField> mField;
    std::shared_ptr<ShapeData> mShapeDataRef;
    int mStartedItem = 0;
    int mItemsToComplete = 0;
    int mPivotItemIdx = 0;
    bool mIsActive = false;
    int mGeneration = 0;
};
