#pragma once

#include "Common/Constants/BuildSettings.h"

#include <string_view>

// Build constants. The developer aids are compile-time values that can only be on in a
// developer build: nothing read at run time (page parameters, stored records) reaches them.
struct CommonConstants {
    CommonConstants() = delete;

    static constexpr bool DEVELOPER_BUILD = ZESTREL_DEVELOPER_BUILD != 0;

    static constexpr bool PRODUCTION_BUILD = !DEVELOPER_BUILD;
    static constexpr std::string_view LOG_FILENAME = "ZestrelLog";
    static constexpr std::string_view IOS_HOCKEYAPP_ID = ZESTREL_IOS_HOCKEYAPP_ID;
    static constexpr std::string_view ANDROID_HOCKEYAPP_ID = ZESTREL_ANDROID_HOCKEYAPP_ID;
    static constexpr std::string_view KINDLE_HOCKEYAPP_ID = ZESTREL_KINDLE_HOCKEYAPP_ID;
    static constexpr std::string_view ROBOTO_FONT_NAME = "Roboto-Black";
    static constexpr double GLOBAL_TEXT_SCALE = 0.9;
    static constexpr int STAGE_LD_SIZE = 320;
    static constexpr int WEB_STAGE_WIDTH = 760;
    static constexpr int WEB_STAGE_HEIGHT = 650;
    static constexpr bool DEBUG = DEVELOPER_BUILD;
    static constexpr bool DEBUG_TEXT_FIELDS = DEVELOPER_BUILD && ZESTREL_DEBUG_TEXT_FIELDS != 0;
    static constexpr bool DEBUG_IMAGE_TEXTURES = DEVELOPER_BUILD && ZESTREL_DEBUG_IMAGE_TEXTURES != 0;
    static constexpr bool ARRANGE_AVATARS_ON_MAP = DEVELOPER_BUILD && ZESTREL_ARRANGE_AVATARS_ON_MAP != 0;
    static constexpr bool RULER_VISIBLE = DEVELOPER_BUILD && ZESTREL_RULER_VISIBLE != 0;
    static constexpr bool CONSOLE_VISIBLE = DEVELOPER_BUILD && ZESTREL_CONSOLE_VISIBLE != 0;
    static constexpr bool LOAD_OFFLINE_ONLY = DEVELOPER_BUILD && ZESTREL_LOAD_OFFLINE_ONLY != 0;
    static constexpr std::string_view MONEY_CURRENCY = "crystals";
    static constexpr std::string_view MONEY_COINS = "coins";
    static constexpr std::string_view INVITE_TYPE_REQUEST_INVITE = "request_invite";
    static constexpr std::string_view INVITE_TYPE_REQUEST_UNLOCK = "request_unlock";
    static constexpr std::string_view INVITE_TYPE_REQUEST_LIFE = "request_life";
    static constexpr std::string_view INVITE_TYPE_SEND_LIFE = "send_life";
    static constexpr std::string_view PLATFORM_TYPE_ANDROID = "android";
    static constexpr std::string_view PLATFORM_TYPE_AMAZON = "kindle";
    static constexpr std::string_view PLATFORM_TYPE_IOS = "ios";
    static constexpr std::string_view PLATFORM_TYPE_FLASH = "flash";
    static constexpr std::string_view ADX_IOS_URL_SCHEME = ZESTREL_ADX_IOS_URL_SCHEME;
    static constexpr std::string_view ADX_ANDROID_CLIENT_ID = ZESTREL_ADX_ANDROID_CLIENT_ID;
    static constexpr std::string_view ADX_APPLE_ID = ZESTREL_ADX_APPLE_ID;

    // Endpoints of the build (not shown in data; read by the start parameters).
    static constexpr std::string_view GAME_SERVER_HOST = ZESTREL_GAME_SERVER_HOST;
    static constexpr std::string_view ASSET_HOST = ZESTREL_ASSET_HOST;
    static constexpr std::string_view ALLOWED_HOSTS = ZESTREL_ALLOWED_HOSTS;
    static constexpr std::string_view REACHABILITY_PROBE_URL = ZESTREL_REACHABILITY_PROBE_URL;
    static constexpr std::string_view PLACEHOLDER_TOKEN = ZESTREL_PLACEHOLDER_TOKEN;
};
