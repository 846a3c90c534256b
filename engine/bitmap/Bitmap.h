#pragma once

#include "engine/geom/Matrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Shape;

// Pixels on the CPU, 0xAARRGGBB with straight (not premultiplied) alpha, rows top down.
// Shapes are drawn with anti-aliased edges and blended over what is there.
class Bitmap {
public:
    Bitmap(int width, int height, std::uint32_t fill = 0x00000000);

    // Decodes PNG or JPEG bytes; throws std::runtime_error naming the problem.
    static Bitmap decode(const std::uint8_t* data, std::size_t size, const std::string& what = "image data");
    static Bitmap decode(const std::vector<std::uint8_t>& bytes, const std::string& what = "image data") {
        return decode(bytes.data(), bytes.size(), what);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& pixels() { return pixels_; }

    // Outside the bitmap: get returns 0, set does nothing.
    std::uint32_t getPixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    void fill(std::uint32_t argb);

    // Shapes in pixel units; fractional edges are covered partially.
    void fillRect(float x, float y, float w, float h, std::uint32_t argb);
    void fillRoundRect(float x, float y, float w, float h, float radius, std::uint32_t argb);
    void fillCircle(float cx, float cy, float radius, std::uint32_t argb);
    void fillEllipse(float cx, float cy, float rx, float ry, std::uint32_t argb);
    // Paints a shape through a matrix of scale and translation (rotation and skew throw
    // std::invalid_argument: the fills stay axis-aligned).
    void drawShape(const Shape& shape, const Matrix& matrix = Matrix());

    // A copy scaled to the given size, averaging (smoothing on) or picking the nearest pixel.
    Bitmap scaled(int newWidth, int newHeight, bool smoothing = true) const;
    // Copies a region of another bitmap here, replacing what was there.
    void copyPixels(const Bitmap& source, int sx, int sy, int w, int h, int dx, int dy);

    // Premultiplied RGBA bytes as GL wants them.
    void toPremultipliedRgba(std::vector<std::uint8_t>& out) const;
    // Straight RGBA bytes, e.g. for writing a PNG.
    void toRgba(std::vector<std::uint8_t>& out) const;

    // Writes a PNG; throws std::runtime_error on failure.
    void savePng(const std::string& path) const;

private:
    // Source-over blend of a colour at the given coverage (0 to 1).
    void blend(int x, int y, std::uint32_t argb, float coverage);

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace engine
