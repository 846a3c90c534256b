/*
 * Owns the GL ES 2.0 context with its window, and passes drawing state to GL through a cache that
 * leaves out repeated calls. createWindow and createOffscreen start video, make a window and go
 * through restoreContext, which creates the context, rebuilds the programs, restores the
 * registered textures and then notifies listeners. loseContext has the renderer, programs and
 * textures let go of their GL objects before the context is deleted. Programs are owned here,
 * while textures are held weakly and may expire at any time. A draw needs a current program before
 * drawTriangles, which also counts it.
 */
#include "engine/render/Gpu.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace engine {

namespace {

// A value outside the enumerators falls through the switch and is treated as GL_ONE.
GLenum glFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SourceColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSourceColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestinationColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDestinationColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DestinationAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build checks for leaks at exit. Mesa keeps some allocations for the life
// of the process and unloads its driver from an exit handler, which would leave those
// reports without a module name to suppress them by; so the driver stays loaded.
int pinModule(dl_phdr_info* info, size_t, void*) {
    // RTLD_NOLOAD loads nothing: it only adds a reference to a driver that is already in the
    // process. The handle is never closed, so that reference keeps the module mapped. Returning 0
    // lets the walk go on to the next module.
    if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
    return 0;
}
// Has to run after a context was created, because the driver is loaded by then. The flag limits
// the walk to the first context, so repeated losses do not pile up references.
void pinGraphicsDriver() {
    static bool pinned = false;
    if (!pinned) dl_iterate_phdr(pinModule, nullptr);
    pinned = true;
}
#else
void pinGraphicsDriver() {}
#endif

} // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    // The drivers' own process-lifetime allocations, and the session bus connection that
    // SDL's X11 video opens and never closes.
    return "leak:_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libdbus-1.so\n";
}
#endif

Gpu& Gpu::instance() {
    // Never destroyed: textures held in other statics may outlive any exit order.
    static Gpu* gpu = new Gpu;
    return *gpu;
}

Gpu::Gpu() = default;

Gpu::~Gpu() = default;

// Does nothing when video is already running, so the driver chosen first stays in use whatever
// `offscreen` says. The hints come before SDL_InitSubSystem because SDL picks its driver there.
// sdlStarted_ records that the subsystem was started here, and shutdown() quits it only in that
// case.
void Gpu::ensureVideo(bool offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
#ifdef __EMSCRIPTEN__
    // Keys reach the game only while its canvas has the focus, so the page's own fields
    // (the social network's login) can be typed into.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    sdlStarted_ = true;
}

void Gpu::createWindow(const std::string& title, int width, int height, bool resizable) {
    if (window_) throw std::runtime_error("graphics device already open");
    ensureVideo(false);
    // Without a display SDL falls back to a driver that shows nothing, and the program would
    // run unseen until killed.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev")
        throw std::runtime_error("cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset or unusable; "
                                 "--headless runs without one)");
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    restoreContext();
    // The swap interval belongs to the current context, so this has to follow restoreContext().
    // The result is ignored, since a driver without support still draws.
    SDL_GL_SetSwapInterval(1); // follow the display's refresh; not all drivers can

}

void Gpu::createOffscreen(int width, int height) {
    if (window_) throw std::runtime_error("graphics device already open");
    ensureVideo(true);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("cannot open an offscreen surface: ") + SDL_GetError());
    restoreContext();
}

// The surface is replaced rather than resized, so the context goes with it. The context is dropped
// first, while its window still exists, and the registered textures come back in restoreContext().
// With announce_ off, neither step is logged as a loss.
void Gpu::resizeOffscreen(int width, int height) {
    if (!window_) {
        createOffscreen(width, height);
        return;
    }
    announce_ = false;
    loseContext();
    SDL_DestroyWindow(window_);
    window_ = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // With window_ null and the context gone, a later call takes the createOffscreen() path above.
    // The textures are still registered and can be restored then.
    if (!window_) {
        announce_ = true;
        throw std::runtime_error(std::string("cannot open an offscreen surface: ") + SDL_GetError());
    }
    restoreContext();
    announce_ = true;
}

// Tears down in the reverse order of creation: context, window, video subsystem. Each step checks
// its own state, so a second call does nothing. generation_ is kept, so buffers from before the
// shutdown stay invalid in a later context.
void Gpu::shutdown() {
    announce_ = false; // a planned shutdown is no loss
    if (context_) loseContext();
    announce_ = true;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlStarted_ = false;
    }
}

// Reports pixels, not window units: on a display scaled by two, an 800 x 600 window can report
// 1600 x 1200. Without a window both are 0.
void Gpu::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Gpu::swapBuffers() {
    if (window_ && context_) SDL_GL_SwapWindow(window_);
}

