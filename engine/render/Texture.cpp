/*
 * Turns encoded pictures, bitmaps and solid colours into premultiplied GL textures, and uploads
 * them again after a lost context. The first half works on plain memory: decodeForUpload picks a
 * decoder, adds mip levels on the CPU and returns Pixels, which startAtLevel can cut down to a
 * smaller level. The second half needs the GL context: fromPixels and fromBitmap pass the result
 * to createStorage, then register the texture with the Gpu. A root keeps its encoded bytes or its
 * bitmap, and restoreStorage sends them down the same path again. A sub-texture has no storage and
 * only maps its area into the root's. One process-wide flag, skipPixels, makes decoding stop at
 * the file header.
 */
#include "engine/render/Texture.h"

#include "engine/bitmap/Bitmap.h"
#include "engine/render/Gpu.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <tuple>

namespace engine {

namespace {

// A power of two has a single bit set, so clearing its lowest bit leaves zero: 8 & 7 is 0, while 6
// & 5 is 4. Zero and negative sizes fail the first test.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

void freeSurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }

// (c * a + 127) / 255, exact for every c and a.
inline std::uint8_t premultiply(unsigned c, unsigned a) {
    // Divides by 255 with shifts alone. For c = 200 and a = 128, x is 25728, x >> 8 is 100, and
    // 25828 >> 8 gives 100. With a = 255 the result is c itself.
    const unsigned x = c * a + 128;
    return std::uint8_t((x + (x >> 8)) >> 8);
}

} // namespace

std::vector<std::uint8_t> Texture::makeMipLevels(const std::uint8_t* pixels, int width, int height, int channels,
                                                 int alignment) {
    // An empty result means there is nothing below level 0: no pixels, a side that is not a power
    // of two, or a 1 × 1 picture. Callers take it as "no levels", not as a failure.
    std::vector<std::uint8_t> out;
    if (!pixels || !isPowerOfTwo(width) || !isPowerOfTwo(height) || (width == 1 && height == 1)) return out;
    const auto c = std::size_t(channels);
    std::size_t total = 0;
    // Adds up each level down to 1 × 1. A 4 × 2 RGBA picture has 2 × 1 and 1 × 1 below it, so 3
    // texels and 12 bytes.
    for (int w = width, h = height; w > 1 || h > 1;) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        total += std::size_t(w) * std::size_t(h) * c;
    }
    // Sized once, up front: src and dst both point into this buffer from the second level on, and
    // a later reallocation would leave them dangling.
    out.resize(total);
    const std::uint8_t* src = pixels;
    // Rounds the row up to the alignment: 2 RGB texels are 6 bytes, which become 8 when rows are
    // 4-aligned. Only level 0 can have such padding.
    std::size_t srcPitch = (std::size_t(width) * c + std::size_t(alignment) - 1) / std::size_t(alignment) * std::size_t(alignment);
    std::uint8_t* dst = out.data();
    for (int w = width, h = height; w > 1 || h > 1;) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        // A side already 1 stays: its texels pair up along the other side only.
        const std::size_t dx = w > 1 ? c : 0, dy = h > 1 ? srcPitch : 0;
        for (int y = 0; y < nh; ++y) {
            const std::uint8_t* row = src + std::size_t(y) * (h > 1 ? 2 * srcPitch : srcPitch);
            std::uint8_t* outRow = dst + std::size_t(y) * std::size_t(nw) * c;
            for (int x = 0; x < nw; ++x) {
                const std::uint8_t* p = row + std::size_t(x) * (w > 1 ? 2 * c : c);
                for (std::size_t k = 0; k < c; ++k) {
                    // Each row's pair rounded, then the two rows: GL's linear blit does it so.
                    const unsigned top = (unsigned(p[k]) + p[k + dx] + 1) >> 1;
                    const unsigned bottom = (unsigned(p[k + dy]) + p[k + dx + dy] + 1) >> 1;
                    outRow[std::size_t(x) * c + k] = std::uint8_t(dy ? (top + bottom + 1) >> 1 : top);
                }
            }
        }
        // The next level is made from the one just written, which has no row padding, so the pitch
        // becomes the plain row size.
        src = dst;
        srcPitch = std::size_t(nw) * c;
        dst += std::size_t(nw) * std::size_t(nh) * c;
        w = nw;
        h = nh;
    }
    return out;
}

