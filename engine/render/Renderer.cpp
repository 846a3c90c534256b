/*
 * Turns a tree of display objects into few draw calls. Rendering walks down the tree with a stack
 * of model-view matrices and blend modes, quads are transformed on the CPU into one vertex array,
 * and finishBatch() uploads and draws them when a setting they share is about to change. Whatever
 * alters the target or the scissor must therefore finish the batch first. During a recording the
 * same quads go into a Recording instead, and replay() later feeds them back through the same
 * path. Nested render targets save and restore the clip stack, depth and recording around
 * themselves.
 */
#include "engine/render/Renderer.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/render/Gpu.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// Attribute and uniform names must match those Program::build() binds and looks up.
const char* const COLOR_VERTEX = R"(#version 100
attribute vec2 aPosition;
attribute vec4 aColor;
uniform mat4 uMvp;
varying lowp vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const COLOR_FRAGMENT = R"(#version 100
varying lowp vec4 vColor;
void main() {
    gl_FragColor = vColor;
}
)";

const char* const TEXTURE_VERTEX = R"(#version 100
attribute vec2 aPosition;
attribute vec4 aColor;
attribute vec2 aTexCoords;
uniform mat4 uMvp;
varying lowp vec4 vColor;
varying mediump vec2 vTexCoords;
void main() {
    vColor = aColor;
    vTexCoords = aTexCoords;
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

// Texel and vertex colour are simply multiplied; the vertex colour already carries alpha in its
// red, green and blue.
const char* const TEXTURE_FRAGMENT = R"(#version 100
varying lowp vec4 vColor;
varying mediump vec2 vTexCoords;
uniform sampler2D uTexture0;
void main() {
    gl_FragColor = texture2D(uTexture0, vTexCoords) * vColor;
}
)";

// A starting size, not a limit: the stack doubles when it fills up.
constexpr int STATE_RESERVE = 64;

} // namespace

Renderer::Renderer() {
    // Resized rather than reserved, because states are reached by index above depth_ and never
    // pushed.
    states_.resize(STATE_RESERVE);
    // The bottom state needs a real blend mode, since blendMode() dereferences it and "auto"
    // children inherit it.
    states_[0].blendMode = &BlendMode::get(BlendMode::NORMAL);
    clips_.reserve(16);
    vertices_.resize(std::size_t(MAX_QUADS) * 4);
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasProgram(PROGRAM_COLOR)) gpu.registerProgram(PROGRAM_COLOR, COLOR_VERTEX, COLOR_FRAGMENT);
    if (!gpu.hasProgram(PROGRAM_TEXTURE)) gpu.registerProgram(PROGRAM_TEXTURE, TEXTURE_VERTEX, TEXTURE_FRAGMENT);
    if (gpu.hasContext()) onContextCreated();
}

Renderer::~Renderer() { onContextLost(); }

// Creates the GL buffers again for each new context. The vertex buffer is allocated at full size
// without data; finishBatch() then overwrites only its front part.
void Renderer::onContextCreated() {
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasContext()) return;
    glGenBuffers(1, &streamBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(PackedVertex)), nullptr, GL_DYNAMIC_DRAW);
    std::vector<std::uint16_t> indices(std::size_t(MAX_QUADS) * 6);
    for (int q = 0; q < MAX_QUADS; ++q) {
        // Two triangles per quad share the diagonal from corner 1 to corner 2. Quad 1 becomes 4,
        // 5, 6 and 5, 7, 6. The last quad starts at 16382 × 4 = 65528, so its highest index,
        // 65531, still fits in 16 bits.
        auto base = std::uint16_t(q * 4);
        std::uint16_t* i = &indices[std::size_t(q) * 6];
        i[0] = base; i[1] = std::uint16_t(base + 1); i[2] = std::uint16_t(base + 2);
        i[3] = std::uint16_t(base + 1); i[4] = std::uint16_t(base + 3); i[5] = std::uint16_t(base + 2);
    }
    quadIndices_ = gpu.createIndexBuffer(int(indices.size()));
    quadIndices_->upload(indices.data(), 0, int(indices.size()));
}