// context_ is set before the steps below because they test it: invalidateState() makes GL calls
// only with a context. Raising generation_ makes buffers from older contexts report themselves
// invalid.
void Gpu::createContext() {
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) throw std::runtime_error(std::string("cannot create a GLES 2.0 context: ") + SDL_GetError());
    context_ = context;
    SDL_GL_MakeCurrent(window_, context);
    pinGraphicsDriver();
    ++generation_;
    invalidateState();
    // The setting is per context, so it is made again for each one. The default of 4 pads rows
    // that are read back: a row of 9 bytes would take 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (auto& [name, program] : programs_) {
        // A program that fails to build is only logged, so the other programs and the renderer
        // still come up. drawTriangles() skips a current program whose id is 0.
        try {
            program->build();
        } catch (const std::exception& error) {
            Log::error(error.what());
        }
    }
    currentProgram_ = nullptr;
    if (renderer_) renderer_->onContextCreated();
    else renderer(); // a new renderer sets itself up
}

// Besides clearing the cached values, this switches off every attribute array in GL, so that the
// empty enabledAttributes_ mask is true. Unit -1 matches no real unit and makes the next
// setTextureAt() select one. The two "known" flags force the next blend and scissor calls through.
void Gpu::invalidateState() {
    currentProgram_ = nullptr;
    boundTextures_.fill(0);
    activeUnit_ = -1;
    enabledAttributes_ = 0;
    for (int i = 0; i < Program::MAX_ATTRIBUTES; ++i)
        if (context_) glDisableVertexAttribArray(GLuint(i));
    blendKnown_ = false;
    scissorKnown_ = false;
}

void Gpu::destroyContext() {
    if (!context_) return;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
}

// The renderer, programs and textures are told while the context still exists, so they can act on
// their GL objects. Expired entries are removed first, which leaves lostTextures_ as the number of
// textures dropped. restoreContext() uses both counters for its message.
void Gpu::loseContext() {
    if (!context_) return;
    if (renderer_) renderer_->onContextLost();
    for (auto& [name, program] : programs_) program->drop();
    currentProgram_ = nullptr;
    std::erase_if(textures_, [](const std::weak_ptr<Texture>& t) { return t.expired(); });
    lostTextures_ = 0;
    restoredTextures_ = 0;
    for (auto& weak : textures_) {
        if (auto texture = weak.lock()) {
            texture->dropStorage();
            ++lostTextures_;
        }
    }
    destroyContext();
    if (announce_) Log::info("graphics context lost (" + std::to_string(lostTextures_) + " textures)");
}

