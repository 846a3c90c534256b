/*
 * Hashes the bytes in one OpenSSL call and spells the result as hexadecimal.
 */
#include "engine/core/Digest.h"

#include <openssl/evp.h>

namespace engine {

std::string hexDigest(std::string_view bytes, DigestKind kind)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind == DigestKind::Md5 ? EVP_md5() : EVP_sha256(),
        nullptr);
    static const char* HEX = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xAF gives "af", so 32 SHA-256 bytes make 64 characters.
        text.push_back(HEX[digest[i] >> 4]);
        text.push_back(HEX[digest[i] & 15]);
    }
    return text;
}

} // namespace engine
