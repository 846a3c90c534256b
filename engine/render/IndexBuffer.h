#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine {

// 16-bit triangle indices on the GPU (what GLES 2.0 draws). Dies with its context.
class IndexBuffer {
public:
    explicit IndexBuffer(int numIndices);
    ~IndexBuffer();
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    int numIndices() const { return numIndices_; }
    bool valid() const;
    GLuint id() const { return valid() ? id_ : 0; }

    void upload(const std::uint16_t* data, int first, int count);
    void dispose();

private:
    int numIndices_;
    GLuint id_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