// Also serves the destructor. Buffer names are deleted only while a context exists; otherwise they
// are just forgotten. Quads still waiting are dropped.
void Renderer::onContextLost() {
    Gpu& gpu = Gpu::instance();
    if (streamBuffer_ && gpu.hasContext()) glDeleteBuffers(1, &streamBuffer_);
    streamBuffer_ = 0;
    quadIndices_.reset();
    quadCount_ = 0;
}

void Renderer::setTargetProjection(float width, float height, int pixelWidth, int pixelHeight, bool flipped) {
    // Stage y runs down. On the back buffer GL's y runs up; a render texture is stored
    // with its top row first so that it samples upright, hence the flip.
    projection_.setTo(2.0f / width, 0, 0, flipped ? 2.0f / height : -2.0f / height, -1.0f, flipped ? -1.0f : 1.0f);
    // Pixels per stage unit, used by applyClip(): 960 pixels across 480 units give 2.
    pixelScaleX_ = float(pixelWidth) / width;
    pixelScaleY_ = float(pixelHeight) / height;
    targetPixelHeight_ = pixelHeight;
    flipped_ = flipped;
    glViewport(0, 0, pixelWidth, pixelHeight);
}

// The waiting quads belong to the old target and its projection, so they are sent before either
// changes. The scissor is set again at the end, because it depends on the new target's pixel
// scale, height and orientation.
void Renderer::setRenderTarget(const Texture* target) {
    finishBatch();
    target_ = target;
    if (!Gpu::instance().hasContext()) return;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
        setTargetProjection(target->width(), target->height(), target->storageWidth(), target->storageHeight(), true);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Without a stage size, one unit is one back buffer pixel. With no back buffer size yet,
        // the previous projection stays.
        if (backBufferWidth_ > 0 && backBufferHeight_ > 0)
            setTargetProjection(stageWidth_ > 0 ? stageWidth_ : float(backBufferWidth_),
                                stageHeight_ > 0 ? stageHeight_ : float(backBufferHeight_), backBufferWidth_,
                                backBufferHeight_, false);
    }
    applyClip();
}

