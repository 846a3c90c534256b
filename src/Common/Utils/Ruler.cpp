/*
 * Draws an on-screen ruler: two edge strips with ticks, two guide lines that can be dragged, and a
 * readout of their distance from a start point. Create calls init, which builds the parts and the
 * touch listeners, then setStartPoint fills the scales. Dragging a line goes through OnLineTouch,
 * which subtracts the stored start point from the line's position. For a hidden ruler nothing is
 * built, and the public updates return at once.
 */
#include "Common/Utils/Ruler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

namespace {

constexpr std::uint32_t STRIP_COLOR = 0x424242;
constexpr std::uint32_t MARK_COLOR = 0xBFBFBF;
constexpr std::uint32_t LINE_COLOR = 0x58FFFF;
// Thickness of the two strips; the ticks end at their inner edge.
constexpr double EDGE = 9;
// Lowest position for a tick or a guide line, just past the strip that runs across it.
constexpr double LINE_MIN = 10;

std::shared_ptr<engine::TextField> Label(float width, float height, const std::string& text, float size,
                                         engine::HAlign align)
{
    engine::TextFormat format;
    format.font = std::string(CommonConstants::ROBOTO_FONT_NAME);
    format.size = size;
    format.color = MARK_COLOR;
    format.hAlign = align;
    format.vAlign = engine::VAlign::Center;
    auto field = engine::TextField::create(width, height, text, format);
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

// The strip is 4 units thick but fully transparent, and gives the thin line a wider area to touch.
// Both are centred on the container's zero (-2 to 2 and -0.25 to 0.25), so the container's x or y
// is exactly the measured position.
std::shared_ptr<engine::DisplayObjectContainer> GuideLine(bool horizontal, double length)
{
    auto line = std::make_shared<engine::DisplayObjectContainer>();
    const auto l = static_cast<float>(length);
    auto strip = engine::Quad::create(horizontal ? l : 4, horizontal ? 4 : l, LINE_COLOR);
    strip->setAlpha(0);
    auto visible = engine::Quad::create(horizontal ? l : 0.5f, horizontal ? 0.5f : l, LINE_COLOR);
    if (horizontal) {
        strip->setY(-2);
        visible->setY(-0.25f);
    } else {
        strip->setX(-2);
        visible->setX(-0.25f);
    }
    line->addChild(strip);
    line->addChild(visible);
    return line;
}

} // namespace

std::shared_ptr<Ruler> Ruler::Create(bool visible)
{
    auto ruler = std::make_shared<Ruler>(Key{}, visible);
    // init takes a weak handle from shared_from_this, so it has to wait until make_shared has
    // returned.
    ruler->init();
    return ruler;
}

Ruler::Ruler(Key, bool visible) : mVisible(visible)
{
    setVisible(visible);
}

double Ruler::LongSide()
{
    // Scales and guide lines of this length still span the stage when its width and height swap,
    // so OnResize need not rebuild them.
    return std::max(VisibleStage::Width(), VisibleStage::Height());
}

std::string Ruler::Readout(double distance)
{
    // Rounds to one decimal with halves going up: 2.25 gives 2.3, and -2.25 gives -2.2.
    const double rounded = std::floor(10 * distance + 0.5) / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", rounded);
    return text;
}

void Ruler::init()
{
    // The layers, labels and lines stay null in this case, which is why setStartPoint and OnResize
    // test the same flag before using them.
    if (!mVisible) {
        return;
    }
    const double longSide = LongSide();
    quad_layer = std::make_shared<engine::DisplayObjectContainer>();
    text_layer = std::make_shared<engine::DisplayObjectContainer>();
    coordinates_bg = engine::Quad::create(48, 12, STRIP_COLOR);
    coordinates_bg->setX(static_cast<float>(EDGE));
    coordinates_bg->setY(static_cast<float>(VisibleStage::Height() - 12));
    x_textfield = Label(24, 12, "x: ---", 6, engine::HAlign::Left);
    y_textfield = Label(24, 12, "y: ---", 6, engine::HAlign::Left);
    x_textfield->setX(coordinates_bg->x());
    y_textfield->setX(coordinates_bg->x() + 24);
    x_textfield->setY(coordinates_bg->y());
    y_textfield->setY(coordinates_bg->y());
    horizontal_line = GuideLine(true, longSide);
    horizontal_line->setX(static_cast<float>(EDGE));
    horizontal_line->setY(105);
    vertical_line = GuideLine(false, longSide);
    vertical_line->setX(80);
    vertical_line->setY(static_cast<float>(EDGE));
    // Later children are drawn on top, so the guide lines cross over the scales and the readout.
    for (const auto& child : std::vector<std::shared_ptr<engine::DisplayObject>>{
             quad_layer, text_layer, coordinates_bg, x_textfield, y_textfield, horizontal_line, vertical_line}) {
        addChild(child);
    }
    // The lines are children of the ruler and store these listeners; a strong handle would make
    // the ruler own itself.
    std::weak_ptr<Ruler> weak = std::static_pointer_cast<Ruler>(shared_from_this());
    horizontal_line->addEventListener(engine::Event::TOUCH, [weak](engine::Event& event) {
        if (auto self = weak.lock()) {
            self->OnLineTouch(static_cast<engine::TouchEvent&>(event), true);
        }
    });
    vertical_line->addEventListener(engine::Event::TOUCH, [weak](engine::Event& event) {
        if (auto self = weak.lock()) {
            self->OnLineTouch(static_cast<engine::TouchEvent&>(event), false);
        }
    });
    // Needs both layers in place, since it fills them with strips, ticks and labels.
    setStartPoint(0, 0);
}

void Ruler::AddScale(bool vertical, double start, double length)
{
    // Ticks from the start point outwards both ways; every tenth one long and labelled.
    auto tick = [&](double p, int k) {
        // Closer to zero a tick would run into the corner where the two strips meet.
        if (p < LINE_MIN) {
            return;
        }
        // Tick 20 is 7.5 long, tick 4 is 2 and tick 7 is 1. Negative numbers work alike, as -10 %
        // 10 is 0 and -3 % 2 is not.
        const double size = k % 10 == 0 ? 7.5 : (k % 2 == 0 ? 2 : 1);
        auto mark = engine::Quad::create(vertical ? static_cast<float>(size) : 0.5f,
                                         vertical ? 0.5f : static_cast<float>(size), MARK_COLOR);
        mark->setX(static_cast<float>(vertical ? EDGE - size : p));
        mark->setY(static_cast<float>(vertical ? p : EDGE - size));
        quad_layer->addChild(mark);
        if (k % 10 == 0) {
            auto label = Label(9, 9, std::to_string(k), 4, vertical ? engine::HAlign::Right : engine::HAlign::Left);
            if (vertical) {
                // Turned by -90 degrees about its top right corner, that corner at (0.5, p + 0.5).
                label->setPivotX(9);
                label->setRotation(static_cast<float>(-M_PI / 2));
                label->setX(0.5f);
                label->setY(static_cast<float>(p + 0.5));
            } else {
                label->setX(static_cast<float>(p + 0.5));
                label->setY(0.5f);
            }
            text_layer->addChild(label);
        }
    };
    int k = 0;
    // The start point itself is tick 0: with a start of 80, position 90 is labelled 10.
    for (double p = start; p < length; p += 1, ++k) {
        tick(p, k);
    }
    // Begins one step before the start so that tick 0 is not drawn twice; with a start of 80,
    // position 70 is labelled -10.
    k = -1;
    for (double p = start - 1; p > 0; p -= 1, --k) {
        tick(p, k);
    }
}

void Ruler::setStartPoint(double x, double y)
{
    if (!mVisible) {
        return;
    }
    // Kept for OnLineTouch. The readout texts do not change here; they follow with the next drag.
    display_object_x = x;
    display_object_y = y;
    // The layers stay frozen between rebuilds, so they are released before their children change
    // and frozen again once the scales are complete.
    quad_layer->setFrozen(false);
    text_layer->setFrozen(false);
    quad_layer->removeChildren(true);
    text_layer->removeChildren(true);
    const double longSide = LongSide();
    // The strips go in before the ticks, which would otherwise be covered by them.
    quad_layer->addChild(engine::Quad::create(static_cast<float>(EDGE), static_cast<float>(longSide), STRIP_COLOR));
    quad_layer->addChild(engine::Quad::create(static_cast<float>(longSide), static_cast<float>(EDGE), STRIP_COLOR));
    AddScale(true, y, longSide);
    AddScale(false, x, longSide);
    quad_layer->setFrozen(true);
    text_layer->setFrozen(true);
    for (const auto& label : text_layer->children()) {
        CoordinatesNormalization::NormalizeCoords(label);
    }
}

void Ruler::OnResize()
{
    if (!mVisible) {
        return;
    }
    const auto bottom = static_cast<float>(VisibleStage::Height() - 12);
    coordinates_bg->setY(bottom);
    x_textfield->setY(bottom);
    y_textfield->setY(bottom);
    // Pulls a line back that a smaller stage would leave outside: at x 700 on a stage 600 wide it
    // moves to 599.
    vertical_line->setX(std::min(vertical_line->x(), static_cast<float>(VisibleStage::Width() - 1)));
    horizontal_line->setY(std::min(horizontal_line->y(), static_cast<float>(VisibleStage::Height() - 1)));
}

void Ruler::OnLineTouch(engine::TouchEvent& event, bool horizontal)
{
    auto line = horizontal ? horizontal_line : vertical_line;
    // Exactly one finger on the screen, the releasing one included.
    int fingers = 0;
    for (const auto& touch : event.allTouches()) {
        // A hovering pointer is not a finger on the screen, so it does not count.
        fingers += touch->phase() == engine::TouchPhase::Hover ? 0 : 1;
    }
    if (fingers != 1) {
        return;
    }
    // Only movement counts; a press or release without it changes neither line nor readout.
    auto touch = event.getTouch(*line, engine::TouchPhase::Moved);
    if (!touch) {
        return;
    }
    // Taken in the parent's coordinates, the same ones the line's own x and y use.
    const engine::Point at = touch->location(line->parent().get());
    if (horizontal) {
        // std::clamp requires the lower bound not to exceed the upper, so the stage must be at
        // least 11 units high. With a start y of 100, a drag to 3 stops at 10 and reads "y:
        // -90.0".
        const double y = std::clamp(static_cast<double>(at.y), LINE_MIN, static_cast<double>(VisibleStage::Height() - 1));
        line->setY(static_cast<float>(y));
        y_textfield->setText("y: " + Readout(y - display_object_y));
    } else {
        const double x = std::clamp(static_cast<double>(at.x), LINE_MIN, static_cast<double>(VisibleStage::Width() - 1));
        line->setX(static_cast<float>(x));
        x_textfield->setText("x: " + Readout(x - display_object_x));
    }
    // The drag has been used here, so no further listener gets this event.
    event.stopImmediatePropagation();
}
