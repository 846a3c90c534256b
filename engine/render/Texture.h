#pragma once

#include "engine/geom/Rectangle.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Bitmap;

// A picture on the GPU, sized in points (pixels / scale). A root texture owns GL storage
// and keeps its source (encoded bytes or a bitmap) so that it can upload again after a
// lost context; a sub-texture is a region of another texture (an atlas entry), with an
// optional trim frame: the full, untrimmed size and where the region sits in it
// (frame x and y are zero or negative). Colours are premultiplied by alpha.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decoded pixels as they go up: premultiplied RGBA, or RGB when every pixel is opaque.
    // `data` lives as long as `owner`.
    struct Pixels {
        int width = 0;
        int height = 0;
        GLenum format = GL_RGBA;
        int alignment = 1; // of rows, as GL_UNPACK_ALIGNMENT
        std::uint8_t* data = nullptr;
        std::shared_ptr<void> owner;
        // Mip levels 1 and up, packed tight one after the other, when made.
        std::vector<std::uint8_t> mipLevels;
        // The level of the full picture that these pixels are (see startAtLevel); the
        // texture keeps the full picture's size in points.
        int baseLevel = 0;
    };
    // How many of a picture's top levels are never read when it is drawn no larger than
    // drawnWidth × drawnHeight pixels: level k goes unread while level k + 1 still covers
    // that size (a mip filter then reads k + 1 and below), for power-of-two sizes only.
    static int levelsNeverRead(int width, int height, float drawnWidth, float drawnHeight);
    // Makes mip level `level` of pixels that hold their mip levels the level they start at.
    static void startAtLevel(Pixels& pixels, int level);
    // Decodes PNG or JPEG bytes, or a packaged sheet (a ".zpx" file: premultiplied pixels as
    // they go up, compressed with zstd), straight into the upload form, on any thread; with
    // `mipLevels` a power-of-two picture also gets its mip levels (see makeMipLevels), so
    // that the upload need not make them. Throws std::runtime_error naming `what` when the
    // bytes do not decode.
    static Pixels decodeForUpload(const std::uint8_t* data, std::size_t size, const std::string& what = "image data",
                                  bool mipLevels = false);
    // A run whose pictures nobody sees (headless, no screenshot) keeps each picture's size,
    // which layout and hit tests read, but neither decodes nor uploads its pixels: decoding
    // then reads the size from the file's header and gives Pixels without data, and a
    // texture made of them has no storage. Off by default; set before anything loads.
    static void setPixelsSkipped(bool skipped);
    // A sheet's, PNG's or JPEG's size from its header alone; throws std::runtime_error naming
    // `what` when the bytes are neither.
    static std::pair<int, int> headerSize(const std::uint8_t* data, std::size_t size, const std::string& what);
    // Mip levels 1 and up of power-of-two pixels (rows `alignment`-aligned, 3 or 4 bytes a
    // texel), packed tight: each texel the rounded mean of the rounded means of the two rows
    // of the two by two texels above it (one row or column, once a side is 1), which is how
    // GL makes them. Empty for other sizes.
    static std::vector<std::uint8_t> makeMipLevels(const std::uint8_t* pixels, int width, int height, int channels,
                                                   int alignment = 1);
    // Uploads decoded pixels; `encoded` (the bytes they came from) is kept to upload again
    // after a lost context.
    static std::shared_ptr<Texture> fromPixels(const Pixels& pixels, std::vector<std::uint8_t> encoded,
                                               float scale = 1.0f, bool mipMaps = false,
                                               const std::string& what = "image data");
    // PNG or JPEG bytes; throws std::runtime_error naming `what` when they do not decode.
    static std::shared_ptr<Texture> fromBytes(std::vector<std::uint8_t> bytes, float scale = 1.0f,
                                              bool mipMaps = false, const std::string& what = "image data");
    static std::shared_ptr<Texture> fromFile(const std::string& path, float scale = 1.0f, bool mipMaps = false);
    static std::shared_ptr<Texture> fromBitmap(const Bitmap& bitmap, float scale = 1.0f, bool mipMaps = false);
    // A solid colour (0xAARRGGBB), width × height points.
    static std::shared_ptr<Texture> fromColor(float width, float height, std::uint32_t argb, float scale = 1.0f);
    // A region of parent, in parent's points; frame as described above.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                                std::optional<Rectangle> frame = std::nullopt);

    float width() const { return width_; }
    float height() const { return height_; }
    float scale() const { return scale_; }
    // Pixels of this texture's region.
    float nativeWidth() const { return width_ * scale_; }
    float nativeHeight() const { return height_ * scale_; }
    const std::optional<Rectangle>& frame() const { return frame_; }
    // Full size: the frame's when trimmed, else width and height.
    float frameWidth() const { return frame_ ? frame_->width : width_; }
    float frameHeight() const { return frame_ ? frame_->height : height_; }
    bool mipMaps() const { return root().mipMaps_; }
    // Whether the storage holds mip levels: asked for and power-of-two sized.
    bool hasMipLevels() const { return root().mipLevels_; }
    std::size_t storageBytes() const { return root().storageBytes_; }
    // Where the pixels came from (a file path, or "image data").
    const std::string& source() const { return root().what_; }

    // The texture that owns the storage (itself for a root).
    const Texture& root() const { return root_ ? *root_ : *this; }
    std::shared_ptr<Texture> parent() const { return parent_; }
    // A sub-texture's area in its parent, in the parent's points (the whole texture for a root).
    const Rectangle& region() const { return region_; }
    // This texture's area in the root, in 0-1 texture coordinates.
    const Rectangle& rootRegion() const { return rootRegion_; }
    // Maps coordinates over this texture (0-1) to coordinates in the root's storage.
    void adjustTexCoords(float& u, float& v) const {
        u = rootRegion_.x + u * rootRegion_.width;
        v = rootRegion_.y + v * rootRegion_.height;
    }

    // GL name of the root storage; 0 while there is no context.
    GLuint glName() const { return root().id_; }
    GLuint framebuffer() const { return root().framebuffer_; }
    // Storage pixel size of the root.
    int storageWidth() const { return root().storageWidth_; }
    int storageHeight() const { return root().storageHeight_; }
    // GL_RGBA or GL_RGB: the storage's pixel format.
    GLenum storageFormat() const { return root().format_; }

    // The GL filter state currently set on the storage (cached so binds stay cheap).
    bool smoothingApplied() const { return root().smoothingApplied_; }
    void markSmoothingApplied(bool smoothing) const { const_cast<Texture&>(root()).smoothingApplied_ = smoothing; }

    // Replaces the pixels of a root texture with a bitmap (which also becomes its source
    // for a lost context); its size in points follows the bitmap. Throws for a sub-texture.
    void uploadBitmap(const Bitmap& bitmap);

    // Frees the GL storage now; drawing it afterwards draws nothing.
    void dispose();

    // Lost-context hooks, for the graphics device.
    void dropStorage();
    virtual void restoreStorage();
    virtual void afterContextRestored() {}

