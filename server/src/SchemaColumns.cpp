#include "SchemaColumns.h"

namespace gameserver {

bool AddMissingColumn(Storage& storage, const std::string& table, const std::string& column,
    const std::string& definition)
{
    // Names come from our own code, never from a request.
    try {
        storage.Run([&](SqlTransaction& tx) { tx.Exec("SELECT " + column + " FROM " + table + " LIMIT 0"); });
        return false;
    } catch (const std::exception&) {
    }
    storage.Run([&](SqlTransaction& tx) { tx.Exec("ALTER TABLE " + table + " ADD COLUMN " + column + " " + definition); });
    return true;
}

} // namespace gameserver
