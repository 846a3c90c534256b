/*
 * Gives a texture a framebuffer so that display objects can be rendered into it. First creation
 * and restoring both run through createTarget(). Draws and clears are bracketed by the renderer's
 * beginTarget() and endTarget(), which put the caller's target, clip and state back, and they do
 * nothing without a context or framebuffer.
 */
#include "engine/render/RenderTexture.h"

#include "engine/display/DisplayObject.h"
#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <stdexcept>

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::create(float width, float height, bool persistent, float scale) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(width > 0) || !(height > 0) || !(scale > 0))
        throw std::invalid_argument("render texture: size and scale must be positive");
    auto texture = std::make_shared<RenderTexture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->region_ = Rectangle(0, 0, width, height);
    texture->scale_ = scale;
    texture->persistent_ = persistent;
    // The small subtraction keeps rounding noise from adding a pixel: a product of 64.0005 gives
    // 64, while 50.25 still gives 51.
    texture->storageWidth_ = std::max(1, int(std::ceil(width * scale - 0.001f)));
    texture->storageHeight_ = std::max(1, int(std::ceil(height * scale - 0.001f)));
    texture->createTarget();
    texture->registerWithGpu();
    return texture;
}

void RenderTexture::createTarget() {
    createStorage(storageWidth_, storageHeight_, nullptr);
    if (!id_) return;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
    // The check reads the bound framebuffer, so it comes before the binding is put back, and the
    // throw comes after.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leave the binding as the renderer expects it.
    Renderer& renderer = Gpu::instance().renderer();
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.renderTarget() ? renderer.renderTarget()->framebuffer() : 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("render texture: framebuffer incomplete (" + std::to_string(status) + ")");
    clear();
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, float alpha, const std::string& blendMode) {
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasContext() || !framebuffer_) return;
    Renderer& renderer = gpu.renderer();
    renderer.beginTarget(this);
    // beginTarget() has emptied the clip stack, so this clears the whole texture.
    if (!persistent_) renderer.clear(0, 0);
    const BlendMode* mode = nullptr;
    std::string name = blendMode.empty() ? object.blendMode() : blendMode;
    // For "auto" the mode stays null and renderObject() takes the object's own, or normal if that
    // is "auto" as well.
    if (name != BlendMode::AUTO) mode = &BlendMode::get(name);
    renderer.renderObject(object, matrix, alpha, mode);
    renderer.endTarget();
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) {
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasContext() || !framebuffer_) return;
    Renderer& renderer = gpu.renderer();
    renderer.beginTarget(this);
    renderer.clear(rgb, alpha);
    renderer.endTarget();
}

void RenderTexture::restoreStorage() { createTarget(); }

void RenderTexture::afterContextRestored() {
    if (restoreHook_) restoreHook_();
}

} // namespace engine
