#pragma once

#include "engine/geom/Matrix.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/BlendMode.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Vertex.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class DisplayObject;
class IndexBuffer;
class Stage;
class Texture;

// Draws the display list. Objects hand it quads in their own space; it transforms them
// by the current model-view matrix and collects consecutive quads that share texture,
// smoothing, blend mode, program and clip into one draw call. Custom drawing (meshes,
// game programs) calls finishBatch() first and then uses Gpu with mvpMatrix().
class Renderer {
public:
    static constexpr int MAX_QUADS = 16383; // 16-bit indices
    static constexpr const char* PROGRAM_COLOR = "engine.color";
    static constexpr const char* PROGRAM_TEXTURE = "engine.texture";

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Renders a whole frame into the back buffer: clears to the stage colour, draws the
    // stage scaled to the viewport, and records the frame's statistics.
    void renderFrame(Stage& stage);
    const FrameStats& lastFrame() const { return lastFrame_; }
    // The main loop reports how long the frame's update took.
    void setUpdateSeconds(double seconds) { lastFrame_.updateSeconds = seconds; }

    // Draws one object into the current target: with the given matrix in place of its
    // own transform (or its own transform when null), alpha multiplying its own, and the
    // blend mode (null: the object's, "auto" being "normal").
    void renderObject(DisplayObject& object, const Matrix* matrix, float alpha, const BlendMode* blendMode);

    // --- used by render() overrides -----------------------------------------------
    const Matrix& modelViewMatrix() const { return states_[depth_].modelView; }
    // Model-view followed by the projection of the current target.
    Matrix mvpMatrix() const;
    void mvpMatrix4(float out[16]) const;
    const BlendMode& blendMode() const { return *states_[depth_].blendMode; }

    // Children are rendered between these: the child's transform and blend mode
    // ("auto" keeps the current one).
    void pushState(const Matrix& transform, const std::string& blendMode);
    void popState();
    // Restricts drawing to a rectangle in the current model-view space (axis-aligned
    // bounds of it in the target).
    void pushClipRect(const Rectangle& localRect);
    void popClipRect();
    // False when the current clip is empty: nothing drawn would show.
    bool clipVisible() const;

    // Four vertices in the current model-view space (corners 0 top left, 1 top right,
    // 2 bottom left, 3 bottom right), colours premultiplied; texture coordinates already
    // in the root storage. Texture null: a solid quad.
    void batchQuad(const Vertex corners[4], float alpha, const Texture* texture, bool smoothing);
    // Quads already in target space (a frozen batch being replayed), transformed by matrix.
    void batchQuads(const Vertex* vertices, int numQuads, const Matrix& matrix, float alpha,
                    const Texture* texture, bool smoothing);
    // Sends the pending quads.
    void finishBatch();
    // Draws nothing with each program and blend mode over each kind of storage among
    // `textures` (format, power-of-two sides, mip levels) under each filter, so that a driver
    // which builds a shader per state builds them now, behind a loading screen, and not in
    // the frame that first needs one.
    void warmStates(const std::vector<std::shared_ptr<Texture>>& textures);

    // --- render targets -----------------------------------------------------------
    // Switches drawing to a render texture (null: the back buffer). Finishes the batch.
    void setRenderTarget(const Texture* target);
    const Texture* renderTarget() const { return target_; }
    // Draws into a render texture from anywhere (inside a frame or not); endTarget()
    // returns to the previous target, its clip and its batch state. They nest.
    void beginTarget(const Texture* target);
    void endTarget();
    // Clears the current target (0xRRGGBB, alpha 0-1) inside the current clip.
    void clear(std::uint32_t rgb, float alpha);

    // Reads pixels of the current target, top row first, as 0xAARRGGBB (premultiplied as stored).
    void readPixels(int x, int y, int width, int height, std::vector<std::uint32_t>& out) const;

    // Recording for frozen containers: while recording, quads go to the recorder instead
    // of the GPU, in the space of the recording root. Objects that draw by other means
    // (meshes, custom programs) are recorded as live entries: replaying renders them
    // again at their recorded place, in order with the quads.
    struct Run {
        const Texture* texture = nullptr;
        std::shared_ptr<const Texture> keepAlive;
        bool smoothing = true;
        const BlendMode* blendMode = nullptr;
        int firstQuad = 0;
        int numQuads = 0;
        bool isLive = false;
        std::weak_ptr<DisplayObject> live;
        Matrix liveMatrix;
        float liveAlpha = 1.0f;
    };
    struct Recording {
        std::vector<Vertex> vertices;
        std::vector<Run> runs;
    };
    void beginRecording(Recording& into);
    void endRecording();
    bool recording() const { return recording_ != nullptr; }
    // Called instead of rendering an object that does not draw through batchQuad, while
    // recording; the current model-view is already the object's.
    void recordLive(DisplayObject& object, float parentAlpha);
    void replay(const Recording& recording, float alpha);

    // GL objects of the renderer itself, for the graphics device.
    void onContextCreated();
    void onContextLost();

private:
    struct State {
        Matrix modelView;
        const BlendMode* blendMode = nullptr;
    };
    void setTargetProjection(float width, float height, int pixelWidth, int pixelHeight, bool flipped);
    void applyClip();
    void prepareBatch(const Texture* texture, bool smoothing);

    std::vector<State> states_;
    int depth_ = 0;
    std::vector<Rectangle> clips_; // in target space
    struct SavedTarget {
        const Texture* target = nullptr;
        std::vector<Rectangle> clips;
        int depth = 0;
        Recording* recording = nullptr;
    };
    std::vector<SavedTarget> savedTargets_;
    int savedTargetDepth_ = 0;
    Matrix projection_;
    float pixelScaleX_ = 1.0f, pixelScaleY_ = 1.0f;
    int targetPixelHeight_ = 0;
    bool flipped_ = false;
    const Texture* target_ = nullptr;
    int backBufferWidth_ = 0, backBufferHeight_ = 0;
    float stageWidth_ = 0.0f, stageHeight_ = 0.0f;

    std::vector<PackedVertex> vertices_;
    int quadCount_ = 0;
    const Texture* batchTexture_ = nullptr;
    GLuint batchTextureName_ = 0;
    bool batchSmoothing_ = true;
    const BlendMode* batchBlend_ = nullptr;
    Rectangle batchClip_;

    GLuint streamBuffer_ = 0;
    std::shared_ptr<IndexBuffer> quadIndices_;
    Recording* recording_ = nullptr;
    FrameStats lastFrame_;
};

} // namespace engine
