#pragma once

#include <memory>
#include <vector>

#include "Common/AnimationUtils/PartFigureGroup.h"

namespace engine {
class Image;
}

// The fox's part images, shared by its idle, stun and snatch figures (each keeps its own
// images): the textures, which parts are mirrored, and the canvas of the key frames.
namespace FoxFigure {

constexpr double ANIMATION_SCALE = 0.0689500112418497;
constexpr double CANVAS_WIDTH = 667.05;
constexpr double CANVAS_HEIGHT = 640.25;

enum class Part {
    Body,
    LeftBrow,
    LeftEar,
    LeftEye,
    LeftEyeCover,
    LeftEyeShine,
    LeftHand,
    LeftIris,
    Spittle,
    RightBrow,
    RightEar,
    RightEye,
    RightEyeCover,
    RightEyeShine,
    RightHand,
    RightIris,
    Tongue,
    SnatchHand,
    SnatchHand2,
    SnatchTrail,
    Star1,
    Star1Trail,
    Star2,
    Star2Trail,
    Star3,
    Star3Trail,
};

// A centred, untouchable image of the part's texture, mirrored as the part asks.
std::shared_ptr<engine::Image> MakePart(Part part);

inline PartFigureGroup::Canvas Canvas()
{
    return {ANIMATION_SCALE, CANVAS_WIDTH, CANVAS_HEIGHT};
}

}  // namespace FoxFigure

namespace FoxFigure {

// Each part's image, made once and shared by the track groups of one figure.
class PartImages {
public:
    std::shared_ptr<engine::Image> Get(Part part);
    std::vector<std::shared_ptr<engine::Image>> List(const std::vector<Part>& parts);
    void Dispose();

private:
    std::vector<std::pair<Part, std::shared_ptr<engine::Image>>> mImages;
};

}  // namespace FoxFigure
