// The player model's copies of the player's data on the device, in the server's own shape.
#include "Model/GameDates.h"

#include "Common/GameOptions/DeviceData.h"
#include "Common/Resources/ConstantsResources.h"
#include "Server/ServerEnvelope.h"
#include "ZestrelGame.h"

#include <pugixml.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>

using json = nlohmann::json;

namespace {

// Whole seconds of the device's own clock, rounded to the nearest, so 10.6 becomes 11.
double DeviceSeconds()
{
    return std::round(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
}

const auto& Elements = ServerEnvelope::Elements;
const auto& Props = ServerEnvelope::Record;

// Builds the nesting that onProductsAvailable unwraps: "properties", then the first element of a
// list, then its own "properties" with the amount and the currency. A change to either side needs
// the same change in the other.
json PriceEntry(const std::string& amount, const std::string& currency)
{
    return {{"properties", json::array({{{"properties", {{"amount", amount}, {"currency", currency}}}}})}};
}

// The model says "currency" where the server's answer says "crystals". This and MoneyToKind undo
// each other for the two known kinds, so a price survives being mirrored and read back; anything
// else turns into "coins".
std::string KindToMoney(const std::string& kind)
{
    return kind == "currency" ? "crystals" : "coins";
}

std::string MoneyToKind(const std::string& money)
{
    return money == "crystals" ? "currency" : "coins";
}

// The longest leading decimal number, written in its shortest form; "NaN" without one.
std::string PriceText(const json& value)
{
    // Numbers and texts take the same path: "10.00" and 10 both give "10", and "4.99 USD" gives
    // "4.99". A value of another type becomes an empty text and ends as "NaN".
    const std::string text = value.is_string() ? value.get<std::string>() : value.is_number() ? value.dump() : "";
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // strtod leaves the end pointer at the start when it could read no number.
    if (end == text.c_str())
        return "NaN";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

std::string Str(const json& object, const char* name)
{
    return ServerEnvelope::Text(object, name);
}

double Num(const json& object, const char* name)
{
    return ServerEnvelope::Number(object, name);
}

// A mirror holds the server's answer: its "properties" of the type the answer gives them.
DeviceData::Shape ShapeOf(const json& example)
{
    // Only the type is captured, so the check does not depend on the example staying alive. The
    // example itself must have "properties", or at() throws here.
    return [type = example.at("properties").type()](const json& record) {
        // The order matters: the key has to be known to exist before a const record is indexed
        // with it.
        return record.is_object() && record.contains("properties") && record["properties"].type() == type;
    };
}

const json USER_INFO_EXAMPLE = {{"properties", json::object()}};
// Must stay below the example it is built from, since constants of one source file are initialised
// in the order they are written.
const DeviceData::Shape USER_INFO_SHAPE = ShapeOf(USER_INFO_EXAMPLE);

} // namespace

std::string GameDates::MirrorName(const char* base) const
{
    // The player's id is part of the name, so players sharing a device have separate copies.
    // current_user_id must therefore be set before a mirror is read or written.
    return std::string(base) + current_user_id;
}

// Writes the user as held in memory, with single fields replaced by the overrides. These change
// the stored copy only: {"name": "lives", "value": 3} stores 3 lives and leaves user->life as it
// was.
void GameDates::setUserData(const json& overrides)
{
    if (!ZestrelGame::IsMobile() || !user)
        return;
    json record = {{"userId", user->user_id}, {"firstname", user->name}, {"ingameCoins", user->coins},
        {"ingameMoney", user->currency}, {"lives", user->life}, {"totalLives", user->total_lives},
        {"locale", user->locale.value_or("")}, {"timestamp", user->timestamp}, {"timeact", user->time_act},
        {"level", user->level}, {"unlockedLocations", user->unlocked_locations}, {"music", user->music},
        {"sound", user->sound}, {"audienceTag", user->audience_tag}};
    if (overrides.is_array())
        for (const json& entry : overrides) {
            const std::string name = Str(entry, "name");
            // An override can only replace a field listed above; an unknown name or an entry
            // without a value is ignored.
            if (record.contains(name) && entry.contains("value"))
                record[name] = entry["value"];
        }
    // A mirror damaged since it was read is kept aside before the new value replaces it.
    DeviceData::Read(MirrorName(DeviceData::USER_INFO_SHARED_OBJECT), USER_INFO_SHAPE);
    DeviceData::setObject(MirrorName(DeviceData::USER_INFO_SHARED_OBJECT), {{"properties", record}});
    debug_log.push_back(MirrorName(DeviceData::USER_INFO_SHARED_OBJECT));
    debug_log.push_back("lives written: " + record["lives"].dump());
}

void GameDates::setFriends()
{
    if (!ZestrelGame::IsMobile())
        return;
    std::vector<json> list;
    for (const Friend& f : friends)
        list.push_back({{"userId", f.user_id}, {"firstname", f.name}, {"actionTimer", f.gift_time}, {"level", f.level}});
    DeviceData::setObject(MirrorName(DeviceData::FRIENDS_SHARED_OBJECT), Elements(list));
}

void GameDates::setScores()
{
    // When no scores are held the stored ones are left alone rather than replaced by an empty
    // list.
    if (!ZestrelGame::IsMobile() || !user || !user->HasScores())
        return;
    std::vector<json> list;
    const auto& scores = user->scores();
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (scores[i].score != 0 && scores[i].earned != 0)
            list.push_back({{"score", scores[i].score}, {"earned", scores[i].earned}, {"stage", i + 1}});
    DeviceData::setObject(MirrorName(DeviceData::USER_SCORES_SHARED_OBJECT), Elements(list));
}

void GameDates::setHighScores()
{
    if (!ZestrelGame::IsMobile())
        return;
    std::vector<json> list;
    for (const LevelHighScores& level : high_scores) {
        // Each level carries its scores as a plain array of rows, without a "properties" wrapper
        // around the rows.
        json scores = json::array();
        for (const Score& s : level.scores)
            scores.push_back({{"position", s.position}, {"score", s.score}, {"userId", s.user_id}});
        list.push_back({{"level", level.level_number}, {"scores", scores}});
    }
    DeviceData::setObject(MirrorName(DeviceData::HIGH_SCORES_SHARED_OBJECT), Elements(list));
}

// Flattens the four product lists into one, told apart by "type", which onProductsAvailable sorts
// back into the four. Field names and types written here must match what is read there.
void GameDates::setProductsAvailable()
{
    if (!ZestrelGame::IsMobile())
        return;
    std::vector<json> list;
    for (const Package& p : packages) {
        // The part of the id before the first underscore tells what the package holds: "coins_100"
        // gives "coins". An id without an underscore is taken whole.
        const std::string part = p.prod_id.substr(0, p.prod_id.find('_'));
        json prices = PriceEntry(p.price, p.currency);
        // The server's discount too, in the answer's own shape: offline the shop still shows it.
        if (p.discount)
            prices["properties"][0]["properties"]["discounts"] = {
                {"properties", json::array({{{"properties", {{"percentage", *p.discount}}}}})}};
        // The amount goes into one of two fields and the other gets 0: "gold_50" with an amount of
        // 50 is written as coins 0 and crystals 50. The reader relies on that 0 to choose the
        // right field.
        list.push_back({{"description", p.description}, {"title", p.title}, {"productId", p.prod_id},
            {"type", "package"}, {"prices", prices},
            {"properties", {{"coins", part == "coins" ? p.amount : 0},
                               {"crystals", part == "currency" || part == "gold" ? p.amount : 0}}}});
    }
    // The price kind is turned back into the server's word here and for the next two lists;
    // packages keep the word they came with and need no change.
    for (const LifePackage& p : life_packages)
        list.push_back({{"description", p.description}, {"title", p.title}, {"productId", p.prod_id}, {"type", "lives"},
            {"prices", PriceEntry(p.price, KindToMoney(p.currency))}, {"properties", {{"lives", p.amount}}}});
    for (const Consumable& p : consumables)
        list.push_back({{"description", p.description}, {"title", p.title}, {"productId", p.prod_id},
            {"type", "consumable"}, {"prices", PriceEntry(p.price, KindToMoney(p.currency))},
            {"properties", json::object()}});
    // Boosters are stored as type "orb" and their quantity as "value", the names the reader looks
    // for.
    for (const Booster& p : boosters)
        list.push_back({{"description", p.description}, {"title", p.title}, {"productId", p.prod_id}, {"type", "orb"},
            {"prices", PriceEntry(p.price, KindToMoney(p.currency))},
            {"properties", {{"open_level", p.open_level}, {"value", p.quantity}}}});
    DeviceData::setObject(MirrorName(DeviceData::PRODUCTS_AVAILABLE_SHARED_OBJECT), Elements(list));
}

void GameDates::setConfig()
{
    if (!ZestrelGame::IsMobile())
        return;
    // The version sits under the player's audience tag, as versions, tag, startParams, feedAssets,
    // so the key in the middle differs with config.audience_tag.
    DeviceData::setObject(MirrorName(DeviceData::CONFIG_SHARED_OBJECT),
        {{"properties", {{"appUrl", config.app_url}, {"facebookAppNamespace", config.facebook_app_namespace},
                            {"cdnUrl", config.cdn_url}, {"versionPrefix", config.version_prefix},
                            {"versions", {{config.audience_tag, {{"startParams", {{"feedAssets", config.version}}}}}}}}}});
}

void GameDates::setUnlocks()
{
    if (!ZestrelGame::IsMobile())
        return;
    std::vector<json> list;
    for (const std::string& id : unlocks)
        list.push_back({{"fromUserId", id}});
    DeviceData::setObject(MirrorName(DeviceData::UNLOCKS_SHARED_OBJECT), Elements(list));
}

void GameDates::setProducts()
{
    if (!ZestrelGame::IsMobile())
        return;
    std::vector<json> list;
    for (const BoughtBooster& b : bought_boosters)
        list.push_back({{"productId", b.id}, {"properties", {{"value", b.quantity}}}});
    DeviceData::setObject(MirrorName(DeviceData::PRODUCTS_SHARED_OBJECT), Elements(list));
}

// ---- Readers ----

void GameDates::getGameDataFromSO()
{
    if (!ZestrelGame::IsMobile())
        return;
    // From here on the model counts as being without the server, whether or not a mirror is found.
    server_connection = false;
    const std::string name = MirrorName(DeviceData::USER_INFO_SHARED_OBJECT);
    json record = DeviceData::getObject(name, USER_INFO_SHAPE);
    debug_log.push_back(name);
    if (record.is_null()) {
        debug_log.push_back("user mirror absent");
        // A player without a usable mirror starts at level 0 with 5 lives, 5 of "ingameMoney", no
        // coins and one unlocked location. This is stored at once, so later writes and reads start
        // from a complete record.
        DeviceData::setObject(name, {{"properties", {{"userId", current_user_id}, {"firstname", "You"},
                                                        {"ingameCoins", 0}, {"ingameMoney", 5}, {"lives", 5},
                                                        {"totalLives", 5}, {"locale", "en"},
                                                        {"timestamp", DeviceSeconds()}, {"timeact", 0}, {"level", 0},
                                                        {"unlockedLocations", 1}, {"music", 1}, {"sound", 1},
                                                        {"audienceTag", AudienceOf(current_user_id)}, {"email", ""},
                                                        {"paidUser", "0"}, {"receivedLikeBonus", "0"}}}});
        // Read back rather than assumed, which shows whether the device really kept the record.
        record = DeviceData::getObject(name, USER_INFO_SHAPE);
    }
    // Storage that keeps nothing still lets the player in, with the defaults in memory only.
    if (!record.is_object())
        record = {{"properties", {{"userId", current_user_id}, {"firstname", "You"}, {"ingameMoney", 5}, {"lives", 5},
                                     {"totalLives", 5}, {"locale", "en"}, {"unlockedLocations", 1}, {"music", 1},
                                     {"sound", 1}, {"audienceTag", AudienceOf(current_user_id)}}}};
    // The stored time dates from when the mirror was written, so it is replaced by the device's
    // present time before the record is used.
    record["properties"]["timestamp"] = DeviceSeconds();
    debug_log.push_back("lives read: " + Props(record).value("lives", json(0)).dump());
    // The mirror goes through the same step as a server answer, which is why it has to keep the
    // server's shape.
    onGameDataLoaded(record);
}

namespace {

// The fallback serves twice: as the default to store and as the example whose "properties" type a
// stored record must match. The result is never null, because the fallback itself is returned when
// the device stores nothing.
json ReadOrDefault(const std::string& name, const json& fallback)
{
    const DeviceData::Shape shape = ShapeOf(fallback);
    json record = DeviceData::getObject(name, shape);
    if (record.is_null()) {
        DeviceData::setObject(name, fallback);
        record = DeviceData::getObject(name, shape);
    }
    return record.is_null() ? fallback : record;
}

const json EMPTY_LIST = {{"properties", json::array()}};

} // namespace

void GameDates::getFriendsFromSO()
{
    if (ZestrelGame::IsMobile())
        onFriends(ReadOrDefault(MirrorName(DeviceData::FRIENDS_SHARED_OBJECT), EMPTY_LIST));
}

void GameDates::getScoresFromSO()
{
    if (ZestrelGame::IsMobile())
        onScores(ReadOrDefault(MirrorName(DeviceData::USER_SCORES_SHARED_OBJECT), EMPTY_LIST));
}

void GameDates::getHighScoresFromSO()
{
    // The last argument makes this read count as a step of the load.
    if (ZestrelGame::IsMobile())
        onHighScores(ReadOrDefault(MirrorName(DeviceData::HIGH_SCORES_SHARED_OBJECT), EMPTY_LIST), true);
}

void GameDates::getConfigFromSO()
{
    // The default has the full nesting down to "feedAssets" with empty texts, under the single
    // audience tag "a".
    if (ZestrelGame::IsMobile())
        onConfig(ReadOrDefault(MirrorName(DeviceData::CONFIG_SHARED_OBJECT),
            {{"properties", {{"appUrl", ""}, {"facebookAppNamespace", ""}, {"cdnUrl", ""}, {"versionPrefix", ""},
                                {"versions", {{"a", {{"startParams", {{"feedAssets", ""}}}}}}}}}}));
}

void GameDates::getUnlocksFromSO()
{
    if (ZestrelGame::IsMobile())
        onUnlocks(ReadOrDefault(MirrorName(DeviceData::UNLOCKS_SHARED_OBJECT), EMPTY_LIST));
}

void GameDates::getProductsFromSO()
{
    if (ZestrelGame::IsMobile())
        onProducts(ReadOrDefault(MirrorName(DeviceData::PRODUCTS_SHARED_OBJECT), EMPTY_LIST));
}

void GameDates::getProductsAvailableFromSO()
{
    if (!ZestrelGame::IsMobile())
        return;
    // Unlike the other mirrors, no default is stored when this one is absent: the catalogue then
    // comes from the offline XML, and the mirror is tried first again next time.
    const json record = DeviceData::getObject(MirrorName(DeviceData::PRODUCTS_AVAILABLE_SHARED_OBJECT), ShapeOf(EMPTY_LIST));
    if (!record.is_null()) {
        onProductsAvailable(record);
        return;
    }
    ReadOfflineProducts();
    // ReadOfflineProducts does not count the step, and it may return early with nothing read, so
    // it is counted here. The branch above must not do so, as onProductsAvailable counts its own.
    CountStep();
}

// ---- Catalogue ----

void GameDates::onProductsAvailable(const json& answer)
{
    // The lists are emptied first, so a second answer replaces the catalogue instead of adding to
    // it.
    packages.clear();
    life_packages.clear();
    consumables.clear();
    boosters.clear();
    // An answer without a "properties" array is read as an empty list, so the step still
    // completes.
    const json& list = answer.is_object() && answer.contains("properties") && answer["properties"].is_array()
        ? answer["properties"]
        : EMPTY_LIST["properties"];
    for (const json& element : list) {
        const json& p = Props(element);
        const std::string type = Str(p, "type");
        // Only the first price is used. Without one this stays an empty object, and the price text
        // becomes "NaN".
        json price = json::object();
        if (p.contains("prices") && p["prices"].is_object() && p["prices"].contains("properties") &&
            p["prices"]["properties"].is_array() && !p["prices"]["properties"].empty())
            price = Props(p["prices"]["properties"][0]);
        const json inner = p.contains("properties") && p["properties"].is_object() ? p["properties"] : json::object();
        const std::string priceText = PriceText(price.value("amount", json()));
        const std::string money = Str(price, "currency");
        // An element whose type is none of the four handled below is skipped.
        if (type == "package") {
            // Coins win when their whole part is above 0, otherwise crystals are taken: coins 0
            // and crystals 50 give an amount of 50. The currency is kept in the server's wording,
            // unlike that of the other three lists.
            Package package{Str(p, "productId"), Str(p, "description"), Str(p, "title"), money, priceText,
                static_cast<long long>(Num(inner, "coins")) > 0 ? Num(inner, "coins") : Num(inner, "crystals"),
                std::nullopt};
            // Only the first discount is read. Without one the field stays unset, which
            // setProductsAvailable uses to leave discounts out of the mirror.
            if (price.contains("discounts") && price["discounts"].is_object() &&
                price["discounts"].contains("properties") && price["discounts"]["properties"].is_array() &&
                !price["discounts"]["properties"].empty())
                package.discount = PriceText(Props(price["discounts"]["properties"][0]).value("percentage", json()));
            packages.push_back(std::move(package));
        } else if (type == "lives")
            life_packages.push_back({Str(p, "productId"), Str(p, "description"), Str(p, "title"), MoneyToKind(money),
                priceText, Num(inner, "lives")});
        else if (type == "consumable")
            consumables.push_back(
                {Str(p, "productId"), Str(p, "description"), Str(p, "title"), priceText, MoneyToKind(money)});
        else if (type == "orb")
            boosters.push_back({Str(p, "productId"), Str(p, "description"), Str(p, "title"), priceText,
                MoneyToKind(money), Num(inner, "value"), Num(inner, "open_level")});
    }
    // Runs also when the answer was the mirror itself, so an offline load reads the catalogue and
    // writes it again. A field that reader and writer treat differently would be lost on that
    // pass.
    setProductsAvailable();
    CountStep();
}

// Fills the four lists from the XML catalogue. Prices and currencies are taken as written, without
// PriceText or MoneyToKind, so the XML has to use the model's own word "currency" rather than
// "crystals".
void GameDates::ReadOfflineProducts()
{
    packages.clear();
    life_packages.clear();
    consumables.clear();
    boosters.clear();
    const auto resources = ZestrelGame::ConstantsResourcesInstance();
    const auto document = resources ? resources->GetOfflineProductsXML() : nullptr;
    // Without the document the lists stay empty, having been cleared above.
    if (!document)
        return;
    // pugixml gives an empty node for a missing child, so an absent section simply yields no
    // products; a missing attribute reads as an empty text or 0.
    const pugi::xml_node root = document->child("products");
    const auto text = [](const pugi::xml_node& node, const char* name) { return std::string(node.attribute(name).value()); };
    for (const pugi::xml_node& node : root.child("packages").children()) {
        Package package{text(node, "prod_id"), text(node, "description"), text(node, "title"), text(node, "currency"),
            text(node, "price"), node.attribute("amount").as_double(), std::nullopt};
        // Tests that the attribute exists, so a package without it has no discount rather than an
        // empty one.
        if (node.attribute("discount"))
            package.discount = text(node, "discount");
        packages.push_back(std::move(package));
    }
    for (const pugi::xml_node& node : root.child("lives").children())
        life_packages.push_back({text(node, "prod_id"), text(node, "description"), text(node, "title"),
            text(node, "currency"), text(node, "price"), node.attribute("amount").as_double()});
    // Price comes before currency here and for boosters, but after it for packages and life
    // packages. Both are texts, so a swapped pair would still compile.
    for (const pugi::xml_node& node : root.child("consumables").children())
        consumables.push_back({text(node, "prod_id"), text(node, "description"), text(node, "title"),
            text(node, "price"), text(node, "currency")});
    for (const pugi::xml_node& node : root.child("boosters").children())
        boosters.push_back({text(node, "prod_id"), text(node, "description"), text(node, "title"), text(node, "price"),
            text(node, "currency"), node.attribute("quantity").as_double(), node.attribute("open_level").as_double()});
}
