/*
 * Shows a string as a textured child image and defers the costly work until something needs the
 * result. Setters only compare, store and raise one of two flags: one for the line breaks, one for
 * the drawn pixels. render(), texture() and redraw() then bring the layout up to date, let
 * TextRenderer draw it, and put the pixels in an Image kept at child index 0. The frame is a
 * separate child made of four quads. A change of resolution raises no flag; it is noticed by
 * comparing the current scale with the one last laid out.
 */
#include "engine/text/TextField.h"

#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Negative sizes become 0, which the layout treats as unbounded. Both dirty flags start out true,
// so the first use lays out and draws without any setter being called.
TextField::TextField(float width, float height, std::string text, TextFormat format)
    : text_(std::move(text)), format_(std::move(format)), boxWidth_(std::max(0.0f, width)),
      boxHeight_(std::max(0.0f, height))
{
}

void TextField::markLayoutDirty()
{
    layoutDirty_ = true;
    imageDirty_ = true;
}

void TextField::setText(const std::string& text)
{
    if (text != text_) {
        text_ = text;
        markLayoutDirty();
    }
}

// The single-property setters below copy the format, change one member and come through here, so
// the comparison and the choice of flag exist only once.
void TextField::setFormat(const TextFormat& format)
{
    if (!(format == format_)) {
        // Has to be worked out before format_ is overwritten. Font, size and bold are the members
        // that affect measured widths.
        const bool colourOnly = format.font == format_.font && format.size == format_.size &&
                                format.bold == format_.bold;
        format_ = format;
        if (colourOnly)
            imageDirty_ = true; // alignment and colour leave the line breaks as they are
        else
            markLayoutDirty();
        // The frame takes its colour from the format, so it must follow a format change too.
        updateBorder();
    }
}

void TextField::setFont(const std::string& font)
{
    TextFormat f = format_;
    f.font = font;
    setFormat(f);
}

void TextField::setFontSize(float size)
{
    TextFormat f = format_;
    f.size = size;
    setFormat(f);
}

void TextField::setColor(uint32_t rgb)
{
    TextFormat f = format_;
    f.color = rgb;
    setFormat(f);
}

void TextField::setBold(bool bold)
{
    TextFormat f = format_;
    f.bold = bold;
    setFormat(f);
}

void TextField::setHAlign(HAlign align)
{
    TextFormat f = format_;
    f.hAlign = align;
    setFormat(f);
}

void TextField::setVAlign(VAlign align)
{
    TextFormat f = format_;
    f.vAlign = align;
    setFormat(f);
}

void TextField::setAutoScale(bool on)
{
    if (on != options_.autoScale) {
        options_.autoScale = on;
        markLayoutDirty();
    }
}

void TextField::setMultiLine(bool on)
{
    if (on != options_.multiLine) {
        options_.multiLine = on;
        markLayoutDirty();
    }
}

void TextField::setWordWrap(bool on)
{
    if (on != options_.wordWrap) {
        options_.wordWrap = on;
        markLayoutDirty();
    }
}

// Filters do not affect line breaks, so the existing layout is kept and only the pixels are drawn
// again.
void TextField::setFilters(TextFilterList filters)
{
    if (filters != filters_) {
        filters_ = std::move(filters);
        imageDirty_ = true;
    }
}

void TextField::setBorder(bool on)
{
    if (on != border_) {
        border_ = on;
        updateBorder();
    }
}

void TextField::setBoxSize(float width, float height)
{
    // Clamped before the comparison, so passing the same negative size twice does not cause a
    // second layout.
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width != boxWidth_ || height != boxHeight_) {
        boxWidth_ = width;
        boxHeight_ = height;
        markLayoutDirty();
        updateBorder();
    }
}

// The value includes the field's own scale, so it is divided out: a width of 100 at scaleX 2 gives
// a box 50 wide. The sign of a mirrored scale is ignored, and at scale 0 the value is taken as it
// is.
void TextField::setWidth(float value)
{
    const float s = std::fabs(scaleX());
    setBoxSize(s > 0 ? value / s : value, boxHeight_);
}

void TextField::setHeight(float value)
{
    const float s = std::fabs(scaleY());
    setBoxSize(boxWidth_, s > 0 ? value / s : value);
}

void TextField::setResolution(float pixelsPerUnit)
{
    // No flag is needed here, because ensureLayout() compares resolution() with the scale of the
    // last layout.
    resolution_ = std::max(0.0f, pixelsPerUnit);
}

float TextField::resolution() const
{
    if (resolution_ > 0)
        return resolution_;
    auto* self = const_cast<TextField*>(this);
    // The lower limit keeps the scale above zero; redraw() and updateBorder() divide by it.
    if (auto s = self->stage())
        return std::max(0.01f, s->contentScaleFactor());
    return 1.0f;
}

void TextField::ensureLayout()
{
    const float scale = resolution();
    // Exact float comparison is enough, since layoutScale_ is a stored copy of an earlier
    // resolution() result.
    if (!layoutDirty_ && scale == layoutScale_)
        return;
    layout_ = TextLayout::make(text_, format_, options_, boxWidth_, boxHeight_, scale);
    layoutScale_ = scale;
    layoutDirty_ = false;
    // New line breaks or a new scale make the drawn pixels stale, even when only the resolution
    // changed.
    imageDirty_ = true;
}

