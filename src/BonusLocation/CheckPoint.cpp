/*
 * Draws one level marker from named textures and turns touches on it into a level click. Init
 * reads the level number, state and star count, so they have to be set before it; it picks the
 * layers by state, puts a current marker on the root clock and listens for touches unless the
 * level is closed. Touches go from OnTouch to OnCheckPointTouch, where the tap guard decides
 * whether OnClick runs. Delete undoes the clock and listener links.
 */
#include "BonusLocation/CheckPoint.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/Resources/MenuResources.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/input/Cursor.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <cmath>
#include <numbers>

// Offsets from the marker's origin with a tilt in degrees: a lone star is upright, a pair tilts by
// 25 and the side stars of a trio by 35. A count outside 1 to 3 gives no stars.
std::vector<CheckPoint::StarPlace> CheckPoint::StarPlaces(int stars)
{
    switch (stars) {
    case 1:
        return {{0, -29.5f, 0}};
    case 2:
        return {{-14, -27, -25}, {14, -27, 25}};
    case 3:
        return {{0, -29.5f, 0}, {-23, -20, -35}, {23, -20, 35}};
    default:
        return {};
    }
}

// The pivot is set to the image's middle, so x and y place its centre and later scaling happens
// about it. Without the resources or the texture nothing is added and the result is null, so a
// caller that uses the image has to test it.
std::shared_ptr<engine::Image> CheckPoint::Add(const std::string& name, float x, float y)
{
    const auto resources = ZestrelGame::MenuResourcesInstance();
    const auto texture = resources ? resources->GetTextureByName(name) : nullptr;
    if (!texture)
        return nullptr;
    auto image = engine::Image::create(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setX(x);
    image->setY(y);
    addChild(image);
    return image;
}

bool CheckPoint::OverlayMirrored() const
{
    return mOverlay && mOverlay->scaleX() < 0;
}

void CheckPoint::Init()
{
    const std::string base = "ca_level_" + std::to_string(ArtIndex(LevelNumber));
    if (State == MenuConstants::LEVEL_CURRENT_STATE) {
        mGlow = Add("ca_glow", 0, 0);
        Add(base, 0, 0);
        mOverlayName = "ca_level_open";
        mOverlay = Add(mOverlayName, 0, 4);
        Add("number_" + std::to_string(LevelNumber), 0, 0);
        Add("ca_empty_star", 0, -27);
        if (const auto clock = ZestrelGame::RootClock())
            clock->add(std::static_pointer_cast<CheckPoint>(shared_from_this()));
    } else if (State == MenuConstants::LEVEL_PASSED_STATE) {
        Add(base, 0, 0);
        Add("number_" + std::to_string(LevelNumber), 0, 0);
        // setRotation takes radians, so a tilt of 25 degrees is passed as about 0.436.
        for (const StarPlace& place : StarPlaces(StarsCount))
            if (auto star = Add("ca_full_star", place.x, place.y))
                star->setRotation(static_cast<float>(place.degrees * std::numbers::pi / 180));
    } else {
        Add(base, 0, 0);
        mOverlayName = "ca_level_closed";
        mOverlay = Add(mOverlayName, 0, 0);
        // A scale of -1 about the centred pivot flips the overlay in place; OverlayMirrored reads
        // the flip back from the sign.
        if (mOverlay && LevelNumber > 5)
            mOverlay->setScaleX(-1);
    }
    const bool open = State != MenuConstants::LEVEL_CLOSED_STATE;
    setTouchable(open);
    if (open)
        addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
            OnTouch(static_cast<engine::TouchEvent&>(event));
        });
}

void CheckPoint::advanceTime(double seconds)
{
    mTime += seconds;
    // The scale swings between 0.65 and 1.15, one full pulse taking 2 pi, about 6.3 seconds.
    if (mGlow)
        mGlow->setScale(static_cast<float>(0.9 + 0.25 * std::sin(mTime)));
}

void CheckPoint::OnTouch(engine::TouchEvent& event)
{
    const bool concerned = event.interactsWith(*this);
    engine::TouchPhase phase;
    const int count = MapTapGuard::Fingers(event, phase);
    const auto location = parent() ? parent()->parent() : nullptr;
    OnCheckPointTouch(count, phase, concerned, location ? location->x() : 0, location ? location->y() : 0);
}

void CheckPoint::OnCheckPointTouch(int touchCount, engine::TouchPhase phase, bool concerned, double lx, double ly)
{
    using engine::TouchPhase;
    engine::Cursor::set(concerned ? engine::CursorShape::Hand : engine::CursorShape::Arrow);
    over = concerned;
    bool acted = false;
    if (touchCount == 1) {
        if (phase == TouchPhase::Began) {
            mGuard.Press(lx, ly);
            setScale(0.8f);
            acted = true;
        } else if (phase == TouchPhase::Moved) {
            if (mGuard.Move(lx, ly))
                setScale(1);
            acted = true;
        } else if (phase == TouchPhase::Ended && !mGuard.Voided()) {
            setScale(1);
            acted = true;
            // A release counts as a click only if the guard accepts it as a tap at the location's
            // present position.
            if (mGuard.Taps(lx, ly) && OnClick)
                OnClick(LevelNumber);
        }
    }
    // Hover size applies only when no press, move or release above has set the scale, so it can't
    // override the pressed look.
    if (!acted)
        setScale(concerned ? 1.2f : 1.0f);
}

void CheckPoint::Delete()
{
    if (const auto clock = ZestrelGame::RootClock())
        clock->remove(this);
    removeEventListeners();
    removeChildren();
    mGlow.reset();
    mOverlay.reset();
    OnClick = nullptr;
    removeFromParent();
}