int Texture::levelsNeverRead(int width, int height, float drawnWidth, float drawnHeight) {
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || drawnWidth <= 0 || drawnHeight <= 0) return 0;
    int levels = 0;
    // For 1024 × 512 drawn at 200 × 100, 512 × 256 and 256 × 128 still cover the drawn size but
    // 128 × 64 does not, so the answer is 2. Both sides have to cover it, and the count stops once
    // either side is 1.
    while (width > 1 && height > 1 && float(width / 2) >= drawnWidth && float(height / 2) >= drawnHeight) {
        width /= 2;
        height /= 2;
        ++levels;
    }
    return levels;
}

void Texture::startAtLevel(Pixels& pixels, int level) {
    // Without mip levels the pixels stay as they are and baseLevel does not move, so the size in
    // points worked out from it still fits. This is also the case for Pixels that hold only a
    // size.
    if (level <= 0 || pixels.mipLevels.empty()) return;
    const std::size_t channels = pixels.format == GL_RGB ? 3 : 4;
    std::size_t offset = 0;
    int w = pixels.width, h = pixels.height;
    // Walks to the wanted level. For 8 × 4 RGBA and level 2, offset passes the 32 bytes of level
    // 1, the new base is the 8 bytes of the 2 × 1 level, and the 4 bytes after it stay as the
    // level below. A level past 1 × 1 throws before pixels is changed.
    for (int k = 1; k <= level; ++k) {
        if (w == 1 && h == 1) throw std::invalid_argument("texture: no mip level " + std::to_string(level));
        if (k > 1) offset += std::size_t(w) * std::size_t(h) * channels;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    const std::size_t size = std::size_t(w) * std::size_t(h) * channels;
    // Both parts are copied out before mipLevels is replaced, because they are read from it.
    auto base = std::make_shared<std::vector<std::uint8_t>>(pixels.mipLevels.begin() + std::ptrdiff_t(offset),
                                                            pixels.mipLevels.begin() + std::ptrdiff_t(offset + size));
    std::vector<std::uint8_t> below(pixels.mipLevels.begin() + std::ptrdiff_t(offset + size), pixels.mipLevels.end());
    pixels.data = base->data();
    // Replacing the owner lets go of this object's hold on the larger picture; data already points
    // into the new buffer.
    pixels.owner = base;
    pixels.width = w;
    pixels.height = h;
    // Mip levels are packed tight, so any row padding of the old level 0 no longer applies.
    pixels.alignment = 1;
    pixels.mipLevels = std::move(below);
    // Added rather than set, so that cutting the same pixels down twice still counts from the full
    // picture.
    pixels.baseLevel += level;
}

namespace {
// Atomic because decodeForUpload reads it on whichever thread decodes.
std::atomic<bool> skipPixels{false};

std::uint32_t bigEndian(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | at[i];
    return value;
}

// An upload-ready sheet: "ZPX1", width and height (u32, little-endian), channels (3: opaque
// RGB, 4: premultiplied RGBA), mip levels (1), two zero bytes, then one zstd frame of the
// rows, packed tight.
constexpr std::uint8_t SHEET_MAGIC[4] = {'Z', 'P', 'X', '1'};
constexpr std::size_t SHEET_HEADER = 16;
// Keeps width × height × channels at 2^30 bytes or less, and both sides within an int.
constexpr std::uint32_t SHEET_MAX_SIDE = 16384;

bool isSheet(const std::uint8_t* data, std::size_t size, const std::string& what) {
    // Only our own packaged files: pictures from the network stay PNG or JPEG.
    const std::size_t dot = what.rfind('.');
    // The size test comes before the magic is read, and it also covers the fixed header bytes that
    // readSheetHeader reads without a check of its own.
    return data && size >= SHEET_HEADER && std::equal(SHEET_MAGIC, SHEET_MAGIC + 4, data) && dot != std::string::npos &&
           what.compare(dot, std::string::npos, ".zpx") == 0;
}

std::uint32_t littleEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

struct SheetHeader {
    int width = 0, height = 0, channels = 0;
};

SheetHeader readSheetHeader(const std::uint8_t* data, const std::string& what) {
    SheetHeader header;
    const std::uint32_t width = littleEndian(data + 4), height = littleEndian(data + 8);
    const int channels = data[12], levels = data[13];
    if (width == 0 || height == 0 || width > SHEET_MAX_SIDE || height > SHEET_MAX_SIDE || (channels != 3 && channels != 4) ||
        levels != 1 || data[14] != 0 || data[15] != 0)
        throw std::runtime_error("cannot decode " + what + ": a sheet header of no size, layout or level count this reads");
    header.width = int(width);
    header.height = int(height);
    header.channels = channels;
    return header;
}

} // namespace

void Texture::setPixelsSkipped(bool skipped) { skipPixels = skipped; }

std::pair<int, int> Texture::headerSize(const std::uint8_t* data, std::size_t size, const std::string& what) {
    if (isSheet(data, size, what)) {
        const SheetHeader header = readSheetHeader(data, what);
        return {header.width, header.height};
    }
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG starts with its 8-byte signature, then the IHDR chunk: length at 8, type at 12, width
    // at 16 and height at 20. That is why 24 bytes are enough.
    if (data && size >= 24 && std::equal(png, png + 8, data) && std::equal(data + 12, data + 16, "IHDR")) {
        const auto width = bigEndian(data + 16, 4), height = bigEndian(data + 20, 4);
        if (width > 0 && height > 0 && width <= 1u << 16 && height <= 1u << 16) return {int(width), int(height)};
    }
    if (data && size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
        // Segments up to the first frame header, which holds the size.
        for (std::size_t at = 2; at + 9 <= size;) {
            if (data[at] != 0xFF) break;
            const std::uint8_t marker = data[at + 1];
            // A marker may be preceded by extra 0xFF fill bytes; step over them one at a time.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // 0xC0 to 0xCF start a frame, except 0xC4 (Huffman tables), 0xC8 (reserved) and 0xCC
            // (arithmetic coding conditioning), which hold no size.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // After the marker come two length bytes and one precision byte, then the height,
                // and only then the width.
                const auto height = bigEndian(data + at + 5, 2), width = bigEndian(data + at + 7, 2);
                if (width > 0 && height > 0) return {int(width), int(height)};
                break;
            }
            // A segment's length counts its own two bytes but not the two of the marker. A segment
            // at 2 with length 16 puts the next one at 20.
            at += 2 + bigEndian(data + at + 2, 2);
        }
    }
    throw std::runtime_error("cannot decode " + what + ": no sheet, PNG or JPEG size in its header");
}

