/*
 * Builds the shop's product list as one JSON array on first use and looks products up in it by id.
 * Price and Entry shape the nested records, Build fills them from literal tables, and
 * ProductCatalogue keeps the single result that FindProduct searches. Gold packs are priced in USD
 * and everything else in crystals.
 */
#include "Catalogue.h"

namespace gameserver {
namespace {

nlohmann::json Price(double amount, const char* currency, int discount = 0)
{
    nlohmann::json price = {{"amount", amount}, {"currency", currency}};
    if (discount > 0)
        price["discounts"] = {{"properties", nlohmann::json::array({{{"properties", {{"percentage", discount}}}}})}};
    return {{"properties", nlohmann::json::array({{{"properties", price}}})}};
}

nlohmann::json Entry(const char* type, const char* id, const char* title, const char* description, nlohmann::json prices,
    nlohmann::json properties)
{
    return {{"properties", {{"type", type}, {"productId", id}, {"title", title}, {"description", description},
                               {"prices", std::move(prices)}, {"properties", std::move(properties)}}}};
}

// Ids have to stay unique across all the tables here: of two equal ids FindProduct would find only
// the first.
nlohmann::json Build()
{
    nlohmann::json list = nlohmann::json::array();
    const struct {
        const char* id;
        const char* title;
        const char* description;
        double price;
        int gold;
        int discount;
    } packages[] = {{"gold_pack_10", "10 Gold", "Buy 10 Gold", 0.99, 10, 0},
        {"gold_pack_55", "55 Gold", "Buy 55 Gold", 4.99, 55, 10},
        {"gold_pack_115", "115 Gold", "Buy 115 Gold", 9.99, 115, 15},
        {"gold_pack_240", "240 Gold", "Buy 240 Gold", 19.99, 240, 20},
        {"gold_pack_650", "650 Gold", "Buy 650 Gold", 49.99, 650, 30}};
    // The gold column goes out under the key crystals, the currency the other products are priced
    // in.
    for (const auto& p : packages)
        list.push_back(Entry("package", p.id, p.title, p.description, Price(p.price, "USD", p.discount),
            {{"coins", 0}, {"crystals", p.gold}}));
    list.push_back(Entry("lives", "full_set_of_lives", "Full Set of Lives", "Buy a full set of lives",
        Price(45, "crystals"), {{"lives", 8}}));
    list.push_back(Entry("consumable", "buy_moves", "Buy moves", "Buy additional moves", Price(10, "crystals"),
        nlohmann::json::object()));
    const struct {
        const char* id;
        double price;
    } unlocks[] = {{"unlock_chapter_x1", 5}, {"unlock_chapter_x2", 10}, {"unlock_chapter_x3", 15}};
    for (const auto& u : unlocks)
        list.push_back(Entry("consumable", u.id, "Unlock Chapter", "Unlock Chapter", Price(u.price, "crystals"),
            nlohmann::json::object()));
    const struct {
        const char* id;
        const char* title;
        const char* description;
        double price;
        int openLevel;
        int value;
    } boosters[] = {{"additional_moves_5", "Additional 5 moves", "Start the level with 5 extra moves", 10, 7, 1},
        {"butterflyNet", "Butterfly Net", "Catch any one piece on the board", 10, 16, 3},
        {"rake", "Rake", "Clear every berry of one colour", 30, 31, 3},
        {"seeds", "Seeds", "Raise every berry's multiplier", 25, 46, 3},
        {"animalSpray", "Animal Spray", "Spray a fox or a mole off the board", 45, 61, 3}};
    for (const auto& b : boosters)
        list.push_back(Entry("orb", b.id, b.title, b.description, Price(b.price, "crystals"),
            {{"open_level", b.openLevel}, {"value", b.value}}));
    return list;
}

} // namespace

const nlohmann::json& ProductCatalogue()
{
    // A function-local static is built once, even when several threads make the first call, and
    // lives until the program ends, so references and pointers into it stay valid.
    static const nlohmann::json catalogue = Build();
    return catalogue;
}

const nlohmann::json* FindProduct(const std::string& productId)
{
    for (const auto& entry : ProductCatalogue())
        if (entry["properties"]["productId"] == productId)
            return &entry["properties"];
    return nullptr;
}

} // namespace gameserver
