/*
 * Draws a skin's texture as a mesh of 4 x 4 points whose outer rows and columns keep their size
 * while the middle stretches. Setters only change the vertex data and raise flags; render does the
 * GPU work, first making buffers, then refreshing texture coordinates, then uploading, because
 * each step can demand the next. A new GPU context raises a flag that leads to new buffers. The
 * size is NaN until set, and nothing is drawn before both sides are known.
 */
#include "Common/PopupsBase/Scale9Image.h"

#include <cmath>
#include <limits>

#include "Common/Utils/UtilFunctions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Gpu.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexBuffer.h"

Scale9Image::Scale9Image(std::shared_ptr<PopupSkin> skin)
    : mWidth(std::numeric_limits<float>::quiet_NaN()), mHeight(std::numeric_limits<float>::quiet_NaN()),
      mContextState(std::make_shared<ContextState>()), mPopupSkinRef(std::move(skin))
{
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Each cell is two triangles over rows of four vertices: the first cell gives 0, 1, 4
            // and 4, 1, 5, and the nine cells fill 54 entries.
            const auto topLeft = static_cast<std::uint16_t>(4 * i + j);
            const auto bottomLeft = static_cast<std::uint16_t>(4 * (i + 1) + j);
            mIndexData[k++] = topLeft;
            mIndexData[k++] = static_cast<std::uint16_t>(topLeft + 1);
            mIndexData[k++] = bottomLeft;
            mIndexData[k++] = bottomLeft;
            mIndexData[k++] = static_cast<std::uint16_t>(topLeft + 1);
            mIndexData[k++] = static_cast<std::uint16_t>(bottomLeft + 1);
        }
    }
    // The listener holds only a weak reference to the shared flag, not the image, so it keeps
    // nothing alive and does nothing once the image is gone. It just sets the flag; the buffers
    // are made at the next render.
    std::weak_ptr<ContextState> state = mContextState;
    mContextListener = engine::Gpu::instance().addEventListener(engine::Event::CONTEXT_CREATED, [state](engine::Event&) {
        if (auto s = state.lock()) {
            s->needToCreateBuffers = true;
        }
    });
}

Scale9Image::~Scale9Image()
{
    // Zero means that dispose has already removed the listener.
    if (mContextListener != 0) {
        engine::Gpu::instance().removeEventListener(engine::Event::CONTEXT_CREATED, mContextListener);
    }
}

void Scale9Image::dispose()
{
    if (mContextListener != 0) {
        engine::Gpu::instance().removeEventListener(engine::Event::CONTEXT_CREATED, mContextListener);
        mContextListener = 0;
    }
    DisposeBuffers();
    mUIMeshRenderer.dispose();
    engine::DisplayObject::dispose();
}

void Scale9Image::setWidth(float value)
{
    // While the other side is unset, its NaN goes into the vertices. That is harmless because
    // render skips the image, and setting the other side computes them all again.
    mWidth = value;
    ResizeVertexData();
}

void Scale9Image::setHeight(float value)
{
    mHeight = value;
    ResizeVertexData();
}

float Scale9Image::scaleX() const
{
    // Even reading the scale is fatal. Size changes must go through setWidth and setHeight, which
    // keep the corners in proportion; a scale would stretch them. FatalError must not return, as
    // there is no value to give back.
    UtilFunctions::FatalError("Scale9Image - scaling is denied");
}

void Scale9Image::setScaleX(float)
{
    UtilFunctions::FatalError("Scale9Image - scaling is denied");
}

float Scale9Image::scaleY() const
{
    UtilFunctions::FatalError("Scale9Image - scaling is denied");
}

void Scale9Image::setScaleY(float)
{
    UtilFunctions::FatalError("Scale9Image - scaling is denied");
}

void Scale9Image::setAlpha(float value)
{
    mTinted = value < 1;
    mAlpha = value;
    engine::DisplayObject::setAlpha(value);
    // Alpha is stored in the vertex colours, so a change needs a new upload.
    mNeedUpdate = true;
}

void Scale9Image::ResizeVertexData()
{
    const auto& texture = mPopupSkinRef->TextureInstance();
    const double tw = texture->width();
    const double th = texture->height();
    const auto& horz = mPopupSkinRef->HorzCoords();
    const auto& vert = mPopupSkinRef->VertCoords();
    // The right and bottom cuts are measured from the far side, so the cuts may cross. The wooden
    // skin's 1 and 0 give both side columns the full texture width: a texture 100 wide on an image
    // 500 wide makes columns of 100, 300 and 100.
    double left = tw * horz[1];
    double right = tw * (1 - horz[2]);
    double top = th * vert[1];
    double bottom = th * (1 - vert[2]);
    double middleWidth = mWidth - left - right;
    double middleHeight = mHeight - top - bottom;
    // When the sides do not fit, they shrink in proportion and the middle vanishes: two sides of
    // 100 in a width of 150 become 75 each. The vertical axis does the same on its own.
    if (left + right > mWidth) {
        const double shrink = mWidth / (left + right);
        left *= shrink;
        right *= shrink;
        middleWidth = 0;
    }
    if (top + bottom > mHeight) {
        const double shrink = mHeight / (top + bottom);
        top *= shrink;
        bottom *= shrink;
        middleHeight = 0;
    }
    const double xs[4] = {0, left, left + middleWidth, left + middleWidth + right};
    const double ys[4] = {0, top, top + middleHeight, top + middleHeight + bottom};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            mVertexData[static_cast<size_t>(4 * r + c)].x = static_cast<float>(xs[c]);
            mVertexData[static_cast<size_t>(4 * r + c)].y = static_cast<float>(ys[r]);
        }
    }
    mNeedUpdate = true;
}

