#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/HUD/Goals/ItemToFrontSwitcher.h"

class ShapeData;

// Every cell of a shape switched to the front at once; 15 cover any cut-out of an 8 × 8 board.
class ShapeToFrontSwitcher : public IDeleteable {
public:
    static constexpr int SWITCHERS_COUNT = 15;

    ShapeToFrontSwitcher();
    void Start(ShapeData& shape, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mActive; }
    void Delete() override;

private:
    void OnItemToFrontSwitcherComplete();

    std::array<std::unique_ptr<ItemToFrontSwitcher>, SWITCHERS_COUNT> mSwitchers;
    int mToComplete = 0;
    bool mActive = false;
    std::function<void()> mOnComplete;
};
