#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The standard bit-reflected CRC-32 (IEEE 802.3, zlib).
class CRC32 {
public:
    CRC32() = delete;

    // count 0 means the rest from offset; offset and count are clamped to the bytes.
    static std::uint32_t checkSum(std::span<const std::uint8_t> bytes, std::size_t offset = 0, std::size_t count = 0);
    static std::uint32_t checkSum(std::string_view text, std::size_t offset = 0, std::size_t count = 0);
};