Texture::Pixels Texture::decodeForUpload(const std::uint8_t* data, std::size_t size, const std::string& what,
                                         bool mipLevels) {
    // Gives the size and a null data pointer. fromPixels accepts such Pixels only while the flag
    // is set.
    if (skipPixels) {
        Pixels sized;
        std::tie(sized.width, sized.height) = headerSize(data, size, what);
        return sized;
    }
    Pixels out = isSheet(data, size, what) ? decodeSheet(data, size, what) : decodeLevelZero(data, size, what);
    if (mipLevels)
        out.mipLevels = makeMipLevels(out.data, out.width, out.height, out.format == GL_RGB ? 3 : 4, out.alignment);
    return out;
}

Texture::Pixels Texture::decodeSheet(const std::uint8_t* data, std::size_t size, const std::string& what) {
    const SheetHeader header = readSheetHeader(data, what);
    const std::size_t expected = std::size_t(header.width) * std::size_t(header.height) * std::size_t(header.channels);
    const std::uint8_t* frame = data + SHEET_HEADER;
    const std::size_t frameSize = size - SHEET_HEADER;
    // Checked before the buffer is allocated. zstd reports an unknown size or a bad frame as huge
    // values that no valid header can reach, so those frames are refused here too.
    if (ZSTD_getFrameContentSize(frame, frameSize) != expected)
        throw std::runtime_error("cannot decode " + what + ": its pixels are not the size its header gives");
    // Straight into the buffer that goes up, left unfilled until then.
    std::shared_ptr<std::uint8_t[]> buffer(new std::uint8_t[expected]);
    const std::size_t made = ZSTD_decompress(buffer.get(), expected, frame, frameSize);
    if (ZSTD_isError(made) || made != expected)
        throw std::runtime_error("cannot decode " + what + ": " + (ZSTD_isError(made) ? ZSTD_getErrorName(made) : "short pixels"));
    Pixels out;
    out.width = header.width;
    out.height = header.height;
    out.format = header.channels == 3 ? GL_RGB : GL_RGBA;
    out.alignment = 1;
    // The pointer has to be taken before the next line moves the buffer into owner, which from
    // then on keeps it alive.
    out.data = buffer.get();
    out.owner = std::move(buffer);
    return out;
}