// The reference is to a member that the next relayout overwrites, so copy what must outlive a
// change.
const TextLayout& TextField::layout()
{
    ensureLayout();
    return layout_;
}

float TextField::textWidth() { return layout().textWidth(); }
float TextField::textHeight() { return layout().textHeight(); }
float TextField::shownFontSize() { return layout().fontSize(); }

std::shared_ptr<Texture> TextField::texture()
{
    redraw();
    return image_ && image_->visible() ? image_->texture() : nullptr;
}

void TextField::redraw()
{
    // Must run before the flag is tested, because a new layout raises imageDirty_ itself.
    ensureLayout();
    if (!imageDirty_)
        return;
    // Cleared ahead of the early exit below, so an empty text is not handled again on each frame.
    imageDirty_ = false;
    // An empty text still lays out as one empty line, hence the test of text_; the line list is
    // empty when no font face was found. The image is hidden, not removed, and is reused later.
    if (text_.empty() || layout_.lines().empty()) {
        if (image_)
            image_->setVisible(false);
        return;
    }
    ++redrawCount_;
    const TextImage rendered = TextRenderer::render(layout_, format_, boxWidth_, boxHeight_, filters_);
    // Bitmaps hold straight alpha; the texture premultiplies again on upload.
    Bitmap bitmap(rendered.width, rendered.height);
    auto& out = bitmap.pixels();
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* p = &rendered.pixels[i * 4];
        const uint32_t a = p[3];
        // Fully transparent pixels would divide by zero below.
        if (a == 0) {
            out[i] = 0;
            continue;
        }
        // Divides the alpha out with rounding: a premultiplied 64 at alpha 128 gives (16320 + 64)
        // / 128 = 128. The cap keeps the result within its byte in the packed 0xAARRGGBB value.
        auto un = [a](uint8_t c) { return std::min<uint32_t>(255, (uint32_t(c) * 255 + a / 2) / a); };
        out[i] = (a << 24) | (un(p[0]) << 16) | (un(p[1]) << 8) | un(p[2]);
    }
    const float scale = layoutScale_;
    auto texture = Texture::fromBitmap(bitmap, scale);
    if (!image_) {
        image_ = Image::create(texture);
        image_->setTouchable(false);
        // Index 0 keeps the text beneath the frame and other children.
        addChildAt(image_, 0);
    } else {
        image_->setTexture(texture);
        image_->readjustSize();
    }
    image_->setVisible(true);
    // Moves the image so that the box, not the filter padding, starts at the field's origin: 8
    // pixels of padding at scale 2 give x = -4.
    image_->setX(-rendered.padLeft / scale);
    image_->setY(-rendered.padTop / scale);
}

void TextField::updateBorder()
{
    if (!border_) {
        if (borderLines_)
            borderLines_->setVisible(false);
        return;
    }
    // The quads are created on first use and only hidden afterwards.
    if (!borderLines_) {
        borderLines_ = std::make_shared<DisplayObjectContainer>();
        borderLines_->setTouchable(false);
        for (int i = 0; i < 4; ++i)
            borderLines_->addChild(Quad::create(1, 1));
        addChild(borderLines_);
    }
    borderLines_->setVisible(true);
    // One texture pixel in own units, for example 0.5 at resolution 2.
    const float t = 1.0f / resolution();
    // At least one line thick, so w - t and h - t below cannot go negative for an empty box.
    const float w = std::max(boxWidth_, t), h = std::max(boxHeight_, t);
    // Top, bottom, left and right edge, each as x, y, width, height, drawn inside the box.
    const float rects[4][4] = {{0, 0, w, t}, {0, h - t, w, t}, {0, 0, t, h}, {w - t, 0, t, h}};
    for (int i = 0; i < 4; ++i) {
        auto line = std::static_pointer_cast<Quad>(borderLines_->getChildAt(i));
        line->setX(rects[i][0]);
        line->setY(rects[i][1]);
        line->setWidth(rects[i][2]);
        line->setHeight(rects[i][3]);
        line->setColor(format_.color);
    }
}

void TextField::getBounds(const DisplayObject* targetSpace, Rectangle& out, bool includeInvisible) const
{
    // Uses the box alone, so filter padding in the image does not enlarge the bounds.
    transformedBounds(Rectangle(0, 0, boxWidth_, boxHeight_), targetSpace, out);
}

std::shared_ptr<DisplayObject> TextField::hitTest(const Point& localPoint)
{
    if (!visible() || !touchable())
        return nullptr;
    // The right and bottom edges are outside, so fields placed side by side do not both claim a
    // point on the shared edge. A hit yields the field itself; children are not searched.
    if (localPoint.x >= 0 && localPoint.y >= 0 && localPoint.x < boxWidth_ && localPoint.y < boxHeight_)
        return shared_from_this();
    return nullptr;
}

void TextField::render(Renderer& renderer, float parentAlpha)
{
    // Comes before the children are drawn, since it may replace the image's texture or visibility.
    redraw();
    if (border_)
        updateBorder();
    DisplayObjectContainer::render(renderer, parentAlpha);
}

} // namespace engine
