#pragma once

#include <array>
#include <string_view>

// Menu and map constants shared by the map, the player model and the level popups.
struct MenuConstants {
    MenuConstants() = delete;
    static constexpr int LEVEL_CLOSED_STATE = 1;
    static constexpr int LEVEL_PASSED_STATE = 2;
    static constexpr int LEVEL_CURRENT_STATE = 3;
    static constexpr int LEVELS_ON_WORLD = 12 * 15;
    static constexpr int LVL_SHOW_RANKING_AFTER = 6;
    // 180 days in seconds: the product of its factors as the rating prompt has always used it.
    static constexpr long long RANK_LATER_DELAY = 60LL * 60 * 60 * 24 * 3;
    static constexpr int RANK_GOLD = 10;
    static constexpr int LEVELS_PER_LOCATION = 15;
    static constexpr int AVATAR_SIZE = 16;
    static constexpr std::string_view ADX_FIRST_LEVEL_START = "FirstLevelStart";
    static constexpr std::string_view ADX_FIFTH_LEVEL_START = "FifthLevelStart";
    static constexpr std::string_view ADX_FIRST_CHAPTER_UNLOCKED = "FirstChapterUnlocked";
    static constexpr std::string_view ADX_FIRST_PURCHASE = "FirstPurchase";
    static constexpr std::string_view PROMO_TYPE_FORCE_UPDATE = "force update";
    static constexpr std::array<int, 1> AVAILABLE_SUB_LOCATIONS = {1};
    static constexpr int SUB_LOCATION_CHRISTMAS_ADVENTURE = 1;
};