Texture::Pixels Texture::decodeLevelZero(const std::uint8_t* data, std::size_t size, const std::string& what) {
    if (!data || size == 0) throw std::runtime_error("cannot decode " + what + ": no data");
    // The decoders' own start-up is not safe to race; after it, decoding is.
    static std::once_flag decoders;
    std::call_once(decoders, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    // The 1 makes SDL_image close rw itself, whether or not the load succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) throw std::runtime_error("cannot decode " + what + ": " + IMG_GetError());
    Pixels out;
    std::uint32_t key = 0;
    // A colour key marks one colour as transparent. Such a picture must not take the RGB path
    // below, which has no alpha; converting it to RGBA32 turns the key into alpha.
    const bool keyed = SDL_GetColorKey(loaded, &key) == 0;
    // The row size rounded up to 4 bytes: 5 pixels are 15 bytes, padded to 16. GL can step over
    // this padding with an unpack alignment of 4; rows with another pitch go through the
    // conversion instead.
    const int paddedRow = (loaded->w * 3 + 3) & ~3;
    if (loaded->format->format == SDL_PIXELFORMAT_RGB24 && !keyed &&
        (loaded->pitch == paddedRow || loaded->pitch == loaded->w * 3)) {
        // Opaque art goes up as it came, without alpha.
        out.owner.reset(loaded, freeSurface);
        out.width = loaded->w;
        out.height = loaded->h;
        out.format = GL_RGB;
        out.alignment = loaded->pitch == paddedRow ? 4 : 1;
        out.data = static_cast<std::uint8_t*>(loaded->pixels);
        return out;
    }
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32 || keyed) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the result is tested, so the original does not leak when the conversion
        // fails.
        SDL_FreeSurface(loaded);
        if (!rgba) throw std::runtime_error("cannot convert " + what + ": " + SDL_GetError());
    }
    out.owner.reset(rgba, freeSurface);
    out.width = rgba->w;
    out.height = rgba->h;
    // In place, one pass: premultiplied, and packed tight. Rows of four bytes a pixel are
    // tight already unless the surface pads them.
    auto* base = static_cast<std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = std::size_t(rgba->w) * 4;
    unsigned allAlpha = 255;
    // Rows go from top to bottom because the output shares the surface's memory: rowBytes is no
    // larger than pitch, so a write never lands on a row still to be read.
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* src = base + std::size_t(y) * std::size_t(rgba->pitch);
        std::uint8_t* dst = base + std::size_t(y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            const unsigned a = src[i + 3];
            // Stays 255 only if every alpha is 255, since any other value clears at least one bit
            // for good.
            allAlpha &= a;
            if (a == 255) {
                dst[i] = src[i];
                dst[i + 1] = src[i + 1];
                dst[i + 2] = src[i + 2];
            } else {
                dst[i] = premultiply(src[i], a);
                dst[i + 1] = premultiply(src[i + 1], a);
                dst[i + 2] = premultiply(src[i + 2], a);
            }
            dst[i + 3] = std::uint8_t(a);
        }
    }
    out.data = base;
    out.format = GL_RGBA;
    out.alignment = 1;
    if (allAlpha == 255) {
        // Every pixel opaque: the alpha bytes go, so the storage is three quarters the size.
        const std::size_t count = std::size_t(rgba->w) * std::size_t(rgba->h);
        // Going forwards is what makes this work in place: pixel i is written at 3i and read at
        // 4i, so the writes never overtake the reads.
        for (std::size_t i = 0; i < count; ++i) {
            base[i * 3] = base[i * 4];
            base[i * 3 + 1] = base[i * 4 + 1];
            base[i * 3 + 2] = base[i * 4 + 2];
        }
        out.format = GL_RGB;
    }
    return out;
}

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

// Makes no GL calls, because the names went with the lost context. The storage size is kept, as
// restoreStorage uploads at that size.
void Texture::dropStorage() {
    id_ = 0;
    framebuffer_ = 0;
    if (storageBytes_) Gpu::instance().countTextureBytes(storageBytes_, false);
    storageBytes_ = 0;
}

void Texture::deleteStorage() {
    // A sub-texture owns no storage, so destroying one must leave the root's alone.
    if (root_) return;
    Gpu& gpu = Gpu::instance();
    if (storageBytes_) gpu.countTextureBytes(storageBytes_, false);
    storageBytes_ = 0;
    mipLevels_ = false;
    // A name from an earlier context may by now belong to another texture, so it is deleted only
    // in the context generation that made it.
    if (id_ && gpu.hasContext() && gpu.contextGeneration() == generation_) {
        gpu.forgetTexture(id_);
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &id_);
    }
    id_ = 0;
    framebuffer_ = 0;
}

