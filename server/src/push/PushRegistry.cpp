/*
 * Gives each device a push token and remembers it, one row per platform and installation. The
 * constructor brings the table to the shape the queries need, so it has to finish before Handle is
 * called. Handle goes from cheap tests to costly ones: path, method, JSON, fields, the address's
 * rate, and then a single transaction. That transaction finds or makes the token and afterwards
 * trims the address to its newest devices.
 */
#include "push/PushRegistry.h"

#include "Digest.h"
#include "SchemaColumns.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace pushstandin {
namespace {

using json = nlohmann::json;
using gameserver::ApiAnswer;

ApiAnswer Answer(json body, int status = 200) { return gameserver::JsonAnswer(std::move(body), status); }
ApiAnswer Error(int status, const std::string& message) { return gameserver::ErrorAnswer(status, message); }

// A missing field and one of another type both come back empty. Where empty is a valid value, as
// for sender, the caller has to test the type itself.
std::string Text(const json& data, const char* name)
{
    return data.contains(name) && data[name].is_string() ? data[name].get<std::string>() : "";
}

bool PlainText(const std::string& text, std::size_t least)
{
    // The pattern sets the characters and the upper length, and least sets the lower one. It is
    // compiled once, on the first call.
    static const std::regex pattern("[A-Za-z0-9_.:-]{0,128}");
    return text.size() >= least && std::regex_match(text, pattern);
}

} // namespace

PushRegistry::PushRegistry(gameserver::Storage& storage) : mStorage(storage)
{
    mStorage.Run([](gameserver::SqlTransaction& tx) {
        tx.Exec("CREATE TABLE IF NOT EXISTS push_registrations (platform TEXT NOT NULL, installation TEXT NOT NULL,"
                " sender TEXT NOT NULL, token TEXT NOT NULL UNIQUE, address TEXT NOT NULL DEFAULT '', seen BIGINT NOT"
                " NULL DEFAULT 0, PRIMARY KEY (platform, installation))");
    });
    // Devices of earlier records keep their tokens, under no address.
    gameserver::AddMissingColumn(mStorage, "push_registrations", "address", "TEXT NOT NULL DEFAULT ''");
    gameserver::AddMissingColumn(mStorage, "push_registrations", "seen", "BIGINT NOT NULL DEFAULT 0");
    // The index needs both columns, so it follows the two additions; on an older table it would
    // otherwise fail.
    mStorage.Run([](gameserver::SqlTransaction& tx) {
        tx.Exec("CREATE INDEX IF NOT EXISTS push_registrations_address ON push_registrations (address, seen)");
    });
}

ApiAnswer PushRegistry::Handle(const std::string& method, const std::string& path, const std::string& body,
    const std::string& remote)
{
    if (path != "/v1/register")
        return Error(404, "no such request");
    if (method != "POST")
        return Error(405, "POST only");
    // Parsing without exceptions gives a discarded value for broken text, and that is not an
    // object, so one test refuses both bad JSON and JSON of another kind.
    const json data = json::parse(body, nullptr, false);
    if (!data.is_object())
        return Error(400, "the body is a JSON object");
    const std::string platform = Text(data, "platform");
    const std::string sender = Text(data, "sender");
    const std::string installation = Text(data, "installation");
    if (platform != "ios" && platform != "android" && platform != "kindle")
        return Error(400, "platform is ios, android or kindle");
    // The product's sender id may be empty (a build without one) but is always a text.
    if (!data.contains("sender") || !data["sender"].is_string() || !PlainText(sender, 0))
        return Error(400, "sender is up to 128 letters, digits and _.:-");
    // The installation id is what keeps a device's token; a short one could be guessed.
    if (!PlainText(installation, 16))
        return Error(400, "installation is 16 to 128 letters, digits and _.:-");
    // Asked after the fields are checked, so a malformed request does not count against its
    // address.
    if (!mRegistrationsFromAddress.Allow(remote))
        return Error(429, "too many registrations: try again later");
    std::string token;
    mStorage.Run([&](gameserver::SqlTransaction& tx) {
        // A running number and not a time: one above the highest stored, or 1 in an empty table.
        // It orders registrations without relying on the clock.
        const long long seen = tx.Exec("SELECT COALESCE(MAX(seen), 0) + 1 FROM push_registrations").at(0).Int(0);
        const auto rows = tx.Exec("SELECT sender, token FROM push_registrations WHERE platform = $1 AND installation = $2",
            {platform, installation});
        if (!rows.empty() && rows[0].Text(0) == sender) {
            // The token stays, but the row moves to the present address and becomes its newest.
            token = rows[0].Text(1);
            tx.Exec("UPDATE push_registrations SET address = $3, seen = $4 WHERE platform = $1 AND installation = $2",
                {platform, installation, remote, seen});
        } else {
            // A new sender gets a new token: the old one no longer reaches this device.
            token = gameserver::RandomHex(32);
            // The primary key allows one row per platform and installation, so the old one must go
            // before the insert.
            tx.Exec("DELETE FROM push_registrations WHERE platform = $1 AND installation = $2", {platform, installation});
            tx.Exec("INSERT INTO push_registrations (platform, installation, sender, token, address, seen) VALUES ($1, $2,"
                    " $3, $4, $5, $6)",
                {platform, installation, sender, token, remote, seen});
        }
        // Skips the 32 newest rows and reads the next. With 33 devices that is the oldest, and it
        // alone is deleted; with 32 or fewer there is no such row and nothing goes. The device
        // just registered has the highest number, so it stays.
        const auto oldest = tx.Exec("SELECT seen FROM push_registrations WHERE address = $1 ORDER BY seen DESC LIMIT 1"
                                    " OFFSET $2",
            {remote, static_cast<long long>(DEVICES_PER_ADDRESS)});
        if (!oldest.empty())
            tx.Exec("DELETE FROM push_registrations WHERE address = $1 AND seen <= $2", {remote, oldest[0].Int(0)});
    });
    return Answer({{"token", token}});
}

} // namespace pushstandin
