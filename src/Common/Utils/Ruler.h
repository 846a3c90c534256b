#pragma once

#include <memory>

#include "Common/Constants/CommonConstants.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Quad;
class TextField;
class TouchEvent;
}

// A developer aid for laying screens out by eye: scales along the left and top edges,
// two draggable guide lines and a readout of their distance from a start point. Hidden
// ones build nothing and ignore every call.
class Ruler : public engine::DisplayObjectContainer {
public:
    static std::shared_ptr<Ruler> Create(bool visible = CommonConstants::RULER_VISIBLE);

    void init();
    void setStartPoint(double x, double y);
    void OnResize();

    bool IsVisible() const { return mVisible; }
    const std::shared_ptr<engine::TextField>& XTextField() const { return x_textfield; }
    const std::shared_ptr<engine::TextField>& YTextField() const { return y_textfield; }
    const std::shared_ptr<engine::DisplayObjectContainer>& HorizontalLine() const { return horizontal_line; }
    const std::shared_ptr<engine::DisplayObjectContainer>& VerticalLine() const { return vertical_line; }

    // "12.0" for whole values, else one decimal.
    static std::string Readout(double distance);

    struct Key {};
    Ruler(Key, bool visible);

private:
    void OnLineTouch(engine::TouchEvent& event, bool horizontal);
    void AddScale(bool vertical, double start, double length);
    static double LongSide();

    bool mVisible;
    std::shared_ptr<engine::DisplayObjectContainer> quad_layer;
    std::shared_ptr<engine::DisplayObjectContainer> text_layer;
    std::shared_ptr<engine::Quad> coordinates_bg;
    std::shared_ptr<engine::TextField> x_textfield;
    std::shared_ptr<engine::TextField> y_textfield;
    std::shared_ptr<engine::DisplayObjectContainer> horizontal_line;
    std::shared_ptr<engine::DisplayObjectContainer> vertical_line;
    double display_object_x = 0;
    double display_object_y = 0;
};
