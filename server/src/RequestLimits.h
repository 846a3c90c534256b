#pragma once

#include "Storage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

// What one request may make the server do. Each bound sits well above what the game sends.
constexpr int MAX_JSON_DEPTH = 64;
constexpr std::size_t MAX_BATCH_ENTRIES = 30; // the client's chunk
constexpr std::size_t MAX_ENTRY_URI_LENGTH = 2048;
// Ids a client chooses and the server keeps (devices, batches).
constexpr std::size_t MAX_STORED_ID = 128;
constexpr long long MAX_OPEN_ENTRIES_PER_SENDER = 50;   // one sender's unhandled gifts or requests to one player
constexpr long long MAX_OPEN_ENTRIES_PER_RECIPIENT = 1000;

// Whether JSON text nests arrays and objects at most limit deep, found without parsing it
// (parsing and copying such a value recurse once per level). Text that is not JSON passes
// here and fails the parser.
bool JsonNestingWithin(std::string_view text, int limit);

// Why an inbox cannot take one more entry of the kind ("gift" or "request") from the sender,
// or nothing when it can.
std::optional<std::string> InboxRefusal(SqlTransaction& tx, const std::string& kind, const std::string& to,
    const std::string& from);

} // namespace gameserver
