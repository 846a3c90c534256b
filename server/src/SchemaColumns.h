#pragma once

#include "Storage.h"

#include <string>

namespace gameserver {

// Adds a column that records from before it lack; whether it had to. Both backends.
bool AddMissingColumn(Storage& storage, const std::string& table, const std::string& column,
    const std::string& definition);

} // namespace gameserver
