/*
 * Checks two MD5 and SHA-256 implementations, engine::portable and engine::hexDigest, first
 * against fixed digests and then against each other at every length from 0 to 130 bytes.
 */
#include "engine/core/Digest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DigestKind;

struct Vector {
    std::string input;
    const char* md5;
    const char* sha256;
};

// Published test vectors, with the inputs whose padding spills into a second block.
const Vector VECTORS[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
        "57edf4a22be3c955ac49da2e2107b67a", "f371bc4a311f2b009eef952dd83ca80e2b60026c8e935592d0f9c308453c813e"},
    {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
        "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(DigestTest, PortableAndLibraryDigestsMatchThePublishedVectors)
{
    for (const Vector& vector : VECTORS) {
        // The length is enough to name the failing vector, since all five differ, and it avoids
        // printing a million characters.
        SCOPED_TRACE(vector.input.size());
        EXPECT_EQ(engine::portable::md5Hex(vector.input), vector.md5);
        EXPECT_EQ(engine::portable::sha256Hex(vector.input), vector.sha256);
        EXPECT_EQ(engine::hexDigest(vector.input, DigestKind::Md5), vector.md5);
        EXPECT_EQ(engine::hexDigest(vector.input, DigestKind::Sha256), vector.sha256);
    }
}

TEST(DigestTest, PortableDigestsAgreeWithTheLibraryAcrossBlockBoundaries)
{
    // Every length around the 55/56 and 64-byte edges of one and two blocks, binary bytes.
    std::string bytes;
    // Padding adds at least one byte and an 8-byte length, so 55 bytes still fit a 64-byte block
    // and 56 need another; 119 and 120 are the same edge for two blocks. `bytes` grows after the
    // checks, so its size equals `length`.
    for (int length = 0; length <= 130; ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(engine::portable::md5Hex(bytes), engine::hexDigest(bytes, DigestKind::Md5));
        EXPECT_EQ(engine::portable::sha256Hex(bytes), engine::hexDigest(bytes, DigestKind::Sha256));
        // Starts with 250, then 31, so bytes above 127 are covered from length 1 on and a
        // sign-extension mistake would show.
        bytes.push_back(static_cast<char>((length * 37 + 250) & 0xff));
    }
}

} // namespace