void Renderer::renderFrame(Stage& stage) {
    auto start = std::chrono::steady_clock::now();
    Gpu& gpu = Gpu::instance();
    if (gpu.hasContext()) {
        int pw = 0, ph = 0;
        gpu.drawableSize(pw, ph);
        backBufferWidth_ = pw;
        backBufferHeight_ = ph;
        stageWidth_ = stage.stageWidth();
        stageHeight_ = stage.stageHeight();
        stage.setViewPort(Rectangle(0, 0, float(pw), float(ph)));
        // Each frame starts from an empty clip stack and the bottom state. This comes before
        // setRenderTarget(), which applies the clip, so that the clear below reaches the whole
        // back buffer.
        clips_.clear();
        depth_ = 0;
        states_[0].modelView.identity();
        states_[0].blendMode = &BlendMode::get(BlendMode::NORMAL);
        setRenderTarget(nullptr);
        clear(stage.color(), 1.0f);
        if (stage.hasVisibleArea()) {
            pushState(stage.transformationMatrix(), stage.blendMode());
            stage.render(*this, 1.0f);
            popState();
        }
        finishBatch();
    }
    double updateSeconds = lastFrame_.updateSeconds;
    // Draws made between frames (into render textures) count towards this frame.
    lastFrame_.drawCalls = gpu.drawCalls();
    lastFrame_.triangles = gpu.triangles();
    gpu.resetCounters();
    lastFrame_.updateSeconds = updateSeconds;
    lastFrame_.renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Draws on top of the current state, one level up the stack. The alpha is handed to render() as
// the parent's; the object's own alpha is only tested here. Unlike in pushState(), "auto" becomes
// normal instead of inheriting.
void Renderer::renderObject(DisplayObject& object, const Matrix* matrix, float alpha, const BlendMode* blendMode) {
    if (!object.visible() || object.alpha() <= 0.0f) return;
    const BlendMode* mode = blendMode;
    if (!mode) mode = object.blendMode() == BlendMode::AUTO ? &BlendMode::get(BlendMode::NORMAL)
                                                             : &BlendMode::get(object.blendMode());
    if (depth_ + 1 >= int(states_.size())) states_.resize(states_.size() * 2);
    // Taken after the possible resize, which may move the states and would leave an earlier
    // reference dangling.
    const Matrix& parent = states_[depth_].modelView;
    ++depth_;
    states_[depth_].modelView = matrix ? *matrix : object.transformationMatrix();
    states_[depth_].modelView.concat(parent);
    states_[depth_].blendMode = mode;
    object.render(*this, alpha);
    --depth_;
}

// Saves what the caller was doing and starts afresh, leaving its states untouched below the new
// depth. Each call needs a matching endTarget().
void Renderer::beginTarget(const Texture* target) {
    finishBatch();
    // Slots are kept after use, so later nesting can reuse the capacity of their clip vectors.
    if (savedTargetDepth_ >= int(savedTargets_.size())) savedTargets_.emplace_back();
    SavedTarget& saved = savedTargets_[savedTargetDepth_++];
    saved.target = target_;
    saved.clips.swap(clips_);
    clips_.clear();
    saved.depth = depth_;
    // Start from an identity model-view above whatever is being rendered now.
    if (depth_ + 1 >= int(states_.size())) states_.resize(states_.size() * 2);
    ++depth_;
    states_[depth_].modelView.identity();
    states_[depth_].blendMode = &BlendMode::get(BlendMode::NORMAL);
    // Recording must be off before setRenderTarget(), because applyClip() does nothing while
    // recording and the old scissor would stay on the new target.
    saved.recording = recording_;
    recording_ = nullptr; // drawing into a texture is never part of a frozen batch
    setRenderTarget(target);
}

void Renderer::endTarget() {
    if (savedTargetDepth_ == 0) return;
    finishBatch();
    SavedTarget& saved = savedTargets_[--savedTargetDepth_];
    depth_ = saved.depth;
    // The outer clips return before setRenderTarget() so that it applies them, and recording
    // resumes only afterwards, since it would suppress that.
    clips_.swap(saved.clips);
    saved.clips.clear();
    setRenderTarget(saved.target);
    recording_ = saved.recording;
}

Matrix Renderer::mvpMatrix() const {
    // concat() appends: points go through the model-view first, then the projection.
    Matrix m = states_[depth_].modelView;
    m.concat(projection_);
    return m;
}

void Renderer::mvpMatrix4(float out[16]) const { mvpMatrix().toMatrix4(out); }

void Renderer::pushState(const Matrix& transform, const std::string& blendMode) {
    if (depth_ + 1 >= int(states_.size())) states_.resize(states_.size() * 2);
    // The reference is taken after any resize. The child's transform comes first and the parent's
    // is applied to its result.
    State& next = states_[depth_ + 1];
    next.modelView = transform;
    next.modelView.concat(states_[depth_].modelView);
    next.blendMode = blendMode == BlendMode::AUTO ? states_[depth_].blendMode : &BlendMode::get(blendMode);
    ++depth_;
}

void Renderer::popState() {
    if (depth_ > 0) --depth_;
}

// Clips by the bounds of the four transformed corners, so a rotated rectangle clips more loosely:
// a 10 by 10 square turned by 45 degrees gives a box about 14.1 wide.
void Renderer::pushClipRect(const Rectangle& localRect) {
    const Matrix& m = states_[depth_].modelView;
    Point p = m.transformPoint(localRect.x, localRect.y);
    Rectangle r(p.x, p.y, 0, 0);
    Point q = m.transformPoint(localRect.right(), localRect.y);
    r.extend(q.x, q.y);
    q = m.transformPoint(localRect.x, localRect.bottom());
    r.extend(q.x, q.y);
    q = m.transformPoint(localRect.right(), localRect.bottom());
    r.extend(q.x, q.y);
    // A nested clip can only shrink the outer one. An empty result is still pushed, so that
    // popClipRect() stays balanced and clipVisible() can report it.
    if (!clips_.empty()) r = r.intersection(clips_.back());
    if (r.isEmpty()) r.setTo(0, 0, 0, 0);
    // The scissor is not among the settings prepareBatch() compares, so quads under the old clip
    // must go out before it changes.
    finishBatch();
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClipRect() {
    if (clips_.empty()) return;
    finishBatch();
    clips_.pop_back();
    applyClip();
}

bool Renderer::clipVisible() const { return clips_.empty() || !clips_.back().isEmpty(); }

void Renderer::applyClip() {
    Gpu& gpu = Gpu::instance();
    // Recorded quads do not reach the GPU, so the scissor is left alone.
    if (recording_) return;
    if (clips_.empty()) {
        gpu.setScissor(nullptr);
        return;
    }
    const Rectangle& r = clips_.back();
    // Edges are rounded, not sizes, so clips that share an edge meet without gap or overlap. At
    // scale 2, x from 10.3 to 20.6 becomes pixels 21 to 41, a width of 20.
    float x0 = std::floor(r.x * pixelScaleX_ + 0.5f), x1 = std::floor(r.right() * pixelScaleX_ + 0.5f);
    float y0 = std::floor(r.y * pixelScaleY_ + 0.5f), y1 = std::floor(r.bottom() * pixelScaleY_ + 0.5f);
    // Scissor boxes count from the bottom of the back buffer: with 960 rows, a clip from row 100
    // to 300 starts at 960 - 300 = 660. A flipped target keeps its top row at zero.
    Rectangle pixels(x0, flipped_ ? y0 : float(targetPixelHeight_) - y1, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    gpu.setScissor(&pixels);
}

// Makes room for one more quad with these settings. Textures are compared by root, so regions of
// one storage share a batch, and by GL name too, in case that root's storage has been replaced.
// Smoothing does not matter for solid quads.
void Renderer::prepareBatch(const Texture* texture, bool smoothing) {
    const BlendMode* blend = states_[depth_].blendMode;
    GLuint name = texture ? texture->glName() : 0;
    const Texture* root = texture ? &texture->root() : nullptr;
    if (quadCount_ > 0 && (root != batchTexture_ || name != batchTextureName_ || blend != batchBlend_ ||
                           (root && smoothing != batchSmoothing_) || quadCount_ >= MAX_QUADS)) {
        finishBatch();
    }
    if (quadCount_ == 0) {
        batchTexture_ = root;
        batchTextureName_ = name;
        batchSmoothing_ = smoothing;
        batchBlend_ = blend;
    }
}

void Renderer::batchQuad(const Vertex corners[4], float alpha, const Texture* texture, bool smoothing) {
    if (recording_) {
        const Matrix& m = states_[depth_].modelView;
        const BlendMode* blend = states_[depth_].blendMode;
        const Texture* root = texture ? &texture->root() : nullptr;
        // A quad joins the last run only if its settings match. A live entry in between always
        // starts a new run, which keeps the drawing order.
        if (recording_->runs.empty() || recording_->runs.back().isLive ||
            recording_->runs.back().texture != root ||
            recording_->runs.back().blendMode != blend || (root && recording_->runs.back().smoothing != smoothing)) {
            Run run;
            run.texture = root;
            // The recording may outlive the texture's other owners, so the run holds a share of
            // the root.
            if (root) run.keepAlive = root->shared_from_this();
            run.smoothing = smoothing;
            run.blendMode = blend;
            // Counted in quads, not vertices: with 8 vertices already recorded, the run starts at
            // quad 2.
            run.firstQuad = int(recording_->vertices.size() / 4);
            recording_->runs.push_back(run);
        }
        for (int i = 0; i < 4; ++i) {
            Vertex v = corners[i];
            Point p = m.transformPoint(v.x, v.y);
            v.x = p.x; v.y = p.y;
            // Colours are premultiplied, so alpha scales all four channels: (1, 0.5, 0, 1) at 0.5
            // becomes (0.5, 0.25, 0, 0.5).
            v.r *= alpha; v.g *= alpha; v.b *= alpha; v.a *= alpha;
            recording_->vertices.push_back(v);
        }
        ++recording_->runs.back().numQuads;
        return;
    }
    // Must run before the output pointer is computed, as it may send the batch and reset
    // quadCount_ to zero.
    prepareBatch(texture, smoothing);
    const Matrix& m = states_[depth_].modelView;
    PackedVertex* out = &vertices_[std::size_t(quadCount_) * 4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = corners[i];
        // Transforming here lets quads with different matrices share a draw call; only the
        // projection is left to the shader.
        out[i].x = m.a * v.x + m.c * v.y + m.tx;
        out[i].y = m.b * v.x + m.d * v.y + m.ty;
        out[i].setColor(v.r * alpha, v.g * alpha, v.b * alpha, v.a * alpha);
        out[i].u = v.u;
        out[i].v = v.v;
    }
    ++quadCount_;
}

void Renderer::batchQuads(const Vertex* vertices, int numQuads, const Matrix& matrix, float alpha,
                          const Texture* texture, bool smoothing) {
    Matrix saved = states_[depth_].modelView;
    // batchQuad() reads the matrix from the current state, so it is swapped in for the loop and
    // put back after. Passing the current matrix itself, as replay() does, is fine.
    states_[depth_].modelView = matrix;
    for (int q = 0; q < numQuads; ++q) batchQuad(vertices + std::size_t(q) * 4, alpha, texture, smoothing);
    states_[depth_].modelView = saved;
}

void Renderer::recordLive(DisplayObject& object, float parentAlpha) {
    if (!recording_) return;
    Run run;
    run.isLive = true;
    // Held weakly, so a recording does not keep the object alive; replay() skips it once it is
    // gone.
    run.live = object.weak_from_this();
    run.liveMatrix = states_[depth_].modelView;
    run.liveAlpha = parentAlpha;
    run.blendMode = states_[depth_].blendMode;
    run.firstQuad = int(recording_->vertices.size() / 4);
    recording_->runs.push_back(run);
}

void Renderer::replay(const Recording& recording, float alpha) {
    const BlendMode* saved = states_[depth_].blendMode;
    for (const Run& run : recording.runs) {
        if (run.isLive) {
            std::shared_ptr<DisplayObject> live = run.live.lock();
            if (!live || !live->hasVisibleArea()) continue;
            if (depth_ + 1 >= int(states_.size())) states_.resize(states_.size() * 2);
            // The recorded matrix is relative to the recording root, so the current model-view is
            // applied after it. The alphas multiply: 0.5 recorded and 0.8 now give 0.4.
            states_[depth_ + 1].modelView = run.liveMatrix;
            states_[depth_ + 1].modelView.concat(states_[depth_].modelView);
            states_[depth_ + 1].blendMode = run.blendMode;
            ++depth_;
            live->render(*this, run.liveAlpha * alpha);
            --depth_;
            continue;
        }
        // batchQuad() takes the blend mode from the current state, so each run sets its own there;
        // the original returns after the loop.
        states_[depth_].blendMode = run.blendMode;
        batchQuads(&recording.vertices[std::size_t(run.firstQuad) * 4], run.numQuads, states_[depth_].modelView,
                   alpha, run.texture, run.smoothing);
    }
    states_[depth_].blendMode = saved;
}

// Pushes an identity matrix, so that vertices are stored relative to the recording root and can be
// replayed anywhere. Earlier contents are discarded. endRecording() must follow at the same depth,
// as it drops exactly one level.
void Renderer::beginRecording(Recording& into) {
    finishBatch();
    into.vertices.clear();
    into.runs.clear();
    recording_ = &into;
    if (depth_ + 1 >= int(states_.size())) states_.resize(states_.size() * 2);
    states_[depth_ + 1].modelView.identity();
    states_[depth_ + 1].blendMode = states_[depth_].blendMode;
    ++depth_;
}

void Renderer::endRecording() {
    recording_ = nullptr;
    --depth_;
}

void Renderer::finishBatch() {
    if (quadCount_ == 0) return;
    int count = quadCount_;
    // Reset before the early returns, so quads that cannot be drawn are dropped instead of piling
    // up.
    quadCount_ = 0;
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasContext() || !streamBuffer_ || !quadIndices_) return;
    if (batchTexture_ && !batchTextureName_) return; // storage gone: nothing to show
    gpu.setProgram(batchTexture_ ? PROGRAM_TEXTURE : PROGRAM_COLOR);
    float mvp[16];
    // Vertices are already in target space, so the projection alone serves as the matrix.
    projection_.toMatrix4(mvp);
    gpu.setMvpMatrix(mvp);
    gpu.setBlendMode(*batchBlend_);
    if (batchTexture_) gpu.setTextureAt(0, batchTexture_, batchSmoothing_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(std::size_t(count) * 4 * sizeof(PackedVertex)), vertices_.data());
    constexpr int stride = sizeof(PackedVertex);
    gpu.setVertexBufferBytes(0, streamBuffer_, stride, PackedVertex::POSITION_OFFSET, 2, GL_FLOAT, false);
    // Normalised: bytes 0 to 255 reach the shader as 0 to 1.
    gpu.setVertexBufferBytes(1, streamBuffer_, stride, PackedVertex::COLOR_OFFSET, 4, GL_UNSIGNED_BYTE, true);
    if (batchTexture_) {
        gpu.setVertexBufferBytes(2, streamBuffer_, stride, PackedVertex::TEXCOORDS_OFFSET, 2, GL_FLOAT, false);
        gpu.limitVertexAttributes(3);
    } else {
        gpu.limitVertexAttributes(2);
    }
    // Two triangles per quad: 3 quads make 6 triangles, read from the first 18 indices.
    gpu.drawTriangles(*quadIndices_, 0, count * 2);
}

void Renderer::warmStates(const std::vector<std::shared_ptr<Texture>>& textures) {
    // The loop below overwrites the batch settings and the first vertices, so waiting quads go out
    // first.
    finishBatch();
    if (!Gpu::instance().hasContext() || !streamBuffer_ || !quadIndices_) return;
    const auto isPowerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    const auto kindOf = [&](const Texture& t) {
        return std::make_tuple(t.storageFormat(), isPowerOfTwo(t.storageWidth()), isPowerOfTwo(t.storageHeight()),
                               t.hasMipLevels());
    };
    std::vector<const Texture*> kinds{nullptr}; // the colour-only program
    for (const auto& texture : textures) {
        if (!texture || !texture->glName()) continue;
        const Texture& root = texture->root();
        bool known = false;
        // Textures count as one kind when format, power-of-two sides and mip levels agree; one
        // root then stands for them all.
        for (const Texture* kind : kinds) known = known || (kind && kindOf(*kind) == kindOf(root));
        if (!known) kinds.push_back(&root);
    }
    for (const char* name : {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN, BlendMode::NONE}) {
        for (const Texture* kind : kinds) {
            for (bool smoothing : {true, false}) {
                // Solid quads have no filter, so one pass is enough. With two kinds of texture
                // this makes 5 × (1 + 2 × 2) = 25 draws.
                if (!kind && !smoothing) continue;
                // One quad folded to a point: every state is set, no pixel is touched.
                batchBlend_ = &BlendMode::get(name);
                batchTexture_ = kind;
                batchTextureName_ = kind ? kind->glName() : 0;
                batchSmoothing_ = smoothing;
                std::fill_n(vertices_.begin(), 4, PackedVertex{});
                quadCount_ = 1;
                finishBatch();
            }
        }
    }
}

void Renderer::clear(std::uint32_t rgb, float alpha) {
    // Sent first, so that the clear covers quads issued before it and not those issued after.
    finishBatch();
    if (!Gpu::instance().hasContext()) return;
    // Premultiplied, like everything else.
    glClearColor(float((rgb >> 16) & 0xFF) / 255.0f * alpha, float((rgb >> 8) & 0xFF) / 255.0f * alpha,
                 float(rgb & 0xFF) / 255.0f * alpha, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Reads what the GPU has been sent; quads still in the batch show up only after finishBatch().
// Without a context the result is all zeros at the requested size.
void Renderer::readPixels(int x, int y, int width, int height, std::vector<std::uint32_t>& out) const {
    out.assign(std::size_t(width) * std::size_t(height), 0);
    if (!Gpu::instance().hasContext() || width <= 0 || height <= 0) return;
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    // GL counts back buffer rows from the bottom: with 960 rows, 20 rows from y = 10 start at 960
    // - 10 - 20 = 930. They arrive bottom row first, so output row 0 is source row 19.
    int glY = flipped_ ? y : targetPixelHeight_ - y - height;
    glReadPixels(x, glY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int row = 0; row < height; ++row) {
        int srcRow = flipped_ ? row : height - 1 - row;
        for (int col = 0; col < width; ++col) {
            const std::uint8_t* p = &rgba[(std::size_t(srcRow) * width + col) * 4];
            // Bytes arrive as red, green, blue, alpha: 10 20 30 FF in hex becomes 0xFF102030.
            out[std::size_t(row) * width + col] =
                (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
}

} // namespace engine
