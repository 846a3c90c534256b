#pragma once

#include "Common/PopupLibrary/PopupArgs.h"

// The popup ids and queue questions the menu needs that the popup manager does not name yet.
struct MenuPopups {
    MenuPopups() = delete;
    static constexpr int BUY_CURRENCY_POPUP = 8;
    static constexpr int FRIEND_BEATEN_POPUP = 9;
    static constexpr int FRIEND_PASSED_POPUP = 10;
    static constexpr int INBOX_POPUP = 11;
    static constexpr int SETTINGS_POPUP = 19;
    static constexpr int RANKING_POPUP = 22;
    static constexpr int BLOCKING_POPUP = 25;
    static constexpr int LAST_ID = 33;

    // A popup is visible or waits in the queue.
    static bool HavePopupsInProgress();
    // AddToQueue at priority 0 and ShowAllQueue.
    static void Queue(int id, PopupArgs args = nullptr, int priority = 0);
};
