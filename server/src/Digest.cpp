/*
 * Implements HTTP digest authentication with MD5 over nonces that need no table on the server.
 * Challenge issues a nonce made of the time, random bytes and a keyed hash; a client's header goes
 * through Parse and then Judge, which recomputes the expected response from the stored HA1 and
 * afterwards looks at the nonce. Since a nonce vouches for itself, any process holding the same
 * key can check it. Repeated use of one nonce is not detected here, so a caller that cares has to
 * track the nonce counts.
 */
#include "Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstdio>
#include <stdexcept>

namespace gameserver {
namespace {

// Writes two lower-case digits a byte, high half first: the byte 0x5A becomes "5a".
std::string Hex(const unsigned char* data, unsigned int size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The request line may reach us decoded or not; both sides are compared decoded.
std::string Decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the percent sign; otherwise the sign stays as it
        // is, so "%4" comes out unchanged while "%41" becomes "A".
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += text[i];
    }
    return out;
}

} // namespace

std::string Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    return Hex(digest, size);
}

std::string RandomHex(int bytes)
{
    std::string raw(static_cast<std::size_t>(bytes), '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), bytes) != 1)
        throw std::runtime_error("no random bytes");
    return Hex(reinterpret_cast<const unsigned char*>(raw.data()), static_cast<unsigned int>(bytes));
}

// CRYPTO_memcmp takes one length for both sides, so the sizes must be compared first. The timing
// may therefore tell a difference in length, but not where the contents differ.
bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string DigestAuth::Ha1(const std::string& user, const std::string& secret) const
{
    return Md5Hex(user + ":" + mRealm + ":" + secret);
}

// Keeps half of the 64 hex digits of the HMAC-SHA256, which makes the nonce shorter.
std::string DigestAuth::NonceMac(const std::string& stamp) const
{
    return Keyed(stamp).substr(0, 32);
}

std::string DigestAuth::Keyed(const std::string& text) const
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), mKey.data(), static_cast<int>(mKey.size()), reinterpret_cast<const unsigned char*>(text.data()),
        text.size(), mac, &size);
    return Hex(mac, size);
}

std::string DigestAuth::Challenge(long long now, bool stale) const
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%llx", now);
    // Unique per challenge, so that counts are never shared and a new challenge always differs.
    const std::string issued = std::string(stamp) + "-" + RandomHex(8);
    // The nonce reads time-random.mac. The hash covers everything before the dot, so neither the
    // time nor the random part can be changed without the key.
    const std::string nonce = issued + "." + NonceMac(issued);
    return "Digest realm=\"" + mRealm + "\", qop=\"auth,auth-int\", nonce=\"" + nonce + "\", opaque=\"" +
        Md5Hex(nonce).substr(0, 16) + "\", algorithm=MD5" + (stale ? ", stale=true" : "");
}

long long DigestAuth::NonceIssued(const std::string& nonce)
{
    // The conversion stops at the first character that is no hex digit: "65f0-ab12" yields 0x65f0,
    // the issue time.
    return std::strtoll(nonce.substr(0, nonce.find('.')).c_str(), nullptr, 16);
}

bool DigestAuth::NonceFresh(const std::string& nonce, long long now) const
{
    const auto dot = nonce.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 40)
        return false;
    const std::string stamp = nonce.substr(0, dot);
    if (!SameText(nonce.substr(dot + 1), NonceMac(stamp)))
        return false;
    const long long issued = std::strtoll(stamp.c_str(), nullptr, 16);
    // Server clocks may differ by up to five seconds. At time 1000 a nonce issued at 1005 passes,
    // and one issued at 399 is 601 seconds old and fails.
    return issued <= now + 5 && now - issued <= NONCE_LIFETIME_SECONDS;
}

std::optional<std::map<std::string, std::string>> DigestAuth::Parse(const std::string& header)
{
    const std::string text = Trim(header);
    if (text.size() < 7 || text.compare(0, 7, "Digest ") != 0)
        return std::nullopt;
    std::map<std::string, std::string> parameters;
    std::size_t at = 7;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == ','))
            ++at;
        const auto equals = text.find('=', at);
        if (equals == std::string::npos)
            break;
        std::string name = Trim(text.substr(at, equals - at));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value;
        at = equals + 1;
        if (at < text.size() && text[at] == '"') {
            // A quoted value may hold commas, so it runs to the next quote; backslash escapes are
            // not interpreted.
            const auto close = text.find('"', at + 1);
            if (close == std::string::npos)
                return std::nullopt;
            value = text.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            const auto comma = text.find(',', at);
            value = Trim(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            at = comma == std::string::npos ? text.size() : comma;
        }
        // A repeated name keeps its last value.
        parameters[name] = value;
    }
    return parameters;
}

bool DigestAuth::Verify(const std::map<std::string, std::string>& answer, const std::string& ha1,
    const std::string& method, const std::string& target, const std::string& body, long long now) const
{
    return Judge(answer, ha1, method, target, body, now) == Verdict::Valid;
}

DigestAuth::Verdict DigestAuth::Judge(const std::map<std::string, std::string>& answer, const std::string& ha1,
    const std::string& method, const std::string& target, const std::string& body, long long now) const
{
    const auto value = [&answer](const char* name) {
        const auto found = answer.find(name);
        return found == answer.end() ? std::string() : found->second;
    };
    const std::string qop = value("qop");
    if (value("realm") != mRealm || Decoded(value("uri")) != Decoded(target))
        return Verdict::Invalid;
    if (qop != "auth" && qop != "auth-int")
        return Verdict::Invalid;
    // The uri as sent is the request target; header values reach us percent-decoded.
    std::string ha2Text = method + ":" + target;
    if (qop == "auth-int")
        ha2Text += ":" + Md5Hex(body);
    const std::string expected = Md5Hex(ha1 + ":" + value("nonce") + ":" + value("nc") + ":" + value("cnonce") + ":" +
        qop + ":" + Md5Hex(ha2Text));
    if (!SameText(expected, value("response")))
        return Verdict::Invalid;
    // The nonce is judged after the response, so Stale goes only to a client whose response was
    // right. Testing a nonce against its own issue time takes age out of the check and leaves the
    // hash to decide.
    const std::string nonce = value("nonce");
    if (NonceFresh(nonce, now))
        return Verdict::Valid;
    // Ours but too old: the answer was right, only its nonce is spent.
    return NonceFresh(nonce, NonceIssued(nonce)) ? Verdict::Stale : Verdict::Invalid;
}

} // namespace gameserver
