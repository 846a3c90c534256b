/*
 * Owns one GL array buffer and remembers the generation of the graphics context that made it.
 * Uploading and deleting both ask valid() first, so after the context is lost or replaced they
 * leave GL alone.
 */
#include "engine/render/VertexBuffer.h"

#include "engine/render/Gpu.h"

#include <stdexcept>

namespace engine {

VertexBuffer::VertexBuffer(int numVertices, int floatsPerVertex)
    : numVertices_(numVertices), floatsPerVertex_(floatsPerVertex) {
    if (numVertices <= 0 || floatsPerVertex <= 0 || floatsPerVertex > 64)
        throw std::invalid_argument("vertex buffer: bad size");
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasContext()) throw std::runtime_error("vertex buffer: no graphics context");
    generation_ = gpu.contextGeneration();
    glGenBuffers(1, &id_);
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    // Reserves the space without filling it; 1000 vertices of 8 floats take 32000 bytes. The cast
    // comes first so that the product is not computed in int.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(numVertices) * floatsPerVertex * 4, nullptr, GL_STATIC_DRAW);
}

VertexBuffer::~VertexBuffer() { dispose(); }

bool VertexBuffer::valid() const {
    return id_ != 0 && Gpu::instance().hasContext() && Gpu::instance().contextGeneration() == generation_;
}

void VertexBuffer::upload(const float* data, int first, int count) {
    if (first < 0 || count < 0 || first + count > numVertices_)
        throw std::out_of_range("vertex buffer: upload outside the buffer");
    // With the context lost this does nothing, but a bad range has thrown by now either way.
    if (!valid() || count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first) * floatsPerVertex_ * 4,
                    GLsizeiptr(count) * floatsPerVertex_ * 4, data);
}

void VertexBuffer::dispose() {
    // In a newer context the same number could belong to another buffer, so only the id is
    // forgotten then.
    if (valid()) glDeleteBuffers(1, &id_);
    id_ = 0;
}

} // namespace engine
