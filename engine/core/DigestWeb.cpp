/*
 * Serves hexDigest from the portable implementations, with no crypto library needed.
 */
#include "engine/core/Digest.h"

namespace engine {

std::string hexDigest(std::string_view bytes, DigestKind kind)
{
    return kind == DigestKind::Md5 ? portable::md5Hex(bytes) : portable::sha256Hex(bytes);
}

} // namespace engine
