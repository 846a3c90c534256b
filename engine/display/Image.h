#pragma once

#include "engine/display/Quad.h"
#include "engine/geom/Point.h"

#include <array>
#include <memory>

namespace engine {

class Texture;

// A quad showing a texture. The image's size is the texture's full frame (a trimmed
// atlas entry keeps its untrimmed size; the picture sits where the trim put it). The
// quad colour tints the texture. Texture coordinates per corner run over the texture
// (0-1; corner order as Quad); assign all four to flip or crop.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Image> create(std::shared_ptr<Texture> texture) {
        return std::make_shared<Image>(std::move(texture));
    }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Keeps the current size; call readjustSize() to take the new texture's.
    void setTexture(std::shared_ptr<Texture> texture);
    // Sizes the quad to the texture's frame and resets the scale to 1.
    void readjustSize();

    Point texCoords(int corner) const;
    void setTexCoords(int corner, float u, float v);
    void setTexCoords(int corner, const Point& uv) { setTexCoords(corner, uv.x, uv.y); }

    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }

    void render(Renderer& renderer, float parentAlpha) override;

protected:
    void updateVertices(std::array<Vertex, 4>& vertices) const override;

private:
    std::shared_ptr<Texture> texture_;
    std::array<Point, 4> texCoords_{Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1)};
    bool smoothing_ = true;
};

} // namespace engine
