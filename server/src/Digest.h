#pragma once

#include <map>
#include <optional>
#include <string>

namespace gameserver {

std::string Md5Hex(const std::string& text);
// Hex of n random bytes from the system's generator.
std::string RandomHex(int bytes);
bool SameText(const std::string& a, const std::string& b); // constant time

// The HTTP digest scheme (MD5, qop auth and auth-int). Nonces carry their issue time and a
// keyed hash of it, so every server process sharing the key accepts every other's nonces.
class DigestAuth {
public:
    static constexpr long long NONCE_LIFETIME_SECONDS = 600;

    DigestAuth(std::string realm, std::string key) : mRealm(std::move(realm)), mKey(std::move(key)) {}

    const std::string& Realm() const { return mRealm; }
    std::string Ha1(const std::string& user, const std::string& secret) const;
    // The value of a WWW-Authenticate header; stale tells a client whose answer was right
    // but whose nonce is spent that it may simply answer the new one.
    std::string Challenge(long long now, bool stale = false) const;
    bool NonceFresh(const std::string& nonce, long long now) const;
    // The issue time a nonce carries (not checked).
    static long long NonceIssued(const std::string& nonce);

    // The parameters of an Authorization header, or none when it is not a digest answer.
    static std::optional<std::map<std::string, std::string>> Parse(const std::string& header);
    // Checks a parsed answer for this request against the user's stored HA1.
    bool Verify(const std::map<std::string, std::string>& answer, const std::string& ha1, const std::string& method,
        const std::string& target, const std::string& body, long long now) const;
    enum class Verdict { Valid, Stale, Invalid };
    // As Verify, telling a right answer under an expired nonce (Stale) from a wrong one.
    Verdict Judge(const std::map<std::string, std::string>& answer, const std::string& ha1, const std::string& method,
        const std::string& target, const std::string& body, long long now) const;
    // A keyed hash (hex) under this server's key, for values every process must derive alike.
    std::string Keyed(const std::string& text) const;

private:
    std::string NonceMac(const std::string& stamp) const;

    std::string mRealm;
    std::string mKey;
};

} // namespace gameserver
