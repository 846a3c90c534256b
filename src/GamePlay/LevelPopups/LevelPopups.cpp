#include "GamePlay/LevelPopups/LevelPopups.h"

#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelPopups/LevelNotice.h"
#include "Model/GameDates.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "Server/kontagent/EventConstants.h"
#include "ZestrelGame.h"

namespace {

// Queued behind whatever popup shows, with the lowest priority number.
void Queue(int id, PopupArgs args)
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    popups->AddToQueue(id, 0, std::move(args));
    popups->ShowAllQueue();
}

// The chosen action of the out-of-moves notice, then its analytics event.
std::function<void()> ThenNoMoreMoves(std::function<void()> action, const char* choice)
{
    return [action = std::move(action), choice] {
        if (action)
            action();
        const auto parameters = ZestrelGame::GamePlayParametersInstance();
        const auto& model = GameDates::getInstance();
        if (const auto analytics = ZestrelGame::KontagentInstance(); analytics && model->user)
            analytics->customEvent(EventConstants::EVT_NAME_NO_MORE_MOVES, choice, "",
                std::to_string(parameters ? parameters->CurrentLevelNum() : 0),
                std::to_string(static_cast<long long>(model->user->level + 1)), "", {{"isPayer", model->user->is_payer}});
    };
}

}  // namespace

void LevelPopups::ShowGoalsMessage(std::function<void()> onComplete)
{
    Queue(PopupId::GOALS_MESSAGE_NOTIFICATION, PopupArgs::Record().SetFunction("onComplete", std::move(onComplete)));
}

void LevelPopups::ShowLevelEndNotification(bool isSuccess, std::function<void()> onComplete)
{
    Queue(PopupId::LEVEL_END_NOTIFICATION_POPUP,
        PopupArgs{{"isSuccess", isSuccess}}.SetFunction("onComplete", std::move(onComplete)));
}

void LevelPopups::ShowOutOfMoves(std::function<void()> ifBoughtMoves, std::function<void()> ifClosePressed,
                                 std::function<void()> ifRetryPressed)
{
    Queue(PopupId::OUT_OF_MOVES_POPUP, PopupArgs::Record()
        .SetFunction("ifBoughtMoves", ThenNoMoreMoves(std::move(ifBoughtMoves), EventConstants::NO_MOVES_ACTION_PLAY))
        .SetFunction("ifClosePressed", ThenNoMoreMoves(std::move(ifClosePressed), EventConstants::NO_MOVES_ACTION_NOT))
        .SetFunction("ifRetryPressed", ThenNoMoreMoves(std::move(ifRetryPressed), EventConstants::NO_MOVES_ACTION_RETRY)));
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

void LevelPopups::QueueLevelEnter(int levelNumber)
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    popups->AddToQueue(PopupId::LEVEL_ENTER_POPUP, 0, PopupArgs{{"level_number", levelNumber}});
    popups->ShowAllQueue();
}
