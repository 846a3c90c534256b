/*
 * Chooses the storage backend by the location's prefix, and parses result cells, which are kept as
 * text, into numbers.
 */
#include "Storage.h"

#include <cstdlib>

namespace gameserver {

long long SqlRow::Int(std::size_t i) const
{
    const auto& cell = cells.at(i);
    // NULL and text without a leading number both give 0; parsing stops at the first unfit
    // character, so "12.5" gives 12.
    return cell ? std::strtoll(cell->c_str(), nullptr, 10) : 0;
}

double SqlRow::Real(std::size_t i) const
{
    const auto& cell = cells.at(i);
    return cell ? std::strtod(cell->c_str(), nullptr) : 0.0;
}

std::unique_ptr<Storage> Storage::Open(const std::string& location, int connections)
{
    return Open(location, connections, StorageOwner{});
}

std::unique_ptr<Storage> Storage::Open(const std::string& location, int connections, const StorageOwner& owner)
{
    // "sqlite:game.db" opens game.db; an owner with an empty program name becomes null, which
    // skips the ownership check and table creation.
    if (location.rfind("sqlite:", 0) == 0)
        return OpenSqlite(location.substr(7), owner.program.empty() ? nullptr : &owner);
    if (location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0)
        return OpenPostgres(location, connections);
    throw StorageError("unknown storage \"" + location + "\": use sqlite:PATH or postgresql://...");
}

} // namespace gameserver
