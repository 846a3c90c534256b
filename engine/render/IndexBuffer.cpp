/*
 * Allocates a GL buffer of two bytes per index, fills it in ranges and deletes it. The buffer
 * remembers the context generation it was made in; once that context is gone, uploads are ignored
 * and id() gives 0.
 */
#include "engine/render/IndexBuffer.h"

#include "engine/render/Gpu.h"

#include <stdexcept>

namespace engine {

IndexBuffer::IndexBuffer(int numIndices) : numIndices_(numIndices) {
    if (numIndices <= 0) throw std::invalid_argument("index buffer: bad size");
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasContext()) throw std::runtime_error("index buffer: no graphics context");
    generation_ = gpu.contextGeneration();
    glGenBuffers(1, &id_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, id_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(numIndices) * 2, nullptr, GL_STATIC_DRAW);
}

IndexBuffer::~IndexBuffer() { dispose(); }

bool IndexBuffer::valid() const {
    return id_ != 0 && Gpu::instance().hasContext() && Gpu::instance().contextGeneration() == generation_;
}

void IndexBuffer::upload(const std::uint16_t* data, int first, int count) {
    // The range is checked before validity, so a bad range throws even when the buffer is dead.
    if (first < 0 || count < 0 || first + count > numIndices_)
        throw std::out_of_range("index buffer: upload outside the buffer");
    if (!valid() || count == 0) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, id_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(first) * 2, GLsizeiptr(count) * 2, data);
}

void IndexBuffer::dispose() {
    // In a newer context the same number may name another buffer, which must not be deleted.
    if (valid()) glDeleteBuffers(1, &id_);
    id_ = 0;
}

} // namespace engine
