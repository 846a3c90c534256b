/*
 * Paints filled shapes, rescales images and converts between image data and a CPU pixel array.
 * Each fill walks the pixels of its bounding box, clipped to the bitmap, works out how much of
 * each pixel is covered and hands that fraction to blend(), which does the compositing.
 * drawShape() maps recorded fills through the matrix into the same routines, while setPixel(),
 * copyPixels() and scaled() store pixels without blending. SDL_image does the decoding and the PNG
 * writing.
 */
#include "engine/bitmap/Bitmap.h"

#include "engine/bitmap/Shape.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Length of [a, b] that falls inside the pixel column or row [p, p + 1].
float overlap(float a, float b, int p) {
    // The difference is negative when the ranges do not meet, hence the floor at zero. [1.25,
    // 2.75] covers 0.75 of pixel 1 and 0.75 of pixel 2.
    return std::max(0.0f, std::min(b, float(p + 1)) - std::max(a, float(p)));
}

} // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t fillColour)
    : width_(width), height_(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("Bitmap: negative size");
    pixels_.assign(std::size_t(width) * std::size_t(height), fillColour);
}

Bitmap Bitmap::decode(const std::uint8_t* data, std::size_t size, const std::string& what) {
    if (!data || size == 0) throw std::runtime_error("cannot decode " + what + ": no data");
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) throw std::runtime_error("cannot decode " + what + ": " + IMG_GetError());
    // Each input format is brought to 32-bit ARGB, so that a pixel reads as one 0xAARRGGBB word.
    // The conversion makes a new surface, so the loaded one is freed whether or not it succeeds.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) throw std::runtime_error("cannot convert " + what + ": " + SDL_GetError());
    Bitmap result(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found through pitch, in bytes, because a surface may pad its rows while pixels_
        // has no gaps.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, result.pixels_.begin() + std::ptrdiff_t(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return result;
}

std::uint32_t Bitmap::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[std::size_t(y) * width_ + x];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = argb;
}

void Bitmap::fill(std::uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

// Coverage scales the source alpha, and the mixed colour is divided by the resulting alpha to keep
// it straight. Opaque red at coverage 0.5 over a fully transparent pixel gives alpha 128 with red
// still 255.
void Bitmap::blend(int x, int y, std::uint32_t argb, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    std::uint32_t& dst = pixels_[std::size_t(y) * width_ + x];
    float sa = float(argb >> 24) / 255.0f * clamp01(coverage);
    float da = float(dst >> 24) / 255.0f;
    float oa = sa + da * (1.0f - sa);
    // With both alphas zero there is no colour to keep, and the division by oa below would be by
    // zero.
    if (oa <= 0.0f) { dst = 0; return; }
    auto channel = [&](int shift) {
        float s = float((argb >> shift) & 0xFF), d = float((dst >> shift) & 0xFF);
        float v = (s * sa + d * da * (1.0f - sa)) / oa;
        return std::uint32_t(std::lround(std::clamp(v, 0.0f, 255.0f))) << shift;
    };
    std::uint32_t a = std::uint32_t(std::lround(oa * 255.0f)) << 24;
    dst = a | channel(16) | channel(8) | channel(0);
}

void Bitmap::fillRect(float x, float y, float w, float h, std::uint32_t argb) {
    if (w <= 0 || h <= 0) return;
    int x0 = std::max(0, int(std::floor(x))), x1 = std::min(width_, int(std::ceil(x + w)));
    int y0 = std::max(0, int(std::floor(y))), y1 = std::min(height_, int(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        float cy = overlap(y, y + h, py);
        for (int px = x0; px < x1; ++px) blend(px, py, argb, cy * overlap(x, x + w, px));
    }
}

void Bitmap::fillRoundRect(float x, float y, float w, float h, float radius, std::uint32_t argb) {
    if (w <= 0 || h <= 0) return;
    // A radius over half the shorter side would make the corner arcs overlap, so it stops there.
    float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    int x0 = std::max(0, int(std::floor(x))), x1 = std::min(width_, int(std::ceil(x + w)));
    int y0 = std::max(0, int(std::floor(y))), y1 = std::min(height_, int(std::ceil(y + h)));
    // Signed distance to the rounded rectangle, sampled at the pixel centre; edges along
    // the axes use exact area coverage so that straight sides stay crisp.
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    // Half size of the inner rectangle whose corners are the arc centres; only pixel centres
    // beyond it on both axes belong to a corner. For a 10 by 10 square at (0, 0) with radius 4, hx
    // is 1, so pixel (1, 1) has qx = qy = 2.5, dist about -0.46 and coverage about 0.96.
    float hx = w * 0.5f - r, hy = h * 0.5f - r;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float qx = std::fabs(float(px) + 0.5f - cx) - hx;
            float qy = std::fabs(float(py) + 0.5f - cy) - hy;
            float coverage;
            if (qx > 0.0f && qy > 0.0f) {
                float dist = std::sqrt(qx * qx + qy * qy) - r;
                coverage = clamp01(0.5f - dist);
            } else {
                coverage = overlap(x, x + w, px) * overlap(y, y + h, py);
            }
            blend(px, py, argb, coverage);
        }
    }
}

