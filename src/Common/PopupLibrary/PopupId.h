#pragma once

// Popup ids.
struct PopupId {
    PopupId() = delete;
    static constexpr int LEVEL_ENTER_POPUP = 1;
    static constexpr int LEVEL_FAILED_POPUP = 5;
    static constexpr int LEVEL_TAKEN_POPUP = 6;
    static constexpr int BUY_LIFE_POPUP = 7;
    static constexpr int INVITE_POPUP = 12;
    static constexpr int QUIT_GAME_CONFIRMATION_POPUP = 17;
    static constexpr int NO_CONNECTION_POPUP = 18;
    static constexpr int FACEBOOK_STATUS_POPUP = 20;
    static constexpr int GOLD_BONUS_POPUP = 29;
    static constexpr int FORCE_UPDATE_POPUP = 30;
};
