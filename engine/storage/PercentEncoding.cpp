#include "engine/storage/PercentEncoding.h"

namespace engine {

std::string percentEncode(std::string_view text, std::string_view alsoPlain)
{
    static const char* HEX = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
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

} // namespace engine
