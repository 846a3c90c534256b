#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class IndexBuffer;
class Texture;
class VertexBuffer;

// Triangles of its own vertices and indices, drawn in one call through a named program
// (see Gpu and Program for the conventions). Before the draw the program gets uMvp (the
// model-view-projection matrix) and vc[0] = the accumulated alpha in all four
// components (colours are premultiplied); attributes 0 to 2 are position, colour and
// texture coordinates; a texture, if any, is on unit 0. Texture coordinates are over
// the texture (0-1), mapped into an atlas region by the mesh.
class Mesh : public DisplayObject {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint16_t> indices, std::string programName,
         std::shared_ptr<Texture> texture = nullptr);
    ~Mesh() override;

    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Edit vertices through this, then call verticesChanged().
    std::vector<Vertex>& mutableVertices() { return vertices_; }
    void verticesChanged() { verticesDirty_ = true; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    void setIndices(std::vector<std::uint16_t> indices);

    const std::string& programName() const { return programName_; }
    void setProgramName(std::string name) { programName_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); verticesDirty_ = true; }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }

    void getBounds(const DisplayObject* targetSpace, Rectangle& out, bool includeInvisible = false) const override;
    using DisplayObject::getBounds;
    void render(Renderer& renderer, float parentAlpha) override;
    void dispose() override;

private:
    void ensureBuffers();

    std::vector<Vertex> vertices_;
    std::vector<Vertex> uploadScratch_;
    std::vector<std::uint16_t> indices_;
    std::string programName_;
    std::shared_ptr<Texture> texture_;
    bool smoothing_ = true;
    std::shared_ptr<VertexBuffer> vertexBuffer_;
    std::shared_ptr<IndexBuffer> indexBuffer_;
    bool verticesDirty_ = true;
    bool indicesDirty_ = true;
};

} // namespace engine
