/*
 * Computes the checksum one byte at a time through a table built at compile time; the text
 * overload views its characters as bytes and shares the same loop.
 */
#include "Common/Utils/CRC32.h"

#include <array>

namespace {

// Entry b is the result of pushing byte b through eight single-bit steps, which replaces those
// steps in checkSum.
constexpr std::array<std::uint32_t, 256> TABLE = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t c = b;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[b] = c;
    }
    return table;
}();

} // namespace

std::uint32_t CRC32::checkSum(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count)
{
    const std::size_t length = bytes.size();
    if (offset >= length) {
        offset = length;
    }
    // With 10 bytes, offset 4 and count 8, count becomes 6; an empty range gives checksum 0.
    if (count == 0 || offset + count > length) {
        count = length - offset;
    }
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = offset; i < offset + count; ++i) {
        crc = TABLE[(crc ^ bytes[i]) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

std::uint32_t CRC32::checkSum(std::string_view text, std::size_t offset, std::size_t count)
{
    return checkSum(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                    offset, count);
}
