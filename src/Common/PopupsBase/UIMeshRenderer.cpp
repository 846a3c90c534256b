/*
 * Draws an indexed mesh with one texture through one of two shader programs: a plain one that only
 * samples the texture, and one that also multiplies by vertex colour and alpha. The constructor
 * registers both and listens for a new graphics context to register them again, until dispose ends
 * the listening. renderCustom binds all it needs, draws, then unbinds its texture and attributes
 * so that the next draw does not inherit them.
 */
#include "Common/PopupsBase/UIMeshRenderer.h"

#include "engine/render/Gpu.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/render/VertexBuffer.h"

// Scratch space shared by all renderers. renderCustom fills both arrays before using them, so
// nothing carries over, but two threads must not draw at once.
std::array<float, 4> UIMeshRenderer::sRenderAlpha{1, 1, 1, 1};
std::array<float, 16> UIMeshRenderer::sRenderMatrix{};

namespace {

// vc[0] carries the alpha in all four channels and scales the vertex colour.
const char* const TINTED_VERTEX = R"(#version 100
attribute vec2 aPosition;
attribute vec4 aColor;
attribute vec2 aTexCoords;
uniform mat4 uMvp;
uniform vec4 vc[1];
varying lowp vec4 vColor;
varying mediump vec2 vTexCoords;
void main() {
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
    vColor = aColor * vc[0];
    vTexCoords = aTexCoords;
}
)";

const char* const TINTED_FRAGMENT = R"(#version 100
varying lowp vec4 vColor;
varying mediump vec2 vTexCoords;
uniform sampler2D uTexture0;
void main() {
    lowp vec4 texel = texture2D(uTexture0, vTexCoords);
    gl_FragColor = texel * vColor;
}
)";

const char* const OPAQUE_VERTEX = R"(#version 100
attribute vec2 aPosition;
attribute vec2 aTexCoords;
uniform mat4 uMvp;
varying mediump vec2 vTexCoords;
void main() {
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
    vTexCoords = aTexCoords;
}
)";

const char* const OPAQUE_FRAGMENT = R"(#version 100
varying mediump vec2 vTexCoords;
uniform sampler2D uTexture0;
void main() {
    gl_FragColor = texture2D(uTexture0, vTexCoords);
}
)";

} // namespace

UIMeshRenderer::UIMeshRenderer()
{
    registerPrograms();
    // No capture of this renderer: the listener outlives nothing it refers to.
    mContextListener = engine::Gpu::instance().addEventListener(engine::Event::CONTEXT_CREATED,
                                                                 [](engine::Event&) { registerPrograms(); });
}

UIMeshRenderer::~UIMeshRenderer()
{
    dispose();
}

void UIMeshRenderer::dispose()
{
    // An id of 0 means no listener, so the destructor can call this again after an explicit
    // dispose.
    if (mContextListener != 0) {
        engine::Gpu::instance().removeEventListener(engine::Event::CONTEXT_CREATED, mContextListener);
        mContextListener = 0;
    }
}

void UIMeshRenderer::registerPrograms()
{
    engine::Gpu& gpu = engine::Gpu::instance();
    // The programs are registered as a pair, so finding the tinted one stands for both. With
    // several renderers listening, the first to hear the event registers them and the others
    // return here.
    if (gpu.hasProgram(PROGRAM_NAME_TINTED)) {
        return;
    }
    gpu.registerProgram(PROGRAM_NAME_TINTED, TINTED_VERTEX, TINTED_FRAGMENT);
    gpu.registerProgram(PROGRAM_NAME_OPAQUE, OPAQUE_VERTEX, OPAQUE_FRAGMENT);
}

void UIMeshRenderer::renderCustom(engine::Renderer& renderer, const engine::VertexBuffer& vertexBuffer,
                                  const engine::IndexBuffer& indexBuffer, int numTriangles,
                                  const engine::Texture& texture, bool tinted, double alpha,
                                  const std::string& blendMode)
{
    engine::Gpu& gpu = engine::Gpu::instance();
    // The opaque program has no input for alpha, so an alpha other than 1 forces the tinted one
    // even for an untinted mesh.
    tinted = tinted || alpha != 1.0;
    // Colours are premultiplied, so alpha scales all four channels.
    const float a = static_cast<float>(alpha);
    // With alpha 0.5, a white vertex of 1, 1, 1, 1 becomes 0.5 in every channel.
    sRenderAlpha = {a, a, a, a};
    renderer.mvpMatrix4(sRenderMatrix.data());

    gpu.setProgram(tinted ? PROGRAM_NAME_TINTED : PROGRAM_NAME_OPAQUE);
    gpu.setBlendMode(blendMode);
    gpu.setVertexConstants(0, sRenderAlpha.data(), 1);
    gpu.setMvpMatrix(sRenderMatrix.data());
    gpu.setVertexBufferAt(0, vertexBuffer, engine::Vertex::POSITION_OFFSET, 2);
    if (tinted) {
        gpu.setVertexBufferAt(1, vertexBuffer, engine::Vertex::COLOR_OFFSET, 4);
    } else {
        // The opaque shader reads no colour, so slot 1 is emptied and the other slots keep their
        // numbers.
        gpu.clearVertexBufferAt(1);
    }
    gpu.setTextureAt(0, &texture, true);
    gpu.setVertexBufferAt(2, vertexBuffer, engine::Vertex::TEXCOORDS_OFFSET, 2);
    gpu.limitVertexAttributes(3);

    gpu.drawTriangles(indexBuffer, 0, numTriangles);

    gpu.setTextureAt(0, nullptr);
    gpu.clearVertexBufferAt(0);
    gpu.clearVertexBufferAt(1);
    gpu.clearVertexBufferAt(2);
}
