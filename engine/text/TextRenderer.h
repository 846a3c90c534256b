#pragma once

#include "engine/text/TextFilter.h"
#include "engine/text/TextImage.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Draws a laid-out text into a CPU image of its box (boxWidth/boxHeight in stage units,
// 0 takes the text's own size), with the filters applied in order, each to the result of
// the ones before it. Text outside the box is clipped.
class TextRenderer {
public:
    static TextImage render(const TextLayout& layout, const TextFormat& format, float boxWidth, float boxHeight,
                            const TextFilterList& filters = {});
};

} // namespace engine
