#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class TextField;
}
class Scale9Image;

// The one tooltip box: a text on a nine-slice skin, sized to the first box it fits in.
class Hint : public engine::DisplayObjectContainer {
public:
    static constexpr float START_SIZE = 10;
    static constexpr float STEP = 3;
    static constexpr float WIDEST_GROWING = 93;
    // A word wider than the widest box never fits; the growth stops here at the latest.
    static constexpr int MAX_STEPS = 200;

    void Message(const std::string& text);
    const std::shared_ptr<engine::DisplayObject>& CurrentDisplayObject() const { return current_display_object; }
    void CurrentDisplayObject(std::shared_ptr<engine::DisplayObject> object) { current_display_object = std::move(object); }
    float HintWidth() const { return hint_width; }
    float HintHeight() const { return hint_height; }
    const std::shared_ptr<engine::TextField>& Text() const { return text_field; }

private:
    void Build();

    std::shared_ptr<Scale9Image> bg;
    std::shared_ptr<engine::TextField> text_field;
    std::shared_ptr<engine::DisplayObject> current_display_object;
    float hint_width = 0;
    float hint_height = 0;
};
