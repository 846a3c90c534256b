/*
 * Declares a level marker that its owner fills in, starts with Init and ends with Delete. The
 * fields choose the look once, inside Init; changing them later redraws nothing.
 */
#pragma once

#include "Menu/MapPage/MapElements/MapTapGuard.h"
#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/input/TouchPhase.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class TouchEvent;
}

// One level of the bonus location; a current checkpoint's glow pulses on the root clock.
class CheckPoint : public engine::DisplayObjectContainer, public engine::Animatable {
public:
    int LevelNumber = 1;
    int State = 1;
    int StarsCount = 0;
    // Gets LevelNumber on an accepted tap. It is looked up at that moment, so it may be set after
    // Init; Delete clears it.
    std::function<void(int)> OnClick;

    void Init();
    void advanceTime(double seconds) override;
    void Delete();
    // The art of level k: levels above 6 reuse that of 1 to 4.
    static int ArtIndex(int level) { return level > 6 ? level - 6 : level; }
    struct StarPlace {
        float x, y, degrees;
    };
    static std::vector<StarPlace> StarPlaces(int stars);
    void OnCheckPointTouch(int touchCount, engine::TouchPhase phase, bool concerned, double locationX, double locationY);
    std::shared_ptr<engine::Image> Glow() const { return mGlow; }
    // The name asked for in Init, kept even if the texture was not found; a passed level has no
    // overlay and leaves it empty.
    std::string OverlayTexture() const { return mOverlayName; }
    bool OverlayMirrored() const;

private:
    void OnTouch(engine::TouchEvent& event);
    std::shared_ptr<engine::Image> Add(const std::string& name, float x, float y);

    std::shared_ptr<engine::Image> mGlow, mOverlay;
    std::string mOverlayName;
    double mTime = 0;
    bool over = false;
    MapTapGuard mGuard;
};
