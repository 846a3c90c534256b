#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/core/CallbackSlot.h"

class IMatchField;
class ShapeData;

// The marking effects on the plain berries of a five-line's colour outside the line.
class ItemsMarking : public IDeleteable, public std::enable_shared_from_this<ItemsMarking> {
public:
    ItemsMarking(std::shared_ptr<IMatchField> field, int width, int height) : mField(field), mWidth(width), mHeight(height) {}

    // Calls onComplete once, inside Start when there is no such berry.
    void Start(ShapeData& shape, int colour, std::function<void()> onComplete);
    void Delete() override;

private:
    void OnFXComplete();

    std::weak_ptr<IMatchField> mField;
    int mWidth;
    int mHeight;
    int mItemsToComplete = 0;
    std::function<void()> mOnComplete;
    // Each start is a round: effects of an earlier line stay silent.
    engine::CallbackGuard<ItemsMarking> mCallbacks;
};
