#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

// A solid rectangle with a colour (0xRRGGBB) and an alpha per corner (0 top left,
// 1 top right, 2 bottom left, 3 bottom right).
class Quad : public DisplayObject {
public:
    Quad(float width, float height, std::uint32_t color = 0xFFFFFF);
    static std::shared_ptr<Quad> create(float width, float height, std::uint32_t color = 0xFFFFFF) {
        return std::make_shared<Quad>(width, height, color);
    }

    // The colour of corner 0; setting it colours all four.
    std::uint32_t color() const { return colors_[0]; }
    void setColor(std::uint32_t rgb);
    std::uint32_t vertexColor(int corner) const;
    void setVertexColor(int corner, std::uint32_t rgb);
    float vertexAlpha(int corner) const;
    void setVertexAlpha(int corner, float alpha);

    void getBounds(const DisplayObject* targetSpace, Rectangle& out, bool includeInvisible = false) const override;
    using DisplayObject::getBounds;
    void render(Renderer& renderer, float parentAlpha) override;
    bool rendersQuadsOnly() const override { return true; }

protected:
    // Local size of the quad (before the object's own scale).
    float quadWidth_;
    float quadHeight_;
    // Local vertices with premultiplied colours, rebuilt when marked.
    const std::array<Vertex, 4>& vertices() const;
    void markVerticesDirty() { verticesDirty_ = true; }
    // Fills positions and texture coordinates; colours are set afterwards.
    virtual void updateVertices(std::array<Vertex, 4>& vertices) const;

private:
    static void checkCorner(int corner);
    std::array<std::uint32_t, 4> colors_;
    std::array<float, 4> alphas_{1, 1, 1, 1};
    mutable std::array<Vertex, 4> vertices_;
    mutable bool verticesDirty_ = true;
};

} // namespace engine
