#pragma once

#include <string_view>

// The hosting page's one-time tracking events: the id the page receives and the cookie
// that marks the event as sent.
struct HubvaleConstants {
    HubvaleConstants() = delete;
    static constexpr std::string_view FLASH_LOAD_START_ID = "0";
    static constexpr std::string_view FLASH_LOAD_START_SO = "Hubvale.flash_load_start";
    static constexpr std::string_view FLASH_LOAD_END_ID = "1";
    static constexpr std::string_view FLASH_LOAD_END_SO = "Hubvale.flash_load_end";
    static constexpr std::string_view FIRST_LEVEL_START_ID = "2";
    static constexpr std::string_view FIRST_LEVEL_START_SO = "Hubvale.first_level_start";
    static constexpr std::string_view FIRST_LEVEL_END_ID = "3";
    static constexpr std::string_view FIRST_LEVEL_END_SO = "Hubvale.first_level_end";
    static constexpr std::string_view SECOND_LEVEL_START_ID = "4";
    static constexpr std::string_view SECOND_LEVEL_START_SO = "Hubvale.second_level_start";
    static constexpr std::string_view SECOND_LEVEL_END_ID = "5";
    static constexpr std::string_view SECOND_LEVEL_END_SO = "Hubvale.second_level_end";
    static constexpr std::string_view FIRST_CHAPTER_UNLOCKED_ID = "6";
    static constexpr std::string_view FIRST_CHAPTER_UNLOCKED_SO = "Hubvale.first_chapter_unlocked";
    static constexpr std::string_view BUY_GOLD_ID = "7";
    static constexpr std::string_view BUY_GOLD_SO = "Hubvale.buy_gold";
};
