#pragma once

#include <string>

// One entry of the game server's list of asset updates.
struct AssetUpdateEntry {
    std::string app_version; // compared as text with the running version
    std::string id;          // a different id is a different update
    std::string name;
    std::string package_key;
    std::string package_type;
    std::string url;         // the update archive; only https is fetched
    // Hex SHA-256 (64 digits) or MD5 (32 digits) of the archive, when the list carries one.
    std::string digest;
};
