#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextFilter.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class Image;
class Quad;
class Texture;

// UTF-8 text set in a box. The text is drawn on the CPU into a texture at the stage's
// resolution and drawn again only when the text, its format, the box, the filters or the
// resolution change. Bounds and hits cover the box; filters may paint beyond it.
class TextField : public DisplayObjectContainer {
public:
    TextField(float width, float height, std::string text = "", TextFormat format = {});
    static std::shared_ptr<TextField> create(float width, float height, std::string text = "",
                                             TextFormat format = {})
    {
        return std::make_shared<TextField>(width, height, std::move(text), std::move(format));
    }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);

    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);
    const std::string& font() const { return format_.font; }
    void setFont(const std::string& font);
    float fontSize() const { return format_.size; }
    void setFontSize(float size);
    uint32_t color() const { return format_.color; }
    void setColor(uint32_t rgb);
    bool bold() const { return format_.bold; }
    void setBold(bool bold);
    HAlign hAlign() const { return format_.hAlign; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return format_.vAlign; }
    void setVAlign(VAlign align);

    const TextOptions& options() const { return options_; }
    bool autoScale() const { return options_.autoScale; }
    void setAutoScale(bool on);
    bool multiLine() const { return options_.multiLine; }
    void setMultiLine(bool on);
    bool wordWrap() const { return options_.wordWrap; }
    void setWordWrap(bool on);

    const TextFilterList& filters() const { return filters_; }
    void setFilters(TextFilterList filters);

    // A thin frame around the box in the text colour, for checking layouts.
    bool border() const { return border_; }
    void setBorder(bool on);

    // The box in own coordinates. Setting width or height changes the box, not the scale.
    float boxWidth() const { return boxWidth_; }
    float boxHeight() const { return boxHeight_; }
    void setBoxSize(float width, float height);
    void setWidth(float value) override;
    void setHeight(float value) override;

    // Pixels per unit the text is drawn at: the stage's when the field is on one, unless
    // set here (0 goes back to following the stage).
    void setResolution(float pixelsPerUnit);
    float resolution() const;

    // Size of the laid-out text in own coordinates, and the font size after shrinking.
    float textWidth();
    float textHeight();
    float shownFontSize();
    const TextLayout& layout();

    // The texture the text is drawn in (null for an empty text); updated if needed.
    std::shared_ptr<Texture> texture();
    // Draws the text again now if anything changed.
    void redraw();
    // How many times the text was drawn (for tests and statistics).
    int redrawCount() const { return redrawCount_; }

    void getBounds(const DisplayObject* targetSpace, Rectangle& out, bool includeInvisible = false) const override;
    using DisplayObject::getBounds;
    std::shared_ptr<DisplayObject> hitTest(const Point& localPoint) override;
    void render(Renderer& renderer, float parentAlpha) override;

private:
    void markLayoutDirty();
    void ensureLayout();
    void updateBorder();

    std::string text_;
    TextFormat format_;
    TextOptions options_;
    TextFilterList filters_;
    float boxWidth_;
    float boxHeight_;
    float resolution_ = 0.0f;
    bool border_ = false;

    TextLayout layout_;
    float layoutScale_ = 0.0f;
    bool layoutDirty_ = true;
    bool imageDirty_ = true;
    int redrawCount_ = 0;
    std::shared_ptr<Image> image_;
    std::shared_ptr<DisplayObjectContainer> borderLines_;
};

} // namespace engine