// Does nothing if a context exists or there is no window, for example after shutdown(). The shared
// pointers in `alive` also keep the textures from dying between the restore loop and the hook
// loop. A texture that fails to restore is logged and not counted, so one failure among ten reads
// "9 of 10 textures".
void Gpu::restoreContext() {
    if (context_ || !window_) return;
    createContext();
    // Copy first: restoring may create textures (and so register new ones).
    std::vector<std::shared_ptr<Texture>> alive;
    for (auto& weak : textures_)
        if (auto texture = weak.lock()) alive.push_back(texture);
    for (auto& texture : alive) {
        try {
            texture->restoreStorage();
            ++restoredTextures_;
        } catch (const std::exception& error) {
            Log::error(std::string("texture not restored: ") + error.what());
        }
    }
    // Listeners and hooks all run even if one fails; the first failure is passed on afterwards.
    std::exception_ptr failure;
    try {
        Event created(Event::CONTEXT_CREATED);
        dispatchEvent(created);
    } catch (...) {
        failure = std::current_exception();
    }
    // Hooks run after all storage is back and listeners have been told, so a hook may draw with
    // other textures. They are also called for a texture whose restore failed above.
    for (auto& texture : alive) {
        try {
            texture->afterContextRestored();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (announce_ && lostTextures_ > 0)
        Log::info("graphics context restored (" + std::to_string(restoredTextures_) + " of " +
                  std::to_string(lostTextures_) + " textures)");
    if (failure) std::rethrow_exception(failure);
}

void Gpu::registerProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    auto program = std::make_unique<Program>(name, vertexSource, fragmentSource);
    // Building comes before the map is touched, so if it throws, a program already registered
    // under this name stays in place. Without a context the build waits for createContext().
    if (context_) program->build();
    // The assignment below destroys a replaced program, which may be the current one. Callers must
    // therefore call setProgram() again after registering any program.
    currentProgram_ = nullptr;
    programs_[name] = std::move(program);
}

bool Gpu::hasProgram(const std::string& name) const { return programs_.count(name) > 0; }

void Gpu::deleteProgram(const std::string& name) {
    auto it = programs_.find(name);
    if (it == programs_.end()) return;
    if (currentProgram_ == it->second.get()) currentProgram_ = nullptr;
    if (!context_) it->second->drop();
    programs_.erase(it);
}

void Gpu::setProgram(const std::string& name) {
    auto it = programs_.find(name);
    if (it == programs_.end()) throw std::invalid_argument("unknown program \"" + name + "\"");
    useProgram(*it->second);
}

// Only a raw pointer is kept, so a program passed in from outside the map must outlive its use as
// the current one.
void Gpu::useProgram(Program& program) {
    if (currentProgram_ == &program) return;
    currentProgram_ = &program;
    glUseProgram(program.id());
}

// Each register takes four floats: firstRegister 2 with numRegisters 3 writes registers 2 to 4
// from values[0] to values[11]. A negative location is skipped. GL stores uniforms per program, so
// the program must be made current before its constants are set.
void Gpu::setVertexConstants(int firstRegister, const float* values, int numRegisters) {
    if (!currentProgram_) return;
    for (int i = 0; i < numRegisters; ++i) {
        GLint location = currentProgram_->vertexConstantLocation(firstRegister + i);
        if (location >= 0) glUniform4fv(location, 1, values + 4 * i);
    }
}

void Gpu::setFragmentConstants(int firstRegister, const float* values, int numRegisters) {
    if (!currentProgram_) return;
    for (int i = 0; i < numRegisters; ++i) {
        GLint location = currentProgram_->fragmentConstantLocation(firstRegister + i);
        if (location >= 0) glUniform4fv(location, 1, values + 4 * i);
    }
}

void Gpu::setMvpMatrix(const float matrix[16]) {
    // GLES 2.0 accepts only GL_FALSE for the transpose argument, hence the column-major layout.
    if (currentProgram_ && currentProgram_->mvpLocation() >= 0)
        glUniformMatrix4fv(currentProgram_->mvpLocation(), 1, GL_FALSE, matrix);
}

std::shared_ptr<VertexBuffer> Gpu::createVertexBuffer(int numVertices, int floatsPerVertex) {
    return std::make_shared<VertexBuffer>(numVertices, floatsPerVertex);
}

std::shared_ptr<IndexBuffer> Gpu::createIndexBuffer(int numIndices) { return std::make_shared<IndexBuffer>(numIndices); }

void Gpu::setVertexBufferAt(int attribute, const VertexBuffer& buffer, int offsetFloats, int numFloats) {
    setVertexBufferAt(attribute, buffer.id(), buffer.floatsPerVertex(), offsetFloats, numFloats);
}

void Gpu::setVertexBufferAt(int attribute, GLuint buffer, int strideFloats, int offsetFloats, int numFloats) {
    // Floats are four bytes: a stride of 8 floats and an offset of 2 become 32 and 8 bytes.
    setVertexBufferBytes(attribute, buffer, strideFloats * 4, offsetFloats * 4, numFloats, GL_FLOAT, false);
}

void Gpu::setVertexBufferBytes(int attribute, GLuint buffer, int strideBytes, int offsetBytes, int components,
                               GLenum type, bool normalized) {
    if (attribute < 0 || attribute >= Program::MAX_ATTRIBUTES) throw std::out_of_range("vertex attribute out of range");
    if (!context_ || !buffer) return;
    // glVertexAttribPointer records whichever buffer is bound at that moment, so the bind must
    // come first. Bit n of enabledAttributes_ stands for attribute n and saves enabling it twice.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glVertexAttribPointer(GLuint(attribute), components, type, normalized ? GL_TRUE : GL_FALSE, strideBytes,
                          reinterpret_cast<const void*>(std::intptr_t(offsetBytes)));
    if (!(enabledAttributes_ & (1u << attribute))) {
        glEnableVertexAttribArray(GLuint(attribute));
        enabledAttributes_ |= 1u << attribute;
    }
}

void Gpu::clearVertexBufferAt(int attribute) {
    if (attribute < 0 || attribute >= Program::MAX_ATTRIBUTES) return;
    if (context_ && (enabledAttributes_ & (1u << attribute))) glDisableVertexAttribArray(GLuint(attribute));
    enabledAttributes_ &= ~(1u << attribute);
}

// An array left on by an earlier draw would still be read, possibly from a deleted or shorter
// buffer. A count of 2 keeps attributes 0 and 1.
void Gpu::limitVertexAttributes(int count) {
    for (int i = count; i < Program::MAX_ATTRIBUTES; ++i) clearVertexBufferAt(i);
}

void Gpu::setBlendFactors(BlendFactor source, BlendFactor destination) {
    if (!context_) return;
    if (!blendKnown_ || !blendEnabled_) glEnable(GL_BLEND);
    // Factors are compared separately from the enable switch, so a change of mode while blending
    // is on costs a single GL call.
    if (!blendKnown_ || source != blendSource_ || destination != blendDestination_)
        glBlendFunc(glFactor(source), glFactor(destination));
    blendKnown_ = true;
    blendEnabled_ = true;
    blendSource_ = source;
    blendDestination_ = destination;
}

