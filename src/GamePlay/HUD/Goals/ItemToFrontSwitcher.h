#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"

namespace engine {
class DisplayObjectContainer;
class Image;
}
class VisibleItem;

// Lifts one board piece over a fading glow into the field's top effects layer, grows it
// back to full size in 0.2 s and returns it to its layer.
class ItemToFrontSwitcher : public IDeleteable {
public:
    static constexpr double SWITCH_TIME = 0.2;

    ItemToFrontSwitcher();
    void Start(int column, int row, double glowExtraScale, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mActive; }
    void Delete() override;

private:
    std::shared_ptr<engine::Image> mGlow;
    std::shared_ptr<VisibleItem> mItem;
    std::shared_ptr<engine::DisplayObjectContainer> mItemParent;
    double mElapsed = 0;
    double mGlowExtraScale = 0;
    bool mActive = false;
    std::function<void()> mOnComplete;
};