void Bitmap::fillCircle(float cx, float cy, float radius, std::uint32_t argb) {
    if (radius <= 0) return;
    int x0 = std::max(0, int(std::floor(cx - radius))), x1 = std::min(width_, int(std::ceil(cx + radius)));
    int y0 = std::max(0, int(std::floor(cy - radius))), y1 = std::min(height_, int(std::ceil(cy + radius)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float dx = float(px) + 0.5f - cx, dy = float(py) + 0.5f - cy;
            float dist = std::sqrt(dx * dx + dy * dy) - radius;
            // Coverage falls linearly from 1 at half a pixel inside the outline to 0 at half a
            // pixel outside, and is 0.5 on it.
            blend(px, py, argb, clamp01(0.5f - dist));
        }
    }
}

void Bitmap::fillEllipse(float cx, float cy, float rx, float ry, std::uint32_t argb) {
    if (rx <= 0 || ry <= 0) return;
    if (rx == ry) {
        fillCircle(cx, cy, rx, argb);
        return;
    }
    int x0 = std::max(0, int(std::floor(cx - rx))), x1 = std::min(width_, int(std::ceil(cx + rx)));
    int y0 = std::max(0, int(std::floor(cy - ry))), y1 = std::min(height_, int(std::ceil(cy + ry)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float dx = (float(px) + 0.5f - cx) / rx, dy = (float(py) + 0.5f - cy) / ry;
            float n = std::sqrt(dx * dx + dy * dy);
            // Distance to the outline, approximated through the gradient of the implicit form.
            float gx = dx / rx, gy = dy / ry;
            float grad = std::sqrt(gx * gx + gy * gy);
            // With rx 10 and ry 5, a point 11 to the right of the centre has n * n - 1 = 0.21 and
            // grad = 0.11, so dist is about 0.95 where the true distance is 1. grad is zero at the
            // centre, where -1 gives full coverage.
            float dist = grad > 0 ? (n * n - 1.0f) / (2.0f * grad) : -1.0f;
            blend(px, py, argb, clamp01(0.5f - dist));
        }
    }
}

void Bitmap::drawShape(const Shape& shape, const Matrix& m) {
    // Checked before the first fill, so a refused matrix leaves the bitmap untouched.
    if (m.b != 0.0f || m.c != 0.0f) throw std::invalid_argument("Bitmap::drawShape: only scale and translation");
    for (const Shape::Fill& f : shape.fills()) {
        float x = m.a * f.x + m.tx, y = m.d * f.y + m.ty;
        float w = m.a * f.width, h = m.d * f.height;
        // A negative scale mirrors the box, and the fill methods draw nothing for a negative size,
        // so the box is turned round: x -2 with w -3 becomes x -5 with w 3.
        if (w < 0) { x += w; w = -w; }
        if (h < 0) { y += h; h = -h; }
        switch (f.kind) {
        case Shape::Kind::Rect: fillRect(x, y, w, h, f.argb); break;
        case Shape::Kind::RoundRect:
            // One radius has to serve both axes, so it grows by the geometric mean of the scales:
            // 4 and 1 double it.
            fillRoundRect(x, y, w, h, f.radius * std::sqrt(std::fabs(m.a * m.d)), f.argb);
            break;
        case Shape::Kind::Ellipse: fillEllipse(x + w * 0.5f, y + h * 0.5f, w * 0.5f, h * 0.5f, f.argb); break;
        }
    }
}

