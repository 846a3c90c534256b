#include "StoreReceipts.h"

#include "Digest.h"
#include "Validation.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace gameserver {
namespace {

using json = nlohmann::json;

ApiAnswer Refuse(int status, const std::string& message)
{
    ApiAnswer answer;
    answer.status = status;
    answer.body = {{"error", message}};
    return answer;
}

// A refusal of the receipt itself, which no second try changes: the client may forget it. The
// field tells it from every other refusal of the same status (a page's origin, a token).
ApiAnswer RefuseReceipt(int status, const std::string& message)
{
    ApiAnswer answer = Refuse(status, message);
    answer.body["receiptRefused"] = true;
    return answer;
}

std::string Field(const json& receipt, const char* name)
{
    if (!receipt.contains(name))
        return {};
    const json& value = receipt[name];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The first price of a catalogue entry.
double Price(const json& entry)
{
    return entry.at("prices").at("properties").at(0).at("properties").at("amount").get<double>();
}

} // namespace

const char* StoreReceiptsSchema()
{
    return "CREATE TABLE IF NOT EXISTS store_receipts (transaction_id TEXT PRIMARY KEY, user_id TEXT NOT NULL,"
           " product_id TEXT NOT NULL, store TEXT NOT NULL, credited BIGINT NOT NULL)";
}

std::string ReceiptSignature(const std::string& key, const json& receipt)
{
    const std::string text = Field(receipt, "transactionId") + "\n" + Field(receipt, "productId") + "\n" +
        Field(receipt, "time") + "\n" + Field(receipt, "store") + "\n" + Field(receipt, "owner");
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
        text.size(), mac, &size);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[mac[i] >> 4];
        out += hex[mac[i] & 15];
    }
    return out;
}

bool ReceiptVerifies(const std::string& key, const json& receipt)
{
    if (key.empty() || !receipt.is_object() || !receipt.contains("signature") || !receipt["signature"].is_string())
        return false;
    for (const char* name : {"transactionId", "productId", "time", "store"})
        if (Field(receipt, name).empty())
            return false;
    return SameText(receipt["signature"].get<std::string>(), ReceiptSignature(key, receipt));
}

std::string ReadReceiptKey(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        throw std::runtime_error("cannot read the receipt key " + path);
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    if (first == std::string::npos)
        throw std::runtime_error("the receipt key " + path + " is empty");
    return line.substr(first, last - first + 1);
}

ApiAnswer CreditStorePackage(SqlTransaction& tx, const std::string& user, const std::string& productId,
    const json& data, const json& entry, const std::string& key)
{
    const json receipt = data.is_object() && data.contains("receipt") ? data["receipt"] : json();
    // Without the key this server can check no receipt; a good one may be credited elsewhere.
    if (key.empty())
        return Refuse(403, "no verifiable store receipt");
    if (!ReceiptVerifies(key, receipt))
        return RefuseReceipt(403, "no verifiable store receipt");
    if (Field(receipt, "productId") != productId)
        return RefuseReceipt(403, "the receipt is for another product");
    // A receipt names who paid; nobody else may spend it, and one that names nobody would
    // be anybody's who saw it first.
    const std::string owner = Field(receipt, "owner");
    if (owner.empty())
        return RefuseReceipt(403, "the receipt names no owner");
    if (owner != user)
        return RefuseReceipt(403, "the receipt belongs to another player");
    tx.Exec("INSERT INTO store_receipts (transaction_id, user_id, product_id, store, credited) VALUES ($1, $2, $3, $4,"
            " $5) ON CONFLICT (transaction_id) DO NOTHING",
        {Field(receipt, "transactionId"), user, productId, Field(receipt, "store"),
            static_cast<long long>(std::time(nullptr))});
    if (tx.Changes() == 0)
        return RefuseReceipt(409, "receipt already used");
    const json& values = entry.at("properties");
    const double gold = values.value("crystals", 0.0);
    const double coins = values.value("coins", 0.0);
    // A balance above what the game holds could never be saved again: credits stop there.
    tx.Exec("UPDATE users SET ingame_money = CASE WHEN ingame_money + $2 > $4 THEN $4 ELSE ingame_money + $2 END,"
            " ingame_coins = CASE WHEN ingame_coins + $3 > $4 THEN $4 ELSE ingame_coins + $3 END, paid_user = 1"
            " WHERE user_id = $1",
        {user, gold, coins, GameLimits::MAX_BALANCE});
    const auto rows = tx.Exec("SELECT ingame_money, ingame_coins FROM users WHERE user_id = $1", {user});
    ApiAnswer answer;
    answer.body = {{"properties", {{"productId", productId}, {"ingameMoney", rows.empty() ? 0.0 : rows[0].Real(0)},
                                      {"ingameCoins", rows.empty() ? 0.0 : rows[0].Real(1)}}}};
    return answer;
}

std::optional<ApiAnswer> ChargeStoreItem(SqlTransaction& tx, const std::string& user, const json& entry,
    const std::string& money)
{
    const double price = Price(entry);
    const std::string column = money == "coins" ? "ingame_coins" : "ingame_money";
    // One conditional change: two buys at once cannot both spend the same balance, since the
    // second one's condition is judged again on the row as the first left it.
    tx.Exec("UPDATE users SET " + column + " = " + column + " - $2 WHERE user_id = $1 AND " + column + " + 1e-9 >= $2",
        {user, price});
    if (tx.Changes() == 0)
        return tx.Exec("SELECT 1 FROM users WHERE user_id = $1", {user}).empty() ? Refuse(404, "no such user")
                                                                                 : Refuse(402, "balance too small");
    // A full set of lives never takes lives away from a player holding more.
    if (entry.value("type", std::string()) == "lives")
        tx.Exec("UPDATE users SET lives = CASE WHEN lives < total_lives THEN total_lives ELSE lives END WHERE user_id = $1",
            {user});
    return std::nullopt;
}

} // namespace gameserver
