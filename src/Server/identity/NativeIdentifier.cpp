/*
 * Asks the native extension for a device fact by function name; a missing extension or a non-text
 * answer gives nothing.
 */
#include "Server/identity/NativeIdentifier.h"

NativeIdentifier::NativeIdentifier()
    : NativeExtensionWrapper(ExtensionContext::IDENTITY)
{
}

std::optional<std::string> NativeIdentifier::TextOf(const char* function) const
{
    if (!HasContext())
        return std::nullopt;
    const nlohmann::json answer = Call(function);
    if (!answer.is_string())
        return std::nullopt;
    return answer.get<std::string>();
}
