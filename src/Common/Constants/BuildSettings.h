#pragma once

// Settings of the build. Each may be given on the compiler's command line
// (-DZESTREL_ANDROID_HOCKEYAPP_ID=\"...\"); ids and keys of outside services have no value
// in the sources, so a build without them reports nothing to those services.

#ifndef ZESTREL_DEVELOPER_BUILD
#define ZESTREL_DEVELOPER_BUILD 0
#endif

// Game server and asset host that the build talks to.
#ifndef ZESTREL_GAME_SERVER_HOST
#define ZESTREL_GAME_SERVER_HOST "api.zestrel.example"
#endif
#ifndef ZESTREL_ASSET_HOST
#define ZESTREL_ASSET_HOST "cdn.zestrel.example"
#endif
// Hosts that the hosting page may name as game server or asset host, separated by commas.
#ifndef ZESTREL_ALLOWED_HOSTS
#define ZESTREL_ALLOWED_HOSTS ZESTREL_GAME_SERVER_HOST "," ZESTREL_ASSET_HOST
#endif
// Page fetched only to learn whether the device is online.
#ifndef ZESTREL_REACHABILITY_PROBE_URL
#define ZESTREL_REACHABILITY_PROBE_URL "https://" ZESTREL_GAME_SERVER_HOST "/"
#endif
// Token handed to the social bridge and the game server before a real one exists.
#ifndef ZESTREL_PLACEHOLDER_TOKEN
#define ZESTREL_PLACEHOLDER_TOKEN "placeholder"
#endif

#ifndef ZESTREL_IOS_HOCKEYAPP_ID
#define ZESTREL_IOS_HOCKEYAPP_ID ""
#endif
#ifndef ZESTREL_ANDROID_HOCKEYAPP_ID
#define ZESTREL_ANDROID_HOCKEYAPP_ID ""
#endif
#ifndef ZESTREL_KINDLE_HOCKEYAPP_ID
#define ZESTREL_KINDLE_HOCKEYAPP_ID ""
#endif
#ifndef ZESTREL_ADX_IOS_URL_SCHEME
#define ZESTREL_ADX_IOS_URL_SCHEME ""
#endif
#ifndef ZESTREL_ADX_ANDROID_CLIENT_ID
#define ZESTREL_ADX_ANDROID_CLIENT_ID ""
#endif
#ifndef ZESTREL_ADX_APPLE_ID
#define ZESTREL_ADX_APPLE_ID ""
#endif

// Keys of the analytics service, one per platform and mode.
#ifndef ZESTREL_ANDROID_API_KEY
#define ZESTREL_ANDROID_API_KEY ""
#endif
#ifndef ZESTREL_IOS_API_KEY
#define ZESTREL_IOS_API_KEY ""
#endif
#ifndef ZESTREL_AMAZON_API_KEY
#define ZESTREL_AMAZON_API_KEY ""
#endif
#ifndef ZESTREL_TEST_ANDROID_API_KEY
#define ZESTREL_TEST_ANDROID_API_KEY ""
#endif
#ifndef ZESTREL_TEST_IOS_API_KEY
#define ZESTREL_TEST_IOS_API_KEY ""
#endif
// Keys of the session analytics client (20 capital letters and digits each); the
// development ones are kept beside them, unused.
#ifndef ZESTREL_FLURRY_IOS_KEY
#define ZESTREL_FLURRY_IOS_KEY ""
#endif
#ifndef ZESTREL_FLURRY_KINDLE_KEY
#define ZESTREL_FLURRY_KINDLE_KEY ""
#endif
#ifndef ZESTREL_FLURRY_ANDROID_KEY
#define ZESTREL_FLURRY_ANDROID_KEY ""
#endif
#ifndef ZESTREL_FLURRY_DEV_IOS_KEY
#define ZESTREL_FLURRY_DEV_IOS_KEY ""
#endif
#ifndef ZESTREL_FLURRY_DEV_KINDLE_KEY
#define ZESTREL_FLURRY_DEV_KINDLE_KEY ""
#endif
#ifndef ZESTREL_FLURRY_DEV_ANDROID_KEY
#define ZESTREL_FLURRY_DEV_ANDROID_KEY ""
#endif
// The crash-report service's host.
#ifndef ZESTREL_CRASH_SERVICE_HOST
#define ZESTREL_CRASH_SERVICE_HOST "crashes.zestrel.example"
#endif

// Developer aids; they take effect only in a developer build (CommonConstants).
#ifndef ZESTREL_RULER_VISIBLE
#define ZESTREL_RULER_VISIBLE 0
#endif
#ifndef ZESTREL_CONSOLE_VISIBLE
#define ZESTREL_CONSOLE_VISIBLE 0
#endif
#ifndef ZESTREL_LOAD_OFFLINE_ONLY
#define ZESTREL_LOAD_OFFLINE_ONLY 0
#endif
#ifndef ZESTREL_ARRANGE_AVATARS_ON_MAP
#define ZESTREL_ARRANGE_AVATARS_ON_MAP 0
#endif
#ifndef ZESTREL_DEBUG_TEXT_FIELDS
#define ZESTREL_DEBUG_TEXT_FIELDS 0
#endif
#ifndef ZESTREL_DEBUG_IMAGE_TEXTURES
#define ZESTREL_DEBUG_IMAGE_TEXTURES 0
#endif

// The canvas page of the social app, and the salt of the friend-behind links.
#ifndef ZESTREL_SOCIAL_CANVAS_URL
#define ZESTREL_SOCIAL_CANVAS_URL "https://apps.social.example/"
#endif
#ifndef ZESTREL_FEED_LINK_SALT
#define ZESTREL_FEED_LINK_SALT ""
#endif

// The social app's ids at the social network (production, staging).
#ifndef ZESTREL_SOCIAL_APP_ID_PROD
#define ZESTREL_SOCIAL_APP_ID_PROD "100000000000001"
#endif
#ifndef ZESTREL_SOCIAL_APP_ID_STAG
#define ZESTREL_SOCIAL_APP_ID_STAG "100000000000002"
#endif