protected:
    Texture() = default;
    // Uploads premultiplied pixels (RGBA, or opaque RGB) into new storage, with their mip
    // levels when the texture wants them (made here unless `mipLevels` holds them).
    void createStorage(int pixelWidth, int pixelHeight, const std::uint8_t* pixels, GLenum format = GL_RGBA,
                       int alignment = 1, const std::vector<std::uint8_t>* mipLevels = nullptr);
    // Levels 1 and up into the bound texture: `made`, or made now when it holds none;
    // `replace` writes into levels that exist.
    static void uploadMipLevels(int pixelWidth, int pixelHeight, const std::uint8_t* pixels, GLenum format,
                                int alignment, const std::vector<std::uint8_t>* made, bool replace = false);
    static Pixels decodeLevelZero(const std::uint8_t* data, std::size_t size, const std::string& what);
    static Pixels decodeSheet(const std::uint8_t* data, std::size_t size, const std::string& what);
    void registerWithGpu();
    void deleteStorage();

    float width_ = 0.0f;
    float height_ = 0.0f;
    float scale_ = 1.0f;
    bool mipMaps_ = false;
    std::optional<Rectangle> frame_;
    Rectangle region_;
    Rectangle rootRegion_{0, 0, 1, 1};
    std::shared_ptr<Texture> root_;
    std::shared_ptr<Texture> parent_;

    GLuint id_ = 0;
    GLuint framebuffer_ = 0;
    int storageWidth_ = 0;
    int storageHeight_ = 0;
    GLenum format_ = GL_RGBA;
    std::size_t storageBytes_ = 0; // counted with the device while the storage lives
    std::uint32_t generation_ = 0;
    bool smoothingApplied_ = true;
    bool mipLevels_ = false;
    int baseLevel_ = 0; // of the decoded picture, where the storage starts

    // Sources for re-upload (one of them).
    std::vector<std::uint8_t> encoded_;
    std::shared_ptr<const Bitmap> bitmap_;
    std::string what_;
};

} // namespace engine
