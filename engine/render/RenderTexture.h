#pragma once

#include "engine/geom/Matrix.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class DisplayObject;

// A texture that display objects are drawn into. A persistent one keeps its contents
// between draws; otherwise each draw starts from a cleared texture. After a lost
// graphics context the storage comes back cleared and the restore hook runs (once the
// device has dispatched "contextCreated"), so that the owner can draw it again.
class RenderTexture : public Texture {
public:
    // Width and height in points; storage is width × scale by height × scale pixels.
    static std::shared_ptr<RenderTexture> create(float width, float height, bool persistent = true, float scale = 1.0f);

    bool persistent() const { return persistent_; }

    // Draws the object into the texture: matrix (when given) replaces the object's own
    // transform; alpha multiplies the object's; blendMode empty uses the object's own.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, float alpha = 1.0f,
              const std::string& blendMode = "");
    // Fills with a colour (0xRRGGBB) at an alpha; the default leaves it transparent.
    void clear(std::uint32_t rgb = 0x000000, float alpha = 0.0f);

    void setRestoreHook(std::function<void()> hook) { restoreHook_ = std::move(hook); }

    void restoreStorage() override;
    void afterContextRestored() override;

    RenderTexture() = default;

private:
    void createTarget();

    bool persistent_ = true;
    std::function<void()> restoreHook_;
};

} // namespace engine
