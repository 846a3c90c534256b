#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"

class VisibleItem;

// The half-second pulse of the two pieces of a proposed swap.
class HintVisualiser : public engine::Animatable, public IDeleteable {
public:
    static constexpr double PULSE_TIME = 0.5;
    using ItemAt = std::function<std::shared_ptr<VisibleItem>(int x, int y)>;

    explicit HintVisualiser(ItemAt itemAt) : mItemAt(std::move(itemAt)) {}

    void VisualiseHint(int x1, int y1, int x2, int y2);
    // Both pieces back at scale 1; nothing when no pulse runs.
    void Stop();
    bool IsComplete() const { return mComplete; }
    void advanceTime(double seconds) override;
    void Delete() override;

    // The pulse's scale at progress p (0..1) of its half second.
    static double ScaleAt(double p);

private:
    ItemAt mItemAt;
    std::shared_ptr<VisibleItem> mFirst;
    std::shared_ptr<VisibleItem> mSecond;
    double mTime = 0;
    bool mComplete = true;
};
