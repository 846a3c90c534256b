/*
 * Turns a finished layout into premultiplied RGBA bytes on the CPU. render() sizes a float canvas
 * from the box plus the room the filters need, blends each line into it clipped to the box, and
 * then applies the filters in list order. Each filter works on the canvas as the previous one left
 * it, so their order matters. Values stay floating point until the final conversion, which avoids
 * rounding at every step.
 */
#include "engine/text/TextRenderer.h"

#include "engine/text/FontRegistry.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

struct Rgb {
    float r, g, b;
};

// Takes 0xRRGGBB and ignores the top byte: 0xFF8000 becomes 1.0, about 0.5 and 0.0.
Rgb toRgb(uint32_t color)
{
    return {((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f};
}

// A float plane the size of the whole image.
struct Plane {
    int w = 0, h = 0;
    std::vector<float> v;
    // Values are stored row by row, which boxLine() relies on when it walks rows with stride 1 and
    // columns with stride w.
    Plane(int width, int height, float fill = 0.0f) : w(width), h(height), v(size_t(width) * height, fill) {}
    float& at(int x, int y) { return v[size_t(y) * w + x]; }
    float at(int x, int y) const { return v[size_t(y) * w + x]; }
};

// One box-blur pass along a line of `count` values `stride` apart, radius r (fractional
// radii weigh the two outermost samples by the fraction). Values beyond the ends are `edge`.
void boxLine(float* data, int count, int stride, float radius, float edge, std::vector<float>& scratch, std::vector<float>& out)
{
    const int n = static_cast<int>(std::floor(radius));
    const float f = radius - static_cast<float>(n);
    // The inverse of the total weight, so a constant line keeps its value. Radius 2.5 gives n = 2
    // and f = 0.5, hence 1 / (4 + 1 + 1) = 1/6.
    const float norm = 1.0f / (2.0f * n + 1.0f + 2.0f * f);
    scratch.resize(size_t(count) + 1);
    // Prefix sums: scratch[i] holds the sum of the first i values, so a window's sum is one
    // subtraction and the cost does not grow with the radius.
    scratch[0] = 0.0f;
    for (int i = 0; i < count; ++i)
        scratch[size_t(i) + 1] = scratch[size_t(i)] + data[size_t(i) * stride];
    auto sample = [&](int i) { return i < 0 || i >= count ? edge : data[size_t(i) * stride]; };
    auto rangeSum = [&](int a, int b) { // inclusive, with edge values outside
        float s = 0.0f;
        const int ca = std::max(a, 0), cb = std::min(b, count - 1);
        if (ca <= cb)
            s = scratch[size_t(cb) + 1] - scratch[size_t(ca)];
        // Counts the positions beyond the line: a window from -2 to 2 on a line of 10 has 5
        // positions, 3 of them inside, so 2 edge values are added. The max covers a window lying
        // wholly outside.
        const int outside = (b - a + 1) - std::max(0, cb - ca + 1);
        return s + edge * static_cast<float>(outside);
    };
    out.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float s = rangeSum(i - n, i + n);
        if (f > 0.0f)
            s += f * (sample(i - n - 1) + sample(i + n + 1));
        out[size_t(i)] = s * norm;
    }
    // Written back only when the line is complete, because sample() still reads the unblurred
    // values.
    for (int i = 0; i < count; ++i)
        data[size_t(i) * stride] = out[size_t(i)];
}

// Blurs rows and then columns, which together give a two-dimensional box. The blur sizes are full
// widths, so the radius is half of them; a radius of 0 skips that direction, and quality below 1
// still makes one pass.
void blur(Plane& p, float blurX, float blurY, int quality, float edge)
{
    const float rx = std::max(0.0f, blurX * 0.5f);
    const float ry = std::max(0.0f, blurY * 0.5f);
    // One pair of line buffers for the whole blur: a line each would be hundreds of
    // allocations a text.
    std::vector<float> scratch, out;
    for (int pass = 0; pass < std::max(1, quality); ++pass) {
        if (rx > 0.0f)
            for (int y = 0; y < p.h; ++y)
                boxLine(&p.at(0, y), p.w, 1, rx, edge, scratch, out);
        if (ry > 0.0f)
            for (int x = 0; x < p.w; ++x)
                boxLine(&p.at(x, 0), p.h, p.w, ry, edge, scratch, out);
    }
}

// Bilinear sample at a fractional position; outside the plane the value is `edge`.
float sampleShifted(const Plane& p, float x, float y, float edge)
{
    // floor, not truncation, so negative positions work too: x = -0.25 gives x0 = -1 and fx =
    // 0.75.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto get = [&](int xi, int yi) { return xi < 0 || yi < 0 || xi >= p.w || yi >= p.h ? edge : p.at(xi, yi); };
    const float top = get(x0, y0) * (1 - fx) + get(x0 + 1, y0) * fx;
    const float bottom = get(x0, y0 + 1) * (1 - fx) + get(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// The image as premultiplied float RGBA.
struct Canvas {
    int w, h;
    std::vector<float> px;
    Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height * 4, 0.0f) {}
    float* at(int x, int y) { return &px[(size_t(y) * w + x) * 4]; }
    // Returns a copy, so an effect can blur it while drawing into the canvas it came from.
    Plane alpha() const
    {
        Plane a(w, h);
        for (size_t i = 0; i < a.v.size(); ++i)
            a.v[i] = px[i * 4 + 3];
        return a;
    }
};

// Glow and shadow share one shape: a blurred, shifted copy of the alpha (or of its inverse
// for inner effects), scaled by strength and alpha, drawn below (outer) or inside (inner).
void applyEffect(Canvas& c, uint32_t color, float alpha, float blurX, float blurY, float strength, int quality,
                 bool inner, float dx, float dy)
{
    // Taken before any pixel is changed; the loop below would otherwise feed its own output back
    // into the effect.
    Plane source = c.alpha();
    if (inner)
        for (float& v : source.v)
            v = 1.0f - v;
    // Beyond the canvas alpha is 0, and its inverse is 1. The edge value must match, or inner
    // effects would fade near the border of the image.
    const float edge = inner ? 1.0f : 0.0f;
    blur(source, blurX, blurY, quality, edge);
    const Rgb rgb = toRgb(color);
    const bool shifted = dx != 0.0f || dy != 0.0f;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // Reading at x - dx moves the effect by +dx, so a positive offset goes right and down.
            // Unshifted effects skip the interpolation.
            float e = shifted ? sampleShifted(source, x - dx, y - dy, edge) : source.at(x, y);
            // Clamped before alpha is applied, so alpha is the upper limit however large the
            // strength: 0.8 at strength 2 and alpha 0.5 gives 0.5, not 0.8.
            e = std::clamp(e * strength, 0.0f, 1.0f) * alpha;
            float* p = c.at(x, y);
            if (inner) {
                // Weighted by the pixel's own alpha, so nothing is painted where the canvas is
                // transparent. The alpha itself is left alone, and the shape does not grow.
                e *= p[3];
                p[0] = p[0] * (1 - e) + rgb.r * e;
                p[1] = p[1] * (1 - e) + rgb.g * e;
                p[2] = p[2] * (1 - e) + rgb.b * e;
            } else {
                // Only the part not already covered receives the effect, which places it beneath:
                // alpha 0.75 and e = 0.4 add 0.1, giving 0.85.
                const float under = e * (1 - p[3]);
                p[0] += rgb.r * under;
                p[1] += rgb.g * under;
                p[2] += rgb.b * under;
                p[3] += under;
            }
        }
    }
}

