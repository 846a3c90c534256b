#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine {

// Vertices on the GPU: numVertices × floatsPerVertex floats. Made by Gpu; dies with its
// graphics context (valid() turns false), after which its owner makes a new one.
class VertexBuffer {
public:
    VertexBuffer(int numVertices, int floatsPerVertex);
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    int numVertices() const { return numVertices_; }
    int floatsPerVertex() const { return floatsPerVertex_; }
    bool valid() const;
    GLuint id() const { return valid() ? id_ : 0; }

    // Uploads count vertices from data, starting at vertex first; throws on a bad range.
    void upload(const float* data, int first, int count);
    void dispose();

private:
    int numVertices_;
    int floatsPerVertex_;
    GLuint id_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
