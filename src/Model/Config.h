/*
 * Holds the strings read from a configuration answer, with an audience tag preset to "a".
 */
#pragma once

#include <string>

// The server's configuration record.
struct Config {
    std::string app_url;
    std::string facebook_app_namespace;
    std::string facebook_assets_url;
    std::string cdn_url;
    std::string audience_tag = "a";
    std::string version_prefix;
    std::string version;
};