struct Extent {
    int x = 0, y = 0;
};

// How far a filter can draw outside what it is given.
Extent reach(const TextFilter& filter)
{
    // Each pass spreads the blur by another radius, and one pixel is added on top: a blur of 6
    // reaches 4 pixels with one pass and 10 with three.
    auto blurReach = [](float b, int q) { return static_cast<int>(std::ceil(std::max(0.0f, b) * 0.5f * std::max(1, q))) + 1; };
    if (const auto* g = std::get_if<GlowFilter>(&filter)) {
        // Inner effects stay within the existing shape and need no extra room.
        if (g->inner)
            return {};
        return {blurReach(g->blurX, g->quality), blurReach(g->blurY, g->quality)};
    }
    const auto& s = std::get<DropShadowFilter>(filter);
    if (s.inner)
        return {};
    const float a = s.angleDegrees * PI / 180.0f;
    // The offset counts by size without its sign, because the padding is the same on both sides.
    // Distance 4 at 45 degrees with blur 4 and one pass needs 3 + 3 = 6 pixels each way.
    return {blurReach(s.blurX, s.quality) + static_cast<int>(std::ceil(std::fabs(s.distance * std::cos(a)))),
            blurReach(s.blurY, s.quality) + static_cast<int>(std::ceil(std::fabs(s.distance * std::sin(a))))};
}

} // namespace

