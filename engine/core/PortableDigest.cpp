/*
 * Computes MD5 and SHA-256 digests as lower-case hex text. Both follow the same path: padded fills
 * the message to whole 64-byte blocks, word reads a block as sixteen 32-bit words, the rounds mix
 * them into a running state, and hex prints that state. They differ in byte order: MD5 is
 * little-endian for length, words and output, SHA-256 big-endian. The input is copied whole, so
 * memory grows with its size.
 */
#include "engine/core/Digest.h"

#include <array>
#include <cstdint>

namespace engine::portable {

namespace {

// n must stay within 1..31: at 0 or 32 one of the two shifts would be by the full width, which is
// undefined for a 32-bit value.
std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Both digests pad alike: 0x80, zeros to 56 mod 64, then the bit length in 8 bytes.
std::string padded(std::string_view bytes, bool bigEndianLength)
{
    std::string message(bytes);
    // Widened before the multiplication, so that a 32-bit size_t does not overflow from 512 MiB
    // up.
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    message.push_back(static_cast<char>(0x80));
    // The marker byte is already counted here. Three input bytes give 4, then zeros up to 56, then
    // 64 with the length; 56 input bytes give 57, which runs on to 120 and so takes a second
    // block.
    while (message.size() % 64 != 56)
        message.push_back(0);
    for (int i = 0; i < 8; ++i) {
        const int shift = bigEndianLength ? 56 - 8 * i : 8 * i;
        message.push_back(static_cast<char>((bits >> shift) & 0xff));
    }
    return message;
}

std::string hex(const std::uint8_t* digest, std::size_t size)
{
    static const char* HEX = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(HEX[digest[i] >> 4]);
        text.push_back(HEX[digest[i] & 15]);
    }
    return text;
}

// The 32-bit word of four message bytes from at, in the digest's byte order.
std::uint32_t word(const std::string& message, std::size_t at, bool bigEndian)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Through uint8_t first: where char is signed, 0x80 would otherwise widen to 0xffffff80
        // and spoil the other bytes in the OR.
        const auto byte = static_cast<std::uint32_t>(static_cast<std::uint8_t>(message[at + i]));
        value |= byte << (bigEndian ? 24 - 8 * i : 8 * i);
    }
    return value;
}

} // namespace

std::string md5Hex(std::string_view bytes)
{
    static constexpr std::array<int, 64> SHIFT = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
        5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4,
        11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    static constexpr std::array<std::uint32_t, 64> K = {0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
        0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
        0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
        0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
        0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
        0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
        0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
        0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
        0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    const std::string message = padded(bytes, false);
    std::uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = word(message, block + 4 * static_cast<std::size_t>(i), false);
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f = 0;
            int g = 0;
            // Each run of 16 steps has its own mixing function and its own order of reading the
            // words: step 17 reads word (5 * 17 + 1) % 16 = 6, step 32 reads word 5 and step 48
            // word 0.
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The old d is held back because a is still needed for the new b; a takes it last.
            const std::uint32_t next = d;
            d = c;
            c = b;
            b = b + rotl(a + f + K[static_cast<std::size_t>(i)] + m[g], SHIFT[static_cast<std::size_t>(i)]);
            a = next;
        }
        // The block's result is added to the state it began with, wrapping at 32 bits, and carries
        // into the next block, so blocks must run in order.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
    std::uint8_t digest[16];
    // Lowest byte first: digest[5] is bits 8 to 15 of h[1].
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<std::uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return hex(digest, sizeof digest);
}

std::string sha256Hex(std::string_view bytes)
{
    static constexpr std::array<std::uint32_t, 64> K = {0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5,
        0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3,
        0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
        0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
        0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
        0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3,
        0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5,
        0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
        0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    const std::string message = padded(bytes, true);
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab,
        0x5be0cd19};
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = word(message, block + 4 * static_cast<std::size_t>(i), true);
        // The 16 message words are stretched to 64, each new one from four earlier ones: w[16]
        // takes w[0], w[1], w[9] and w[14].
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = h[i];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
            const std::uint32_t choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const std::uint32_t t1 = v[7] + s1 + choose + K[static_cast<std::size_t>(i)] + w[i];
            const std::uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
            const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            // Shifts from the top down, since going up would copy v[0] into every slot. The sums
            // above must be taken before this; afterwards v[4] holds the old v[3], to which t1 is
            // added.
            for (int j = 7; j > 0; --j)
                v[j] = v[j - 1];
            v[4] += t1;
            v[0] = t1 + s0 + majority;
        }
        for (int i = 0; i < 8; ++i)
            h[i] += v[i];
    }
    std::uint8_t digest[32];
    // Highest byte first, unlike MD5: digest[5] is bits 16 to 23 of h[1].
    for (int i = 0; i < 32; ++i)
        digest[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    return hex(digest, sizeof digest);
}

} // namespace engine::portable
