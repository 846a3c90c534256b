#include "engine/render/Texture.h"

#include "engine/bitmap/Bitmap.h"
#include "engine/render/Gpu.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

} // namespace

// Concrete type so that the factories can use make_shared with a protected constructor.
class RootTexture final : public Texture {
public:
    RootTexture() = default;
    friend class Texture;
};

namespace {
std::shared_ptr<Texture> make() { return std::make_shared<RootTexture>(); }
} // namespace

Texture::~Texture() { deleteStorage(); }

void Texture::dropStorage() {
    id_ = 0;
    framebuffer_ = 0;
    if (storageBytes_) Gpu::instance().countTextureBytes(storageBytes_, false);
    storageBytes_ = 0;
}

void Texture::deleteStorage() {
    if (root_) return;
    Gpu& gpu = Gpu::instance();
    if (storageBytes_) gpu.countTextureBytes(storageBytes_, false);
    storageBytes_ = 0;
    if (id_ && gpu.hasContext() && gpu.contextGeneration() == generation_) {
        gpu.forgetTexture(id_);
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &id_);
    }
    id_ = 0;
    framebuffer_ = 0;
}

void Texture::dispose() {
    if (root_) return;
    deleteStorage();
    encoded_.clear();
    encoded_.shrink_to_fit();
    bitmap_.reset();
}

void Texture::registerWithGpu() { Gpu::instance().registerTexture(shared_from_this()); }

void Texture::createStorage(int pixelWidth, int pixelHeight, const std::uint8_t* rgba) {
    deleteStorage();
    storageWidth_ = pixelWidth;
    storageHeight_ = pixelHeight;
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasContext()) return;
    generation_ = gpu.contextGeneration();
    glGenTextures(1, &id_);
    gpu.setTextureAt(0, nullptr);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelWidth, pixelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GLES 2.0 allows mipmaps only on power-of-two sizes.
    bool mips = mipMaps_ && isPowerOfTwo(pixelWidth) && isPowerOfTwo(pixelHeight);
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    storageBytes_ = 0;
    for (int w = pixelWidth, h = pixelHeight;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        storageBytes_ += std::size_t(w) * std::size_t(h) * 4;
        if (!mips || (w == 1 && h == 1)) break;
    }
    gpu.countTextureBytes(storageBytes_, true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    smoothingApplied_ = true;
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::restoreStorage() {
    if (root_) return;
    std::vector<std::uint8_t> rgba;
    if (!encoded_.empty()) {
        Bitmap decoded = Bitmap::decode(encoded_, what_);
        decoded.toPremultipliedRgba(rgba);
    } else if (bitmap_) {
        bitmap_->toPremultipliedRgba(rgba);
    } else {
        return; // disposed
    }
    createStorage(storageWidth_, storageHeight_, rgba.data());
}

std::shared_ptr<Texture> Texture::fromBytes(std::vector<std::uint8_t> bytes, float scale, bool mipMaps,
                                            const std::string& what) {
    if (scale <= 0) throw std::invalid_argument("texture: scale must be positive");
    Bitmap decoded = Bitmap::decode(bytes, what);
    std::vector<std::uint8_t> rgba;
    decoded.toPremultipliedRgba(rgba);
    auto texture = make();
    texture->scale_ = scale;
    texture->mipMaps_ = mipMaps;
    texture->width_ = float(decoded.width()) / scale;
    texture->height_ = float(decoded.height()) / scale;
    texture->region_ = Rectangle(0, 0, texture->width_, texture->height_);
    texture->encoded_ = std::move(bytes);
    texture->what_ = what;
    texture->createStorage(decoded.width(), decoded.height(), rgba.data());
    texture->registerWithGpu();
    return texture;
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, float scale, bool mipMaps) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open texture file " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromBytes(std::move(bytes), scale, mipMaps, path);
}

std::shared_ptr<Texture> Texture::fromBitmap(const Bitmap& bitmap, float scale, bool mipMaps) {
    if (scale <= 0) throw std::invalid_argument("texture: scale must be positive");
    if (bitmap.width() == 0 || bitmap.height() == 0) throw std::invalid_argument("texture: empty bitmap");
    auto texture = make();
    texture->scale_ = scale;
    texture->mipMaps_ = mipMaps;
    texture->width_ = float(bitmap.width()) / scale;
    texture->height_ = float(bitmap.height()) / scale;
    texture->region_ = Rectangle(0, 0, texture->width_, texture->height_);
    texture->bitmap_ = std::make_shared<const Bitmap>(bitmap);
    std::vector<std::uint8_t> rgba;
    bitmap.toPremultipliedRgba(rgba);
    texture->createStorage(bitmap.width(), bitmap.height(), rgba.data());
    texture->registerWithGpu();
    return texture;
}

void Texture::uploadBitmap(const Bitmap& bitmap) {
    if (root_) throw std::logic_error("texture: cannot upload into a sub-texture");
    if (bitmap.width() == 0 || bitmap.height() == 0) throw std::invalid_argument("texture: empty bitmap");
    encoded_.clear();
    bitmap_ = std::make_shared<const Bitmap>(bitmap);
    width_ = float(bitmap.width()) / scale_;
    height_ = float(bitmap.height()) / scale_;
    region_ = Rectangle(0, 0, width_, height_);
    std::vector<std::uint8_t> rgba;
    bitmap.toPremultipliedRgba(rgba);
    Gpu& gpu = Gpu::instance();
    if (id_ && gpu.hasContext() && gpu.contextGeneration() == generation_ && storageWidth_ == bitmap.width() &&
        storageHeight_ == bitmap.height()) {
        gpu.setTextureAt(0, nullptr);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, id_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bitmap.width(), bitmap.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        if (mipMaps_) glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    createStorage(bitmap.width(), bitmap.height(), rgba.data());
}

std::shared_ptr<Texture> Texture::fromColor(float width, float height, std::uint32_t argb, float scale) {
    int w = std::max(1, int(width * scale + 0.5f)), h = std::max(1, int(height * scale + 0.5f));
    return fromBitmap(Bitmap(w, h, argb), scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
    if (!parent) throw std::invalid_argument("sub-texture: no parent texture");
    auto texture = make();
    texture->parent_ = parent;
    texture->root_ = parent->root_ ? parent->root_ : parent;
    texture->scale_ = parent->scale_;
    texture->width_ = region.width;
    texture->height_ = region.height;
    texture->frame_ = frame;
    texture->region_ = region;
    const Rectangle& pr = parent->rootRegion_;
    float pw = parent->width_, ph = parent->height_;
    texture->rootRegion_ = Rectangle(pr.x + region.x / pw * pr.width, pr.y + region.y / ph * pr.height,
                                     region.width / pw * pr.width, region.height / ph * pr.height);
    return texture;
}

} // namespace engine
