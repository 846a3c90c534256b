/*
 * Gives the popups plain integer ids, used both to construct a popup and to ask the manager to
 * hide it.
 */
#pragma once

// Popup ids, numbered in declaration order from 1.
struct PopupId {
    // The struct only groups constants, so no object of it can be made.
    PopupId() = delete;
    // A bound, not a popup of its own: it shares the value 1 with the first real id.
    static constexpr int FIRST_POPUP = 1;
    static constexpr int LEVEL_ENTER_POPUP = 1;
    static constexpr int QUIT_LEVEL_CONFIRMATION_POPUP = 2;
    static constexpr int OUT_OF_MOVES_POPUP = 3;
    static constexpr int LEVEL_END_NOTIFICATION_POPUP = 4;
    static constexpr int LEVEL_FAILED_POPUP = 5;
    static constexpr int LEVEL_TAKEN_POPUP = 6;
    static constexpr int BUY_LIFE_POPUP = 7;
    static constexpr int BUY_CURRENCY_POPUP = 8;
    static constexpr int FRIEND_BEATEN_POPUP = 9;
    static constexpr int FRIEND_PASSED_POPUP = 10;
    static constexpr int INBOX_POPUP = 11;
    static constexpr int INVITE_POPUP = 12;
    static constexpr int UNLOCK_CHAPTER_POPUP = 13;
    // Inserting an id among these means renumbering the ones after it to keep the sequence
    // unbroken.
    static constexpr int GOALS_MESSAGE_NOTIFICATION = 14;
    static constexpr int BUY_BOOSTER_POPUP = 15;
    static constexpr int PURCHASE_FAILED_POPUP = 16;
    static constexpr int QUIT_GAME_CONFIRMATION_POPUP = 17;
    static constexpr int NO_CONNECTION_POPUP = 18;
    static constexpr int SETTINGS_POPUP = 19;
    static constexpr int FACEBOOK_STATUS_POPUP = 20;
    static constexpr int WORLD_NAVIGATION_POPUP = 21;
    static constexpr int RANKING_POPUP = 22;
    static constexpr int RESHUFFLE_IMPOSSIBLE_POPUP = 23;
    static constexpr int CHAPTER_UNLOCKED = 24;
    static constexpr int BLOCKING_POPUP = 25;
    static constexpr int REFRESH_POPUP = 26;
    static constexpr int DEBUG_LOG_POPUP = 27;
    static constexpr int PET_POPUP = 28;
    static constexpr int GOLD_BONUS_POPUP = 29;
    static constexpr int FORCE_UPDATE_POPUP = 30;
    static constexpr int WINTER_ADVENTURE_WELCOME = 31;
    static constexpr int WINTER_ADVENTURE_OFFER = 32;
    static constexpr int WINTER_ADVENTURE_CONGRATS = 33;
    // The upper bound is inclusive and equals the last real id, so the range 1 to 33 covers 33
    // popups. An id added at the end has to raise this value too, or it falls outside the range.
    static constexpr int LAST_POPUP = 33;
};
