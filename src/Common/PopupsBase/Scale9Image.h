#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/UIMeshRenderer.h"
#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

namespace engine {
class IndexBuffer;
class VertexBuffer;
}

// One texture stretched to any size as a nine-slice mesh: corners keep their size, edges
// stretch along, the middle both ways; below the size of two caps the caps shrink. Drawn
// in one call from its own buffers, which it makes again after a lost context. Sized by
// width and height only: scaling is refused.
class Scale9Image : public engine::DisplayObject {
public:
    static constexpr int NUM_VERTICES = 16;
    static constexpr int NUM_TRIANGLES = 18;

    explicit Scale9Image(std::shared_ptr<PopupSkin> skin);
    ~Scale9Image() override;

    void dispose() override;
    void getBounds(const engine::DisplayObject* targetSpace, engine::Rectangle& out,
                   bool includeInvisible = false) const override;
    using engine::DisplayObject::getBounds;
    std::shared_ptr<engine::DisplayObject> hitTest(const engine::Point& localPoint) override;
    float width() const override { return mWidth; }
    void setWidth(float value) override;
    float height() const override { return mHeight; }
    void setHeight(float value) override;
    float scaleX() const override;
    void setScaleX(float value) override;
    float scaleY() const override;
    void setScaleY(float value) override;
    float alpha() const override { return mAlpha; }
    void setAlpha(float value) override;
    void render(engine::Renderer& renderer, float parentAlpha) override;

    // For an owner that gave the skin another texture.
    void ReadjustTextureOnNextRender() { mNeedReadjust = true; }

    const std::shared_ptr<PopupSkin>& Skin() const { return mPopupSkinRef; }
    // The drawn mesh, for tests and tools: vertex 4r + c at line r, column c.
    const std::array<engine::Vertex, NUM_VERTICES>& VertexData() const { return mVertexData; }
    bool IsTinted() const { return mTinted; }

private:
    struct ContextState {
        bool needToCreateBuffers = true;
    };

    void ResizeVertexData();
    void ReadjustTexture();
    void CreateBuffers();
    void DisposeBuffers();
    void UploadVertexData();

    float mWidth;
    float mHeight;
    bool mTinted = false;
    float mAlpha = 1;
    std::array<engine::Vertex, NUM_VERTICES> mVertexData{};
    std::shared_ptr<engine::VertexBuffer> mVertexBuffer;
    std::array<std::uint16_t, NUM_TRIANGLES * 3> mIndexData{};
    std::shared_ptr<engine::IndexBuffer> mIndexBuffer;
    bool mNeedUpdate = true;
    // Shared with the graphics device's listener, which may outlive nothing of ours.
    std::shared_ptr<ContextState> mContextState;
    bool mNeedReadjust = true;
    std::shared_ptr<PopupSkin> mPopupSkinRef;
    UIMeshRenderer mUIMeshRenderer;
    engine::EventDispatcher::ListenerId mContextListener = 0;
};
