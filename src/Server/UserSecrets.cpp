/*
 * Keeps two device records per account, one for the secret and one for the registration nonce,
 * each named by a fixed prefix plus the user id. RegistrationNonce supplies the value to register
 * with, TakeFromAnswer stores the secret from the answer through Set, and Get reads it back later.
 */
#include "Server/UserSecrets.h"

#include "Common/GameOptions/DeviceData.h"

#include <random>

namespace {

std::string RecordName(const std::string& userId)
{
    return "userSecretSharedObject" + userId;
}

} // namespace

std::string UserSecrets::Get(const std::string& userId)
{
    const nlohmann::json record = DeviceData::getObject(RecordName(userId));
    // A missing record, or a secret that is not a string, reads as an empty string.
    return record.is_object() && record.value("secret", nlohmann::json()).is_string() ? record["secret"].get<std::string>()
                                                                                      : std::string();
}

void UserSecrets::Set(const std::string& userId, const std::string& secret)
{
    DeviceData::setObject(RecordName(userId), {{"secret", secret}});
}

std::string UserSecrets::RegistrationNonce(const std::string& userId)
{
    const std::string name = "userRegistrationSharedObject" + userId;
    const nlohmann::json record = DeviceData::getObject(name);
    if (record.is_object() && record.value("nonce", nlohmann::json()).is_string())
        return record["nonce"].get<std::string>();
    // The nonce is stored before it is handed out, so a later call for the same account finds it
    // and returns the same 32 digits.
    const std::string nonce = RandomHex(32);
    DeviceData::setObject(name, {{"nonce", nonce}});
    return nonce;
}

std::string UserSecrets::RandomHex(int digits)
{
    std::random_device source;
    static const char hex[] = "0123456789abcdef";
    std::string text;
    // The 16 digits divide the source's 32-bit range evenly, so no digit is favoured; each carries
    // 4 bits, and 32 of them make 128.
    for (int i = 0; i < digits; ++i)
        text += hex[source() % 16];
    return text;
}

bool UserSecrets::TakeFromAnswer(const std::string& userId, const nlohmann::json& answer)
{
    const auto properties = answer.find("properties");
    // The user id in the answer must match the caller's, so that one account's secret is not filed
    // under another.
    if (properties == answer.end() || !properties->is_object() || !properties->contains("secret") ||
        !(*properties)["secret"].is_string() || (*properties)["userId"] != userId)
        return false;
    Set(userId, (*properties)["secret"].get<std::string>());
    return true;
}