TextImage TextRenderer::render(const TextLayout& layout, const TextFormat& format, float boxWidth, float boxHeight,
                               const TextFilterList& filters)
{
    const float scale = layout.scale();
    // Rounds up so that a partly covered pixel is kept, while the 0.01 stops float noise such as
    // 110.002 from adding a column. A size of 0 means unbounded and takes the text's own size.
    const int boxW = boxWidth > 0 ? static_cast<int>(std::ceil(boxWidth * scale - 0.01f)) : layout.textWidthPixels();
    const int boxH = boxHeight > 0 ? static_cast<int>(std::ceil(boxHeight * scale - 0.01f)) : layout.textHeightPixels();
    Extent pad;
    for (const TextFilter& f : filters) {
        const Extent e = reach(f);
        // Reaches add up, since a later filter also spreads what earlier ones drew: 4 and 6 need
        // 10.
        pad.x += e.x;
        pad.y += e.y;
    }

    TextImage image;
    image.padLeft = pad.x;
    image.padTop = pad.y;
    // At least one pixel each way, so the canvas is never empty even for a text without any
    // extent.
    image.width = std::max(1, boxW + 2 * pad.x);
    image.height = std::max(1, boxH + 2 * pad.y);
    Canvas canvas(image.width, image.height);

    // Uses the layout's pixel size, not format.size, so the glyphs match the widths measured
    // there, also after shrinking. Without a face the lines are skipped and the image stays
    // transparent.
    TTF_Font* font = FontRegistry::instance().face(format.font, layout.pixelSize(), format.bold);
    const Rgb rgb = toRgb(format.color);
    const int textH = layout.textHeightPixels();
    // Becomes negative when centred or bottom-aligned text is taller than the box; the overhang is
    // clipped below.
    int top = 0;
    if (format.vAlign == VAlign::Center)
        top = (boxH - textH) / 2;
    else if (format.vAlign == VAlign::Bottom)
        top = boxH - textH;

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; font && i < layout.lines().size(); ++i) {
        const TextLayout::Line& line = layout.lines()[i];
        // An empty line draws nothing but still takes its height, because lineTop is computed from
        // the index.
        if (line.text.empty())
            continue;
        int left = 0;
        if (format.hAlign == HAlign::Center)
            left = (boxW - line.width) / 2;
        else if (format.hAlign == HAlign::Right)
            left = boxW - line.width;
        const int lineTop = top + static_cast<int>(i) * layout.lineSkip();
        // Drawn in white because only the glyph coverage in the alpha channel is used; the colour
        // comes from rgb.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.text.c_str(), white);
        if (!rendered)
            continue;
        // This format has the bytes in R, G, B, A order on every platform, so the alpha is at
        // offset 3.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surface)
            continue;
        SDL_LockSurface(surface);
        for (int sy = 0; sy < surface->h; ++sy) {
            const int by = lineTop + sy; // box coordinates: clip to the box
            if (by < 0 || by >= boxH)
                continue;
            // Rows are stepped by pitch, as SDL may pad them beyond w * 4 bytes.
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(sy) * surface->pitch;
            for (int sx = 0; sx < surface->w; ++sx) {
                const int bx = left + sx;
                if (bx < 0 || bx >= boxW)
                    continue;
                const float a = row[sx * 4 + 3] / 255.0f;
                if (a <= 0.0f)
                    continue;
                // The box begins at the padding offset. The text was clipped to the box, so the
                // margin stays free for the filters.
                float* p = canvas.at(bx + pad.x, by + pad.y);
                // Blends over what is there, so glyphs of lines that overlap combine and do not
                // erase each other.
                const float keep = 1.0f - a;
                p[0] = p[0] * keep + rgb.r * a;
                p[1] = p[1] * keep + rgb.g * a;
                p[2] = p[2] * keep + rgb.b * a;
                p[3] = p[3] * keep + a;
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }

    for (const TextFilter& filter : filters) {
        if (const auto* g = std::get_if<GlowFilter>(&filter)) {
            applyEffect(canvas, g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality, g->inner, 0, 0);
        } else {
            const auto& s = std::get<DropShadowFilter>(filter);
            const float a = s.angleDegrees * PI / 180.0f;
            // The angle becomes an offset with y pointing down, so 90 degrees moves the shadow
            // straight below. Glows pass no offset.
            applyEffect(canvas, s.color, s.alpha, s.blurX, s.blurY, s.strength, s.quality, s.inner,
                        s.distance * std::cos(a), s.distance * std::sin(a));
        }
    }

    image.pixels.resize(canvas.px.size());
    // Clamped before scaling, so rounding errors cannot wrap around in the byte; 0.5 becomes 128.
    for (size_t i = 0; i < canvas.px.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>(std::lround(std::clamp(canvas.px[i], 0.0f, 1.0f) * 255.0f));
    return image;
}

} // namespace engine
