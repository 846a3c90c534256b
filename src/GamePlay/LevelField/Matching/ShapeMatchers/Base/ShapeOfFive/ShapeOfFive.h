#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/core/CallbackSlot.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ItemsMarking.h"

class IMatchField;
class ShapeData;

// The presentation of a five-line: its big explosion, shine, silhouettes and arrows, and the
// marking of every other plain berry of its colour.
class ShapeOfFive : public IDeleteable, public std::enable_shared_from_this<ShapeOfFive> {
public:
    static constexpr double ANIMATION_SPREAD_SPEED = 0.07;
    static constexpr double TIME_TO_START_SHOT = 0.07;

    ShapeOfFive(std::shared_ptr<IMatchField> field, int width, int height);

    // Shapes of other kinds leave it inactive; colour is the line's plain-berry code.
    void Start(ShapeData& shape, int colour);
    void advanceTime(double) {}
    bool IsComplete() const { return !mIsActive; }
    void Delete() override;

private:
    void OnPartComplete();

    std::weak_ptr<IMatchField> mField;
    std::shared_ptr<ItemsMarking> mItemsMarking;
    bool mIsActive = false;
    int mPartsToComplete = 0;
    // Each start is a round: parts of an earlier line stay silent.
    engine::CallbackGuard<ShapeOfFive> mCallbacks;
};