void Scale9Image::ReadjustTexture()
{
    const auto& uvs = mPopupSkinRef->UVs();
    const auto& texture = mPopupSkinRef->TextureInstance();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            engine::Vertex& vertex = mVertexData[static_cast<size_t>(4 * r + c)];
            // Starts again from the skin's own coordinates each time, because adjustTexCoords
            // changes its arguments in place and would otherwise be applied to adjusted values.
            // Replacing the skin's texture does not raise mNeedReadjust by itself.
            vertex.u = uvs[r][c].x;
            vertex.v = uvs[r][c].y;
            texture->adjustTexCoords(vertex.u, vertex.v);
        }
    }
    mNeedReadjust = false;
    mNeedUpdate = true;
}

void Scale9Image::DisposeBuffers()
{
    // Buffers of a lost context may fail to release; they are gone either way.
    try {
        if (mVertexBuffer) {
            mVertexBuffer->dispose();
        }
        if (mIndexBuffer) {
            mIndexBuffer->dispose();
        }
    } catch (...) {
    }
    // Outside the try block, so both references are dropped even when a release throws.
    mVertexBuffer.reset();
    mIndexBuffer.reset();
}

void Scale9Image::CreateBuffers()
{
    DisposeBuffers();
    engine::Gpu& gpu = engine::Gpu::instance();
    mVertexBuffer = gpu.createVertexBuffer(NUM_VERTICES, engine::Vertex::FLOATS);
    mIndexBuffer = gpu.createIndexBuffer(NUM_TRIANGLES * 3);
    // The indices never change with size or skin, so they are uploaded only here. The new vertex
    // buffer is still empty, hence mNeedUpdate below.
    mIndexBuffer->upload(mIndexData.data(), 0, NUM_TRIANGLES * 3);
    mContextState->needToCreateBuffers = false;
    mNeedUpdate = true;
}

void Scale9Image::UploadVertexData()
{
    // White, premultiplied by the image's own alpha.
    for (engine::Vertex& vertex : mVertexData) {
        // An alpha of 0.5 puts 0.5 in all four channels; the parent's alpha is handed to the mesh
        // renderer separately.
        vertex.r = vertex.g = vertex.b = vertex.a = mAlpha;
    }
    // Positions are computed again in case the skin's texture now has another size. This call
    // raises mNeedUpdate, so the flag can be cleared only after it, or each frame would upload
    // again.
    ResizeVertexData();
    mVertexBuffer->upload(&mVertexData[0].x, 0, NUM_VERTICES);
    mNeedUpdate = false;
}

void Scale9Image::render(engine::Renderer& renderer, float parentAlpha)
{
    engine::Gpu& gpu = engine::Gpu::instance();
    if (!gpu.hasContext() || std::isnan(mWidth) || std::isnan(mHeight)) {
        return;
    }
    // Covers the first draw, a new context and buffers that have become invalid.
    if (mContextState->needToCreateBuffers || !mVertexBuffer || !mVertexBuffer->valid() || !mIndexBuffer->valid()) {
        CreateBuffers();
    }
    if (mNeedReadjust) {
        ReadjustTexture();
    }
    if (mNeedUpdate) {
        UploadVertexData();
    }
    // What was batched before stays below the mesh.
    renderer.finishBatch();
    mUIMeshRenderer.renderCustom(renderer, *mVertexBuffer, *mIndexBuffer, NUM_TRIANGLES,
                                 *mPopupSkinRef->TextureInstance(), mTinted, parentAlpha, engine::BlendMode::NORMAL);
}

void Scale9Image::getBounds(const engine::DisplayObject* targetSpace, engine::Rectangle& out, bool) const
{
    const engine::Rectangle local(0, 0, mWidth, mHeight);
    if (targetSpace == this) {
        out = local;
        return;
    }
    const auto owner = parent();
    // The image has no scale of its own, so without rotation its bounds in the parent are just a
    // shift: x 30 with pivot 10 gives a left edge at 20.
    if (owner && targetSpace == owner.get() && rotation() == 0) {
        out.setTo(x() - pivotX(), y() - pivotY(), mWidth, mHeight);
        return;
    }
    transformedBounds(local, targetSpace, out);
}

std::shared_ptr<engine::DisplayObject> Scale9Image::hitTest(const engine::Point& localPoint)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    // The whole rectangle counts, transparent parts too. The right and bottom edges are outside,
    // so a width of 100 takes x from 0 to just under 100; an unset size fails the comparison and
    // is never hit.
    if (localPoint.x >= 0 && localPoint.y >= 0 && localPoint.x < mWidth && localPoint.y < mHeight) {
        return shared_from_this();
    }
    return nullptr;
}
