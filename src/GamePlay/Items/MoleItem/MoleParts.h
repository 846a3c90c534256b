#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/PartFigure.h"

namespace engine {
class Image;
}

// The mole's part images as one figure owns them, and the placement of its key frames.
class MoleParts {
public:
    enum Part {
        BODY, LEFT_HAND, RIGHT_HAND, NOSE, TEETH, LEFT_EYE_SHINE, RIGHT_EYE_SHINE, LEFT_IRIS, RIGHT_IRIS, LEFT_EYE,
        RIGHT_EYE, LEFT_EYE_TOP_COVER, RIGHT_EYE_TOP_COVER, LEFT_EYE_BOTTOM_COVER, RIGHT_EYE_BOTTOM_COVER, STAR_1,
        STAR_2, STAR_3, STAR_1_TRAIL, STAR_2_TRAIL, STAR_3_TRAIL, COUNT
    };
    static constexpr double ANIMATION_SCALE = 0.062348178137651825;

    // Makes the images of the given parts only.
    explicit MoleParts(std::initializer_list<Part> parts);

    std::vector<std::shared_ptr<engine::Image>> Pick(std::initializer_list<Part> parts) const;
    const std::shared_ptr<engine::Image>& Get(Part part) const { return mImages[part]; }
    void Dispose();

    static PartFigure::Placement Placement();

private:
    std::array<std::shared_ptr<engine::Image>, COUNT> mImages;
};
