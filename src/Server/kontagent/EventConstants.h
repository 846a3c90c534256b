/*
 * Holds the fixed texts that analytics events are built from, and the session modes
 * KontagentMobile chooses between. They are plain C strings: == between two of them compares
 * addresses, not text, and joining them with + needs a std::string on one side.
 */
#pragma once

// Names and field values of the analytics events.
struct EventConstants {
    EventConstants() = delete;

    static constexpr const char* EVT_NAME_LOGIN = "Login";
    static constexpr const char* EVT_NAME_FB_CONNECT = "FBConnect";
    static constexpr const char* EVT_NAME_LEVEL_START = "LevelStart";
    static constexpr const char* EVT_NAME_LEVEL_COMPLETED = "LevelCompleted";
    static constexpr const char* EVT_NAME_LEVEL_END = "LevelEnd";
    static constexpr const char* EVT_NAME_LEVEL_UP = "LevelUp";
    static constexpr const char* EVT_NAME_BOOSTER_USED = "BoosterUsed";
    // Defined; no event of this name is sent.
    static constexpr const char* EVT_NAME_BUY_GOLD = "BuyGold";
    static constexpr const char* EVT_NAME_NO_MORE_MOVES = "NoMoreMoves";
    static constexpr const char* EVT_NAME_TUTORIAL = "Tutorial";
    static constexpr const char* EVT_NAME_FLASH_LOAD_START = "FlashLoadStart";
    static constexpr const char* EVT_NAME_FLASH_LOAD_END = "FlashLoadEnd";
    static constexpr const char* EVT_NAME_MAP_ENTER = "MapEnter";
    static constexpr const char* EVT_NAME_LEVEL_CLICKED = "LevelClicked";
    static constexpr const char* EVT_NAME_LIFE_SENT = "LifeSent";
    static constexpr const char* EVT_NAME_CHAPTER_UNLOCK = "ChapterUnlock";
    static constexpr const char* EVT_NAME_BAR_SPENDING = "BarSpending";
    // The purchase names follow no common pattern ("amazonPurchase" but "AndPurchase"), so take
    // the constant instead of building the name from a platform.
    static constexpr const char* EVT_NAME_AMAZON_PURCHASE = "amazonPurchase";
    static constexpr const char* EVT_NAME_ANDROID_PURCHASE = "AndPurchase";
    static constexpr const char* EVT_NAME_IOS_PURCHASE = "iosPurchase";
    static constexpr const char* EVT_NAME_FACEBOOK_PURCHASE = "fbPurchase";

    // This shares the text "map" with BUY_GOLD_SOURCE_MAP, but the two are separate constants, so
    // either can change without the other.
    static constexpr const char* LVL_START_SOURCE_MAP = "map";
    static constexpr const char* LVL_START_SOURCE_RETRY = "retry";
    // Results and reasons are numbers kept as text, because customEvent takes its fields as
    // strings.
    static constexpr const char* LVL_END_RESULT_FAILED = "0";
    static constexpr const char* LVL_END_RESULT_EXIT = "-1";
    static constexpr const char* LVL_FAIL_REASON_NO_GOALS = "1";
    static constexpr const char* LVL_FAIL_REASON_NO_STARS = "2";
    // The reasons add up like flags: 1 for goals and 2 for stars make 3 for both.
    static constexpr const char* LVL_FAIL_REASON_BOTH = "3";
    static constexpr const char* BUY_GOLD_SOURCE_MAP = "map";
    static constexpr const char* BUY_GOLD_SOURCE_INGAME = "ingame";
    // Case matters in these texts: the actions begin with a capital, while the sources above are
    // lower case.
    static constexpr const char* NO_MOVES_ACTION_PLAY = "Play";
    static constexpr const char* NO_MOVES_ACTION_NOT = "Not";
    static constexpr const char* NO_MOVES_ACTION_RETRY = "Retry";
    static constexpr const char* UNLOCK_CHAPTER_ACTION_ASK = "Ask";
    static constexpr const char* UNLOCK_CHAPTER_ACTION_BUY = "Buy";
    static constexpr const char* ACCESS_TYPE_FIRST_TIME = "FirstTime";
    static constexpr const char* ACCESS_TYPE_RETURNING = "Returning";
};

// Session modes of the analytics extension.
struct KontagentConstants {
    KontagentConstants() = delete;
    // KontagentMobile passes one of these to createSession, according to its test flag.
    static constexpr const char* SDK_MODE_TEST = "test";
    static constexpr const char* SDK_MODE_PRODUCTION = "production";
};
