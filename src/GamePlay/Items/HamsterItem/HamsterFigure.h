#pragma once

#include <memory>
#include <vector>

#include "Common/AnimationUtils/PartFigure.h"

namespace engine {
class DisplayObjectContainer;
class Image;
}

// Builds a hamster figure from a table: one row per track, with the texture of the part,
// its mirroring, its drawing position and its scale factor.
class HamsterFigure {
public:
    static constexpr double ANIMATION_SCALE = 0.3118415507796039;
    // The texture of the row: the hamster's body colour, its berry turned, or a name.
    static constexpr const char* BODY = "";
    static constexpr const char* BERRY = "*";

    struct Row {
        const char* texture;
        bool mirrored;
        int z;
        double factor = 1;
    };

    // The images of the rows, by track; layers ordered by z.
    static std::unique_ptr<PartFigure> Make(int hamsterType, const std::shared_ptr<engine::DisplayObjectContainer>& container,
                                            const char* group, const std::vector<Row>& rows, bool applyAlpha,
                                            std::vector<std::shared_ptr<engine::Image>>* images = nullptr);
    static PartFigure::Placement Placement(bool applyAlpha);
};