void Texture::dispose() {
    // With both sources gone, restoreStorage finds nothing to upload, so a disposed root stays
    // empty after a lost context. On a sub-texture this does nothing.
    if (root_) return;
    deleteStorage();
    encoded_.clear();
    encoded_.shrink_to_fit();
    bitmap_.reset();
}

// shared_from_this needs a shared_ptr that already owns the object, so the factories call this
// after make() and not from a constructor.
void Texture::registerWithGpu() { Gpu::instance().registerTexture(shared_from_this()); }

void Texture::createStorage(int pixelWidth, int pixelHeight, const std::uint8_t* pixels, GLenum format,
                            int alignment, const std::vector<std::uint8_t>* mipLevels) {
    deleteStorage();
    storageWidth_ = pixelWidth;
    storageHeight_ = pixelHeight;
    format_ = format;
    Gpu& gpu = Gpu::instance();
    // Without a context the size and format are still recorded, and restoreStorage can create the
    // storage later from the kept source.
    if (!gpu.hasContext()) return;
    generation_ = gpu.contextGeneration();
    glGenTextures(1, &id_);
    gpu.setTextureAt(0, nullptr);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), pixelWidth, pixelHeight, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Has to be back at 1 before the mip levels go up, since they are packed tight: with 4, GL
    // would expect 8 bytes for a row of 2 RGB texels instead of 6. The original alignment is still
    // passed on, for reading level 0.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GLES 2.0 allows mipmaps only on power-of-two sizes.
    const bool mips = mipMaps_ && isPowerOfTwo(pixelWidth) && isPowerOfTwo(pixelHeight);
    if (mips) uploadMipLevels(pixelWidth, pixelHeight, pixels, format, alignment, mipLevels);
    mipLevels_ = mips;
    storageBytes_ = 0;
    // Counts every level that was allocated: 4 × 2 RGBA with mips is 32 + 8 + 4 = 44 bytes.
    // Without mips it stops after level 0.
    for (int w = pixelWidth, h = pixelHeight;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        storageBytes_ += std::size_t(w) * std::size_t(h) * (format == GL_RGB ? 3 : 4);
        if (!mips || (w == 1 && h == 1)) break;
    }
    gpu.countTextureBytes(storageBytes_, true);
    // GL's default minifying filter expects mip levels, and a texture without them would be
    // incomplete, so plain linear is set in that case.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Matches the linear filters just set; the cached flag has to follow the real GL state.
    smoothingApplied_ = true;
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::uploadMipLevels(int pixelWidth, int pixelHeight, const std::uint8_t* pixels, GLenum format,
                              int alignment, const std::vector<std::uint8_t>* made, bool replace) {
    // Made on the CPU (by the decoding worker, where there is one): GL's own making of
    // them stalls the main thread, and in software costs more than the decoding.
    std::vector<std::uint8_t> local;
    // The caller must have the texture bound and the unpack alignment at 1. local is declared
    // outside this block because made may point to it until the last upload.
    if (!made || made->empty()) {
        local = makeMipLevels(pixels, pixelWidth, pixelHeight, format == GL_RGB ? 3 : 4, alignment);
        made = &local;
    }
    const std::size_t channels = format == GL_RGB ? 3 : 4;
    // Storage without pixels (a render target) gets its levels allocated, undefined.
    const std::uint8_t* level = made->empty() ? nullptr : made->data();
    for (int k = 1, w = pixelWidth, h = pixelHeight; w > 1 || h > 1; ++k) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        if (replace)
            glTexSubImage2D(GL_TEXTURE_2D, k, 0, 0, w, h, format, GL_UNSIGNED_BYTE, level);
        else
            glTexImage2D(GL_TEXTURE_2D, k, GLint(format), w, h, 0, format, GL_UNSIGNED_BYTE, level);
        if (level) level += std::size_t(w) * std::size_t(h) * channels;
    }
}

void Texture::restoreStorage() {
    if (root_) return;
    // The encoded bytes are looked at first, so a root whose source becomes a bitmap has to clear
    // them.
    if (!encoded_.empty()) {
        if (skipPixels) return;
        Pixels pixels = decodeForUpload(encoded_.data(), encoded_.size(), what_, mipMaps_);
        // Decoding gives the full picture again, so it is cut down to the same level as before;
        // storageWidth_ and storageHeight_ are the size of that level.
        startAtLevel(pixels, baseLevel_);
        createStorage(storageWidth_, storageHeight_, pixels.data, pixels.format, pixels.alignment, &pixels.mipLevels);
        return;
    }
    std::vector<std::uint8_t> rgba;
    if (bitmap_) {
        bitmap_->toPremultipliedRgba(rgba);
    } else {
        return; // disposed
    }
    createStorage(storageWidth_, storageHeight_, rgba.data());
}

