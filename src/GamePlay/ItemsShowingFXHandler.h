#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/AnimatedScalingParameters.h"
#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"

// Pops the berries of a new level in one by one: each grows from nothing after a random delay.
class ItemsShowingFXHandler : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ItemsShowingFXHandler> {
public:
    static constexpr double ITEM_SPAWN_TIME = 0.7;

    ItemsShowingFXHandler(int width, int height);
    void PrepareItemsForShowing();
    void ShowItems(std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    void Delete() override;

private:
    void OnItemDoneOnLevelShow();

    int mWidth;
    int mHeight;
    std::vector<double> mItemsShowDelay;
    int mCountItemsToShowOnLevelShow = 0;
    std::function<void()> mOnCompleteFunc;
    AnimatedScalingParameters mHelperAnimatedScalingParameters;
};
