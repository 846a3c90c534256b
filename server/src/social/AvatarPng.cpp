// Profile pictures: a head and shoulders on a colour of the account's own, written as a
// PNG with stored (uncompressed) deflate blocks, which every decoder reads.
#include "social/SocialApi.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace socialnet {
namespace {

// The CRC-32 that PNG chunks carry, taken a byte at a time through a table built on the first
// call.
std::uint32_t Crc(const std::string& data)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data)
        c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Highest byte first, as PNG and the zlib trailer want it: 258 is written as 0, 0, 1, 2.
void Put32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data)
{
    // The length counts the data alone, while the checksum also covers the four letters of the
    // type.
    Put32(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    png += typed;
    Put32(png, Crc(typed));
}

std::string Zlib(const std::string& raw)
{
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // A stored block holds at most 65535 bytes. A 200-pixel picture has 200 * 601 = 120200 raw
    // bytes and takes two blocks, of 65535 and 54665. Testing at the end gives empty input its one
    // final block.
    do {
        const std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + size >= raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(size & 0xFF);
        out += static_cast<char>(size >> 8);
        // The length is repeated with its bits inverted, low byte first, and decoders compare the
        // two.
        out += static_cast<char>(~size & 0xFF);
        out += static_cast<char>((~size >> 8) & 0xFF);
        out.append(raw, at, size);
        at += size;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes, which closes a zlib stream.
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, (b << 16) | a);
    return out;
}

} // namespace

// The same id and size give the same bytes. The size must be positive, as PNG has no zero
// dimension.
std::string AvatarPng(const std::string& id, int size)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : id)
        hash = (hash ^ c) * 16777619u;
    // A warm, saturated backdrop; the figure is a light tint of it.
    const double hue = (hash % 360) / 60.0;
    const auto channel = [hue](double offset) {
        const double h = std::fmod(hue + offset, 6.0);
        // Rises over 0 to 1, holds to 3, falls to 4, then stays 0. A hue of 1.5 gives red 220,
        // green 90 and blue 155.
        const double v = h < 1 ? h : h < 3 ? 1 : h < 4 ? 4 - h : 0;
        return static_cast<int>(90 + 130 * v);
    };
    const int r = channel(0), g = channel(4), bl = channel(2);
    std::string raw;
    const double s = size;
    for (int y = 0; y < size; ++y) {
        // Each row starts with its filter type, 0 for none; without it the rows would be misread.
        raw += '\0';
        for (int x = 0; x < size; ++x) {
            // Pixel centres as fractions of the side, so the figure scales with size.
            const double dx = (x + 0.5) / s - 0.5, dy = (y + 0.5) / s;
            const bool head = dx * dx + (dy - 0.40) * (dy - 0.40) < 0.036;
            // An ellipse centred just below the lower edge, cut flat at 0.70 to leave a gap under
            // the head.
            const bool shoulders = dy > 0.70 && dx * dx / 0.11 + (dy - 1.02) * (dy - 1.02) / 0.12 < 1;
            const bool figure = head || shoulders;
            raw += static_cast<char>(figure ? 235 : r);
            raw += static_cast<char>(figure ? 228 : g);
            raw += static_cast<char>(figure ? 215 : bl);
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32(header, static_cast<std::uint32_t>(size));
    Put32(header, static_cast<std::uint32_t>(size));
    // The length is given because the text contains zero bytes, where it would otherwise end.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", "");
    return png;
}

} // namespace socialnet