void Gpu::setBlendMode(const BlendMode& mode) {
    if (!context_) return;
    if (mode.enabled()) {
        setBlendFactors(mode.source(), mode.destination());
    } else if (!blendKnown_ || blendEnabled_) {
        glDisable(GL_BLEND);
        blendKnown_ = true;
        blendEnabled_ = false;
    }
}

void Gpu::setTextureAt(int unit, const Texture* texture, bool smoothing) {
    if (unit < 0 || unit >= int(boundTextures_.size()) || !context_) return;
    GLuint name = texture ? texture->glName() : 0;
    // The unit is selected even if the binding is unchanged, because the filter calls below act on
    // the texture bound to the active unit.
    if (activeUnit_ != unit) {
        glActiveTexture(GL_TEXTURE0 + GLenum(unit));
        activeUnit_ = unit;
    }
    if (boundTextures_[unit] != name) {
        glBindTexture(GL_TEXTURE_2D, name);
        boundTextures_[unit] = name;
    }
    // GL keeps filters with the texture, not with the unit, so the texture itself remembers the
    // last setting. Drawing one texture alternately smooth and unsmoothed sets the filters each
    // time.
    if (texture && name && texture->smoothingApplied() != smoothing) {
        // a filter that reads mip levels the storage lacks leaves the texture incomplete (black)
        bool mips = texture->hasMipLevels();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        smoothing ? (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smoothing ? GL_LINEAR : GL_NEAREST);
        texture->markSmoothingApplied(smoothing);
    }
}

// GL may hand the deleted name to a new texture. With the old number still cached, setTextureAt()
// would take the new texture as bound and skip the bind.
void Gpu::forgetTexture(GLuint id) {
    for (auto& bound : boundTextures_)
        if (bound == id) bound = GLuint(-1); // force a rebind
}

void Gpu::setScissor(const Rectangle* pixels) {
    if (!context_) return;
    if (!pixels) {
        if (!scissorKnown_ || scissorEnabled_) glDisable(GL_SCISSOR_TEST);
        scissorKnown_ = true;
        scissorEnabled_ = false;
        return;
    }
    if (!scissorKnown_ || !scissorEnabled_) glEnable(GL_SCISSOR_TEST);
    // The rectangle is sent again whenever the test was off, and otherwise only when it changed.
    // Fractions are cut off, and GL counts y from the bottom edge.
    if (!scissorKnown_ || !scissorEnabled_ || !(scissor_ == *pixels))
        glScissor(GLint(pixels->x), GLint(pixels->y), GLsizei(pixels->width), GLsizei(pixels->height));
    scissorKnown_ = true;
    scissorEnabled_ = true;
    scissor_ = *pixels;
}

void Gpu::drawTriangles(const IndexBuffer& indices, int firstIndex, int numTriangles) {
    drawTriangles(indices.id(), firstIndex, numTriangles);
}

void Gpu::drawTriangles(GLuint indexBuffer, int firstIndex, int numTriangles) {
    // Skipped draws return before the counters, so the statistics hold only draws that were sent
    // to GL.
    if (!context_ || !indexBuffer || numTriangles <= 0 || !currentProgram_ || !currentProgram_->id()) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // Indices are 16-bit, so the offset is two bytes each: firstIndex 6 with 2 triangles reads 6
    // indices from byte 12.
    glDrawElements(GL_TRIANGLES, numTriangles * 3, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(std::intptr_t(firstIndex) * 2));
    ++drawCalls_;
    triangles_ += numTriangles;
}

Renderer& Gpu::renderer() {
    if (!renderer_) renderer_ = std::make_unique<Renderer>();
    return *renderer_;
}

// The returned pointers keep the textures alive for as long as the caller holds the list.
std::vector<std::shared_ptr<Texture>> Gpu::liveTextures() const {
    std::vector<std::shared_ptr<Texture>> alive;
    for (const auto& weak : textures_)
        if (auto texture = weak.lock()) alive.push_back(std::move(texture));
    return alive;
}

void Gpu::registerTexture(const std::shared_ptr<Texture>& texture) {
    // Expired entries are swept only when the next push would make the vector grow, so most
    // registrations cost no scan. With 128 entries at capacity 128 and 100 of them expired, 28
    // remain and no growth is needed.
    if (textures_.size() > 64 && textures_.size() == textures_.capacity())
        std::erase_if(textures_, [](const std::weak_ptr<Texture>& t) { return t.expired(); });
    textures_.push_back(texture);
}

} // namespace engine
