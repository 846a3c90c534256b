/*
 * Puts a texture on the four vertices that Quad caches and colours. The constructor and
 * readjustSize take the size from the texture's frame, while updateVertices places the drawn
 * region within that size and maps the texture coordinates. Changes to either mark the cache
 * dirty, and render fetches it again through vertices().
 */
#include "engine/display/Image.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <stdexcept>

namespace engine {

// The quad starts at size zero because the texture can be measured only after the null check.
Image::Image(std::shared_ptr<Texture> texture) : Quad(0, 0, 0xFFFFFF), texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("Image: no texture");
    quadWidth_ = texture_->frameWidth();
    quadHeight_ = texture_->frameHeight();
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("Image: no texture");
    if (texture == texture_) return;
    texture_ = std::move(texture);
    markVerticesDirty();
}

void Image::readjustSize() {
    quadWidth_ = texture_->frameWidth();
    quadHeight_ = texture_->frameHeight();
    setScaleX(1.0f);
    setScaleY(1.0f);
    markVerticesDirty();
}

Point Image::texCoords(int corner) const {
    if (corner < 0 || corner > 3) throw std::out_of_range("image corner must be 0 to 3");
    return texCoords_[corner];
}

void Image::setTexCoords(int corner, float u, float v) {
    if (corner < 0 || corner > 3) throw std::out_of_range("image corner must be 0 to 3");
    texCoords_[corner].setTo(u, v);
    markVerticesDirty();
}

void Image::updateVertices(std::array<Vertex, 4>& v) const {
    // The drawn region inside the frame, scaled with the quad's size.
    float left = 0, top = 0, right = quadWidth_, bottom = quadHeight_;
    // With a frame x of -10 and width 100, a texture 50 wide and a quad 200 wide, sx is 2, so left
    // is 20 and right is 120.
    if (const auto& frame = texture_->frame()) {
        float sx = frame->width > 0 ? quadWidth_ / frame->width : 1.0f;
        float sy = frame->height > 0 ? quadHeight_ / frame->height : 1.0f;
        left = -frame->x * sx;
        top = -frame->y * sy;
        right = left + texture_->width() * sx;
        bottom = top + texture_->height() * sy;
    }
    v[0].x = left;  v[0].y = top;
    v[1].x = right; v[1].y = top;
    v[2].x = left;  v[2].y = bottom;
    v[3].x = right; v[3].y = bottom;
    for (int i = 0; i < 4; ++i) {
        float u = texCoords_[i].x, tv = texCoords_[i].y;
        // Works on copies, so texCoords_ stays relative to the texture and survives a change of
        // texture.
        texture_->adjustTexCoords(u, tv);
        v[i].u = u;
        v[i].v = tv;
    }
}

void Image::render(Renderer& renderer, float parentAlpha) {
    renderer.batchQuad(vertices().data(), parentAlpha * alpha(), texture_.get(), smoothing_);
}

} // namespace engine
