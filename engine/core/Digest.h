#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class DigestKind { Md5, Sha256 };

// The digest of bytes as lower-case hexadecimal.
std::string hexDigest(std::string_view bytes, DigestKind kind);

// The same digests in plain C++, for builds without a crypto library (the browser).
namespace portable {
std::string md5Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);
} // namespace portable

} // namespace engine
