#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace gameserver {

// The products on sale, in the products answer's own shape.
const nlohmann::json& ProductCatalogue();
// The catalogue entry's properties of that product id, or null.
const nlohmann::json* FindProduct(const std::string& productId);

} // namespace gameserver
