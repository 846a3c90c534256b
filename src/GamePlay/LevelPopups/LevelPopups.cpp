/*
 * Turns each request of the level screen into a popup id and a set of named arguments, and hands
 * them to the popups manager's queue. Callbacks travel inside the arguments, so the player's
 * choice comes back through them and not through a return value.
 */
#include "GamePlay/LevelPopups/LevelPopups.h"

#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelPopups/LevelNotice.h"
#include "ZestrelGame.h"

namespace {

// Queued behind whatever popup shows, with the lowest priority number.
void Queue(int id, PopupArgs args)
{
    // Without a manager the request is dropped and its callbacks are not called.
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    // The entry has to be in the queue before the queue is told to show.
    popups->AddToQueue(id, 0, std::move(args));
    popups->ShowAllQueue();
}

}  // namespace

void LevelPopups::ShowGoalsMessage(std::function<void()> onComplete)
{
    Queue(PopupId::GOALS_MESSAGE_NOTIFICATION, PopupArgs::Record().SetFunction("onComplete", std::move(onComplete)));
}

// The result goes in as a plain value and the completion as a function; the key names are the
// contract with the popup.
void LevelPopups::ShowLevelEndNotification(bool isSuccess, std::function<void()> onComplete)
{
    Queue(PopupId::LEVEL_END_NOTIFICATION_POPUP,
        PopupArgs{{"isSuccess", isSuccess}}.SetFunction("onComplete", std::move(onComplete)));
}

// Each of the three outcomes has its own function.
void LevelPopups::ShowOutOfMoves(std::function<void()> ifBoughtMoves, std::function<void()> ifClosePressed,
                                 std::function<void()> ifRetryPressed)
{
    // The notice itself reports the choice to analytics once it has hidden.
    Queue(PopupId::OUT_OF_MOVES_POPUP, PopupArgs::Record()
        .SetFunction("ifBoughtMoves", std::move(ifBoughtMoves))
        .SetFunction("ifClosePressed", std::move(ifClosePressed))
        .SetFunction("ifRetryPressed", std::move(ifRetryPressed)));
}

void LevelPopups::ShowReshuffleImpossible(std::function<void()> onComplete)
{
    Queue(PopupId::RESHUFFLE_IMPOSSIBLE_POPUP, PopupArgs::Record().SetFunction("onComplete", std::move(onComplete)));
}

void LevelPopups::ShowQuitLevelConfirmation(std::function<void()> onYesPressed, std::function<void()> onNoPressed)
{
    Queue(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP, PopupArgs::Record()
        .SetFunction("onYesPressed", std::move(onYesPressed))
        .SetFunction("onNoPressed", std::move(onNoPressed)));
}

// Passes only the level number and no callback, so the caller is not told how the popup ends.
void LevelPopups::QueueLevelEnter(int levelNumber)
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    popups->AddToQueue(PopupId::LEVEL_ENTER_POPUP, 0, PopupArgs{{"level_number", levelNumber}});
    popups->ShowAllQueue();
}
