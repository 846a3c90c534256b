#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/BlendMode.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Program.h"
#include "engine/render/VertexBuffer.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Renderer;
class Texture;

// The one graphics device: the GL ES 2.0 context (in a window, or offscreen through
// SDL's offscreen video driver), the named programs, and the state that custom draws
// set. All drawing goes through here so draw calls and triangles are counted in one
// place. It dispatches "contextCreated" after every new context, once textures and
// programs are back; render textures' restore hooks run after that.
class Gpu : public EventDispatcher {
public:
    static Gpu& instance();

    // Both throw std::runtime_error when SDL or GL cannot start. Textures that outlived
    // an earlier device come back as after a lost context.
    void createWindow(const std::string& title, int width, int height, bool resizable = true);
    void createOffscreen(int width, int height);
    // A new offscreen surface of another size in place of the current one; everything
    // comes back as after a lost context.
    void resizeOffscreen(int width, int height);
    // Drops the context and the window; textures keep their sources.
    void shutdown();

    bool hasContext() const { return context_ != nullptr; }
    // Bumped with every new context; GPU objects made in an older one are dead.
    std::uint32_t contextGeneration() const { return generation_; }
    SDL_Window* window() const { return window_; }
    void drawableSize(int& width, int& height) const;
    void swapBuffers();

    // Lost graphics context: loseContext drops the GL context (every GPU object with
    // it), restoreContext makes a new one and brings everything back.
    void loseContext();
    void restoreContext();
    void rebuildContext() { loseContext(); restoreContext(); }
    // Root textures dropped by the last loss, and how many of them are back.
    int lostTextureCount() const { return lostTextures_; }
    int restoredTextureCount() const { return restoredTextures_; }

    // Programs by name (GLSL ES 1.00; conventions in Program.h). Registering a name again
    // replaces the program. Programs are rebuilt from their sources after a lost context.
    void registerProgram(const std::string& name, const std::string& vertexSource,
                         const std::string& fragmentSource);
    bool hasProgram(const std::string& name) const;
    void deleteProgram(const std::string& name);
    // Throws std::invalid_argument for an unknown name.
    void setProgram(const std::string& name);
    void useProgram(Program& program);
    Program* currentProgram() const { return currentProgram_; }

    // Writes vec4 registers of the current program's vc[] / fc[] arrays.
    void setVertexConstants(int firstRegister, const float* values, int numRegisters);
    void setFragmentConstants(int firstRegister, const float* values, int numRegisters);
    // The current program's uMvp (column-major 4x4).
    void setMvpMatrix(const float matrix[16]);

    std::shared_ptr<VertexBuffer> createVertexBuffer(int numVertices, int floatsPerVertex);
    std::shared_ptr<IndexBuffer> createIndexBuffer(int numIndices);
    // Feeds attribute `attribute` numFloats floats per vertex, starting offsetFloats into each vertex.
    void setVertexBufferAt(int attribute, const VertexBuffer& buffer, int offsetFloats, int numFloats);
    void setVertexBufferAt(int attribute, GLuint buffer, int strideFloats, int offsetFloats, int numFloats);
    // Any component type: `normalized` integers are read as 0..1.
    void setVertexBufferBytes(int attribute, GLuint buffer, int strideBytes, int offsetBytes, int components,
                              GLenum type, bool normalized);
    void clearVertexBufferAt(int attribute);
    // Disables every attribute above the given count.
    void limitVertexAttributes(int count);

    void setBlendFactors(BlendFactor source, BlendFactor destination);
    void setBlendMode(const BlendMode& mode);
    void setBlendMode(const std::string& name) { setBlendMode(BlendMode::get(name)); }

    // Binds a texture's storage (an atlas for a sub-texture) to a unit; null unbinds.
    void setTextureAt(int unit, const Texture* texture, bool smoothing = true);

    // Scissor in pixels of the current render target, or none.
    void setScissor(const Rectangle* pixels);

    void drawTriangles(const IndexBuffer& indices, int firstIndex, int numTriangles);
    void drawTriangles(GLuint indexBuffer, int firstIndex, int numTriangles);

    // Counted since the end of the last frame.
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    void resetCounters() { drawCalls_ = 0; triangles_ = 0; }

    Renderer& renderer();

    // Called by every root texture: it is dropped and restored with the context.
    void registerTexture(const std::shared_ptr<Texture>& texture);
    // Forgets GL state cached for a texture name that is being deleted.
    void forgetTexture(GLuint id);
    // Forgets all cached GL state (after foreign code touched GL).
    void invalidateState();
    // Bytes of texture storage alive in the context (every level of every root texture).
    std::size_t textureBytes() const { return textureBytes_; }
    void countTextureBytes(std::size_t bytes, bool added) { textureBytes_ = added ? textureBytes_ + bytes : textureBytes_ - bytes; }
    // The root textures alive now, for memory reports.
    std::vector<std::shared_ptr<Texture>> liveTextures() const;

private:
    Gpu();
    ~Gpu() override;
    void createContext();
    void destroyContext();
    void ensureVideo(bool offscreen);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
    bool announce_ = true; // log losses and restores (not for planned shutdowns)
    std::uint32_t generation_ = 0;
    int lostTextures_ = 0;
    int restoredTextures_ = 0;
    std::size_t textureBytes_ = 0;

    std::map<std::string, std::unique_ptr<Program>> programs_;
    Program* currentProgram_ = nullptr;
    std::vector<std::weak_ptr<Texture>> textures_;

    std::array<GLuint, 4> boundTextures_{};
    int activeUnit_ = -1;
    std::uint32_t enabledAttributes_ = 0;
    bool blendKnown_ = false;
    bool blendEnabled_ = false;
    BlendFactor blendSource_ = BlendFactor::One;
    BlendFactor blendDestination_ = BlendFactor::Zero;
    bool scissorKnown_ = false;
    bool scissorEnabled_ = false;
    Rectangle scissor_;

    int drawCalls_ = 0;
    int triangles_ = 0;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine
