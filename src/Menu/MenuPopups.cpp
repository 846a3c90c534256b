/*
 * Tells whether popups are showing or waiting, and queues new ones; without a popups manager both
 * do nothing.
 */
#include "Menu/MenuPopups.h"

#include "Common/PopupLibrary/PopupsManager.h"
#include "ZestrelGame.h"

bool MenuPopups::HavePopupsInProgress()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return false;
    if (popups->CurrentlyVisiblePopupsCount() > 0)
        return true;
    // Ids run from 0 up to and including LAST_ID; a popup queued under a higher id is not noticed.
    for (int id = 0; id <= LAST_ID; ++id)
        if (popups->IsQueued(id))
            return true;
    return false;
}

void MenuPopups::Queue(int id, PopupArgs args, int priority)
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    popups->AddToQueue(id, priority, std::move(args));
    popups->ShowAllQueue();
}