Bitmap Bitmap::scaled(int newWidth, int newHeight, bool smoothing) const {
    // Negative sizes count as zero. An empty source gives a fully transparent result of the
    // requested size.
    Bitmap out(std::max(0, newWidth), std::max(0, newHeight));
    if (width_ == 0 || height_ == 0 || out.width_ == 0 || out.height_ == 0) return out;
    float sx = float(width_) / float(out.width_), sy = float(height_) / float(out.height_);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            if (!smoothing) {
                // Samples at the centre of the target pixel: going from 4 wide to 2, x 0 and 1
                // pick columns 1 and 3. The min keeps float rounding from stepping past the last
                // column.
                int ix = std::min(width_ - 1, int((float(x) + 0.5f) * sx));
                int iy = std::min(height_ - 1, int((float(y) + 0.5f) * sy));
                out.pixels_[std::size_t(y) * out.width_ + x] = getPixel(ix, iy);
                continue;
            }
            // Area average over the source footprint (at least one pixel wide, so that
            // enlarging interpolates), weighted by alpha so transparent pixels do not darken.
            float fx0 = float(x) * sx, fx1 = float(x + 1) * sx;
            float fy0 = float(y) * sy, fy1 = float(y + 1) * sy;
            // Going from 2 wide to 4, target column 1 spans 0.5 to 1.0. Widened about its centre
            // to 0.25 to 1.25, it mixes columns 0 and 1 at weights 0.75 and 0.25.
            if (sx < 1.0f) { float c = (fx0 + fx1) * 0.5f; fx0 = c - 0.5f; fx1 = c + 0.5f; }
            if (sy < 1.0f) { float c = (fy0 + fy1) * 0.5f; fy0 = c - 0.5f; fy1 = c + 0.5f; }
            float accA = 0, accR = 0, accG = 0, accB = 0, total = 0;
            for (int iy = int(std::floor(fy0)); iy < int(std::ceil(fy1)); ++iy) {
                float wy = overlap(fy0, fy1, iy);
                // A widened footprint can reach past the border; clamping repeats the edge pixel
                // there.
                int cyi = std::clamp(iy, 0, height_ - 1);
                for (int ix = int(std::floor(fx0)); ix < int(std::ceil(fx1)); ++ix) {
                    float wgt = wy * overlap(fx0, fx1, ix);
                    if (wgt <= 0) continue;
                    std::uint32_t p = pixels_[std::size_t(cyi) * width_ + std::clamp(ix, 0, width_ - 1)];
                    float a = float(p >> 24);
                    accA += a * wgt;
                    accR += float((p >> 16) & 0xFF) * a * wgt;
                    accG += float((p >> 8) & 0xFF) * a * wgt;
                    accB += float(p & 0xFF) * a * wgt;
                    total += wgt;
                }
            }
            std::uint32_t result = 0;
            if (total > 0 && accA > 0) {
                // Colour sums are divided by accA but alpha by total: opaque red and transparent
                // black in equal parts give red 255 at alpha 128, not a darker red.
                auto c = [&](float v) { return std::uint32_t(std::lround(std::clamp(v / accA, 0.0f, 255.0f))); };
                std::uint32_t a = std::uint32_t(std::lround(std::clamp(accA / total, 0.0f, 255.0f)));
                result = (a << 24) | (c(accR) << 16) | (c(accG) << 8) | c(accB);
            }
            out.pixels_[std::size_t(y) * out.width_ + x] = result;
        }
    }
    return out;
}

void Bitmap::copyPixels(const Bitmap& source, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int srcX = sx + x, srcY = sy + y;
            // Pixels outside the source are skipped and leave the target as it was; setPixel()
            // drops those that fall outside this bitmap.
            if (srcX < 0 || srcY < 0 || srcX >= source.width_ || srcY >= source.height_) continue;
            setPixel(dx + x, dy + y, source.pixels_[std::size_t(srcY) * source.width_ + srcX]);
        }
    }
}

void Bitmap::toPremultipliedRgba(std::vector<std::uint8_t>& out) const {
    out.resize(pixels_.size() * 4);
    std::size_t i = 0;
    for (std::uint32_t p : pixels_) {
        std::uint32_t a = p >> 24;
        // Adding 127 rounds to the nearest value instead of down: channel 201 at alpha 128 gives
        // 101, not 100.
        out[i++] = std::uint8_t((((p >> 16) & 0xFF) * a + 127) / 255);
        out[i++] = std::uint8_t((((p >> 8) & 0xFF) * a + 127) / 255);
        out[i++] = std::uint8_t(((p & 0xFF) * a + 127) / 255);
        out[i++] = std::uint8_t(a);
    }
}

void Bitmap::toRgba(std::vector<std::uint8_t>& out) const {
    out.resize(pixels_.size() * 4);
    std::size_t i = 0;
    for (std::uint32_t p : pixels_) {
        out[i++] = std::uint8_t(p >> 16);
        out[i++] = std::uint8_t(p >> 8);
        out[i++] = std::uint8_t(p);
        out[i++] = std::uint8_t(p >> 24);
    }
}

void Bitmap::savePng(const std::string& path) const {
    std::vector<std::uint8_t> rgba;
    toRgba(rgba);
    // The surface borrows the memory of rgba, which must therefore live until the surface is
    // freed. ABGR8888 names the packed word; on a little-endian machine its bytes lie in the order
    // R, G, B, A.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width_, height_, 32, width_ * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (!surface) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

} // namespace engine
