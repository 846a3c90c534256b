#pragma once

#include "GameApi.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace gameserver {

// Store receipts: {transactionId, productId, time, store, owner, signature}, signed by the
// store sandbox with HMAC-SHA256 under a key both sides read from a file.
std::string ReceiptSignature(const std::string& key, const nlohmann::json& receipt);
bool ReceiptVerifies(const std::string& key, const nlohmann::json& receipt);
// The key in a key file: its first line, surrounding blanks removed; an error when empty.
std::string ReadReceiptKey(const std::string& path);

// Credits a real-money package for the receipt in the request, once per transaction id.
ApiAnswer CreditStorePackage(SqlTransaction& tx, const std::string& user, const std::string& productId,
    const nlohmann::json& data, const nlohmann::json& entry, const std::string& key);
// Charges an item's price to the balance its money names and hands over what the server
// keeps of it; a refusal when the balance is short.
std::optional<ApiAnswer> ChargeStoreItem(SqlTransaction& tx, const std::string& user, const nlohmann::json& entry,
    const std::string& money);
// The receipts' table.
const char* StoreReceiptsSchema();

} // namespace gameserver
