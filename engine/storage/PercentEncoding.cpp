/*
 * Converts text to and from percent-encoded form one byte at a time, so a multi-byte UTF-8
 * character becomes several %XX groups.
 */
#include "engine/storage/PercentEncoding.h"

namespace engine {

std::string percentEncode(std::string_view text, std::string_view alsoPlain)
{
    static const char* HEX = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // Unsigned, because a negative char would index HEX out of range below. Byte 0xE9 gives 14 and
    // 9, so "%E9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || (c != '%' && alsoPlain.find(static_cast<char>(c)) != std::string_view::npos);
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += HEX[c >> 4];
            encoded += HEX[c & 15];
        }
    }
    return encoded;
}

std::string percentDecode(std::string_view text)
{
    auto hex = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, "A", while "%4" is
        // copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            // The loop's own ++i steps over the third character.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace engine