std::shared_ptr<Texture> Texture::fromBytes(std::vector<std::uint8_t> bytes, float scale, bool mipMaps,
                                            const std::string& what) {
    if (scale <= 0) throw std::invalid_argument("texture: scale must be positive");
    // Decoded before bytes is moved from. The Pixels have their own buffer and do not point into
    // the encoded data.
    const Pixels pixels = decodeForUpload(bytes.data(), bytes.size(), what, mipMaps);
    return fromPixels(pixels, std::move(bytes), scale, mipMaps, what);
}

std::shared_ptr<Texture> Texture::fromPixels(const Pixels& pixels, std::vector<std::uint8_t> encoded, float scale,
                                             bool mipMaps, const std::string& what) {
    if (scale <= 0) throw std::invalid_argument("texture: scale must be positive");
    if ((!pixels.data && !skipPixels) || pixels.width <= 0 || pixels.height <= 0)
        throw std::invalid_argument("texture: no pixels");
    auto texture = make();
    // Pixels that start at a lower level keep the full picture's size in points.
    texture->scale_ = scale / float(1 << pixels.baseLevel);
    texture->baseLevel_ = pixels.baseLevel;
    texture->mipMaps_ = mipMaps;
    texture->width_ = float(pixels.width) / texture->scale_;
    texture->height_ = float(pixels.height) / texture->scale_;
    texture->region_ = Rectangle(0, 0, texture->width_, texture->height_);
    texture->encoded_ = std::move(encoded);
    // More than a label: restoreStorage passes it back to the decoder, which recognises a packaged
    // sheet only when this name ends in ".zpx".
    texture->what_ = what;
    if (pixels.data) {
        texture->createStorage(pixels.width, pixels.height, pixels.data, pixels.format, pixels.alignment, &pixels.mipLevels);
    } else {
        // Pixels skipped: the size is still reported, but there is no GL storage and nothing is
        // counted.
        texture->storageWidth_ = pixels.width;
        texture->storageHeight_ = pixels.height;
    }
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
    // The texture keeps its own copy, so later changes to the caller's bitmap do not show up when
    // a lost context is restored.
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
    // Otherwise restoreStorage would find these bytes first and bring back the old picture.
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
        if (mipLevels_) uploadMipLevels(bitmap.width(), bitmap.height(), rgba.data(), GL_RGBA, 1, nullptr, true);
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    createStorage(bitmap.width(), bitmap.height(), rgba.data());
}

std::shared_ptr<Texture> Texture::fromColor(float width, float height, std::uint32_t argb, float scale) {
    // Rounds to whole pixels, with at least one a side because fromBitmap refuses an empty bitmap.
    // The size in points follows the rounding: 10.3 points at scale 2 become 21 pixels, so 10.5
    // points.
    int w = std::max(1, int(width * scale + 0.5f)), h = std::max(1, int(height * scale + 0.5f));
    return fromBitmap(Bitmap(w, h, argb), scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
    if (!parent) throw std::invalid_argument("sub-texture: no parent texture");
    auto texture = make();
    texture->parent_ = parent;
    // root_ always names the texture with the storage, even for a region of a region, so lookups
    // take one step. Holding it also keeps that storage alive as long as the sub-texture.
    texture->root_ = parent->root_ ? parent->root_ : parent;
    texture->scale_ = parent->scale_;
    texture->width_ = region.width;
    texture->height_ = region.height;
    texture->frame_ = frame;
    texture->region_ = region;
    const Rectangle& pr = parent->rootRegion_;
    float pw = parent->width_, ph = parent->height_;
    // Scales the region from the parent's points into the parent's own share of the root. In a
    // parent 100 points wide that covers x from 0.5 to 1 of the root, a region at x = 20 and 10
    // wide starts at 0.6 and is 0.05 wide.
    texture->rootRegion_ = Rectangle(pr.x + region.x / pw * pr.width, pr.y + region.y / ph * pr.height,
                                     region.width / pw * pr.width, region.height / ph * pr.height);
    return texture;
}

} // namespace engine
