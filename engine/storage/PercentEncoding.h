#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte except letters, digits, '-', '_' and the characters in
// `alsoPlain`. With '%' always encoded, distinct texts stay distinct.
std::string percentEncode(std::string_view text, std::string_view alsoPlain = {});
// Turns every %XX back into its byte; a '%' without two hex digits stays as it is.
std::string percentDecode(std::string_view text);

} // namespace engine
