#pragma once

#include <string>

// Standard Base64 (RFC 4648: "+/" alphabet, "=" padding, no line breaks) of raw bytes.
class Base64 {
public:
    Base64() = delete;
    static std::string encode(const std::string& bytes);
    // Skips characters outside the alphabet and stops at the first "=".
    static std::string decode(const std::string& text);
};
