/*
 * Builds four coloured vertices on demand and hands them to the renderer's batch. Setters store
 * the values and mark the cache dirty; vertices() then has the virtual updateVertices fill
 * positions and texture coordinates, and adds the colours itself. Subclasses can thus change the
 * geometry without repeating the colour work.
 */
#include "engine/display/Quad.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Quad::Quad(float width, float height, std::uint32_t color) : quadWidth_(width), quadHeight_(height) {
    // The mask drops anything above the 24 colour bits; alpha is held separately in alphas_.
    colors_.fill(color & 0xFFFFFF);
}

void Quad::checkCorner(int corner) {
    if (corner < 0 || corner > 3) throw std::out_of_range("quad corner must be 0 to 3");
}

void Quad::setColor(std::uint32_t rgb) {
    colors_.fill(rgb & 0xFFFFFF);
    verticesDirty_ = true;
}

std::uint32_t Quad::vertexColor(int corner) const {
    checkCorner(corner);
    return colors_[corner];
}

void Quad::setVertexColor(int corner, std::uint32_t rgb) {
    checkCorner(corner);
    colors_[corner] = rgb & 0xFFFFFF;
    verticesDirty_ = true;
}

float Quad::vertexAlpha(int corner) const {
    checkCorner(corner);
    return alphas_[corner];
}

void Quad::setVertexAlpha(int corner, float alpha) {
    checkCorner(corner);
    alphas_[corner] = std::clamp(alpha, 0.0f, 1.0f);
    verticesDirty_ = true;
}

void Quad::updateVertices(std::array<Vertex, 4>& v) const {
    v[0].x = 0;           v[0].y = 0;
    v[1].x = quadWidth_;  v[1].y = 0;
    v[2].x = 0;           v[2].y = quadHeight_;
    v[3].x = quadWidth_;  v[3].y = quadHeight_;
    v[0].u = 0; v[0].v = 0; v[1].u = 1; v[1].v = 0;
    v[2].u = 0; v[2].v = 1; v[3].u = 1; v[3].v = 1;
}

const std::array<Vertex, 4>& Quad::vertices() const {
    if (verticesDirty_) {
        updateVertices(vertices_);
        for (int i = 0; i < 4; ++i) {
            float a = alphas_[i];
            // Premultiplies by the corner's alpha: 0xFF8000 at alpha 0.5 gives r 0.5, g about
            // 0.25, b 0 and a 0.5.
            vertices_[i].r = float((colors_[i] >> 16) & 0xFF) / 255.0f * a;
            vertices_[i].g = float((colors_[i] >> 8) & 0xFF) / 255.0f * a;
            vertices_[i].b = float(colors_[i] & 0xFF) / 255.0f * a;
            vertices_[i].a = a;
        }
        verticesDirty_ = false;
    }
    return vertices_;
}

// Uses the quad's size rather than its vertices, so the bounds need no rebuild.
void Quad::getBounds(const DisplayObject* targetSpace, Rectangle& out, bool) const {
    transformedBounds(Rectangle(0, 0, quadWidth_, quadHeight_), targetSpace, out);
}

void Quad::render(Renderer& renderer, float parentAlpha) {
    // The object's alpha is passed along separately, so fading the quad leaves the cached vertices
    // valid.
    renderer.batchQuad(vertices().data(), parentAlpha * alpha(), nullptr, true);
}

} // namespace engine
