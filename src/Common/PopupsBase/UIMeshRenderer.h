#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace engine {
class IndexBuffer;
class Renderer;
class Texture;
class VertexBuffer;
struct Vertex;
}

// Draws a textured mesh from its own GPU buffers with one of two shared programs: the
// opaque one reads no colour, the tinted one multiplies by vertex colour and alpha.
class UIMeshRenderer {
public:
    static constexpr const char* PROGRAM_NAME_OPAQUE = "UMR_o";
    static constexpr const char* PROGRAM_NAME_TINTED = "UMR_t";

    UIMeshRenderer();
    ~UIMeshRenderer();
    UIMeshRenderer(const UIMeshRenderer&) = delete;
    UIMeshRenderer& operator=(const UIMeshRenderer&) = delete;

    // Vertex data in the display list's layout, colours premultiplied.
    void renderCustom(engine::Renderer& renderer, const engine::VertexBuffer& vertexBuffer,
                      const engine::IndexBuffer& indexBuffer, int numTriangles, const engine::Texture& texture,
                      bool tinted, double alpha, const std::string& blendMode);
    void dispose();

    // Registers both programs unless the graphics device holds them already.
    static void registerPrograms();

private:
    static std::array<float, 4> sRenderAlpha;
    static std::array<float, 16> sRenderMatrix;

    engine::EventDispatcher::ListenerId mContextListener = 0;
};
