/*
 * Draws a triangle list with its own GPU buffers instead of going through the quad batch. Edits on
 * the CPU side only set dirty flags; render calls ensureBuffers, which creates or refills what is
 * stale just before the draw call. The buffers can therefore be dropped at any time and are
 * rebuilt from vertices_ and indices_.
 */
#include "engine/display/Mesh.h"

#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <stdexcept>

namespace engine {

// Indices go through setIndices in the body, once vertices_ is filled, because they are checked
// against its size.
Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint16_t> indices, std::string programName,
           std::shared_ptr<Texture> texture)
    : vertices_(std::move(vertices)), programName_(std::move(programName)), texture_(std::move(texture)) {
    setIndices(std::move(indices));
}

Mesh::~Mesh() = default;

void Mesh::setIndices(std::vector<std::uint16_t> indices) {
    // Both checks come before the assignment, so a throw leaves the old indices in place.
    if (indices.size() % 3 != 0) throw std::invalid_argument("mesh: index count is not a multiple of 3");
    for (std::uint16_t i : indices)
        if (i >= vertices_.size()) throw std::out_of_range("mesh: index beyond the vertices");
    indices_ = std::move(indices);
    indicesDirty_ = true;
}

void Mesh::getBounds(const DisplayObject* targetSpace, Rectangle& out, bool) const {
    Matrix m;
    getTransformationMatrix(targetSpace, m);
    if (vertices_.empty()) {
        Point p = m.transformPoint(0, 0);
        out.setTo(p.x, p.y, 0, 0);
        return;
    }
    Point p = m.transformPoint(vertices_[0].x, vertices_[0].y);
    // Starts from the first vertex rather than an empty rectangle at the origin, which would
    // wrongly pull (0, 0) into the bounds.
    out.setTo(p.x, p.y, 0, 0);
    for (const Vertex& v : vertices_) {
        p = m.transformPoint(v.x, v.y);
        out.extend(p.x, p.y);
    }
}

void Mesh::ensureBuffers() {
    Gpu& gpu = Gpu::instance();
    bool fresh = false;
    // A buffer is replaced when it is missing, no longer valid or of another size. A new one has
    // no contents yet, so fresh forces an upload even when the vertices did not change.
    if (!vertexBuffer_ || !vertexBuffer_->valid() || vertexBuffer_->numVertices() != int(vertices_.size())) {
        vertexBuffer_ = gpu.createVertexBuffer(int(vertices_.size()), Vertex::FLOATS);
        fresh = true;
    }
    if (!indexBuffer_ || !indexBuffer_->valid() || indexBuffer_->numIndices() != int(indices_.size())) {
        indexBuffer_ = gpu.createIndexBuffer(int(indices_.size()));
        indicesDirty_ = true;
    }
    if (indicesDirty_) {
        indexBuffer_->upload(indices_.data(), 0, int(indices_.size()));
        indicesDirty_ = false;
    }
    if (verticesDirty_ || fresh) {
        // The mapping into the atlas region is done on a copy; applied to vertices_ itself it
        // would compound with every upload.
        uploadScratch_ = vertices_;
        if (texture_)
            for (Vertex& v : uploadScratch_) texture_->adjustTexCoords(v.u, v.v);
        // Taking the address of element 0 needs at least one vertex, which render checks before it
        // calls this.
        vertexBuffer_->upload(&uploadScratch_[0].x, 0, int(uploadScratch_.size()));
        verticesDirty_ = false;
    }
}

void Mesh::render(Renderer& renderer, float parentAlpha) {
    Gpu& gpu = Gpu::instance();
    // Leaves before finishBatch, so a mesh that cannot draw does not split the current batch.
    if (!gpu.hasContext() || vertices_.empty() || indices_.empty() || !gpu.hasProgram(programName_)) return;
    renderer.finishBatch(); // what was drawn before stays below
    ensureBuffers();
    gpu.setProgram(programName_);
    float mvp[16];
    renderer.mvpMatrix4(mvp);
    gpu.setMvpMatrix(mvp);
    float a = parentAlpha * alpha();
    const float alphaConstant[4] = {a, a, a, a};
    gpu.setVertexConstants(0, alphaConstant, 1);
    gpu.setBlendMode(renderer.blendMode());
    gpu.setTextureAt(0, texture_.get(), smoothing_);
    gpu.setVertexBufferAt(0, *vertexBuffer_, Vertex::POSITION_OFFSET, 2);
    gpu.setVertexBufferAt(1, *vertexBuffer_, Vertex::COLOR_OFFSET, 4);
    gpu.setVertexBufferAt(2, *vertexBuffer_, Vertex::TEXCOORDS_OFFSET, 2);
    gpu.limitVertexAttributes(3);
    gpu.drawTriangles(*indexBuffer_, 0, int(indices_.size() / 3));
}

void Mesh::dispose() {
    vertexBuffer_.reset();
    indexBuffer_.reset();
    DisplayObject::dispose();
}

} // namespace engine
