#include "GamePlay/LevelPopups/LevelPopups.h"

#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/LevelData/LevelData.h"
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

std::string T(const std::string& key) { return UtilFunctions::GetTranslatedString(key); }

// One line naming what the level asks for besides its score.
std::string GoalsLine()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!level)
        return "";
    const auto goals = level->GoalsDataInstance();
    std::string line = UtilFunctions::GetTranslatedString(
        "LevelGoalsNotice/score", {std::to_string(goals->GetGainScoreGoal()->ToCollect())});
    if (const auto resources = goals->GetCollectResourceGoals()) {
        int count = 0;
        for (int i = 0; i < resources->GoalsCount(); ++i)
            count += resources->GetItemCollectGoalRef(i)->ToCollect();
        line += "\n" + UtilFunctions::GetTranslatedString("LevelGoalsNotice/resources", {std::to_string(count)});
    } else if (const auto patterns = goals->GetCollectPatternsGoals()) {
        line += "\n" + UtilFunctions::GetTranslatedString("LevelGoalsNotice/patterns", {std::to_string(patterns->PatternsCount())});
    } else if (const auto gingers = goals->GetCollectGingersGoals()) {
        line += "\n" + UtilFunctions::GetTranslatedString("LevelGoalsNotice/gingers", {std::to_string(gingers->ToCollect())});
    } else if (const auto fires = goals->GetExtinguishFiresGoal()) {
        line += "\n" + UtilFunctions::GetTranslatedString("LevelGoalsNotice/fires", {std::to_string(fires->ToExtinguish())});
    }
    return line;
}

void Show(std::string title, std::string text, std::vector<LevelNotice::Button> buttons, double autoHide, double tapAfter,
          std::function<void()> onHidden = nullptr)
{
    auto notice = std::make_shared<LevelNotice>(std::move(title), std::move(text), std::move(buttons));
    notice->Show(autoHide, tapAfter, std::move(onHidden));
}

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
    // Buying moves needs the shop; until it exists the question offers close and retry.
    (void)ifBoughtMoves;
    Show(T("OutOfMovesNotice/title"), GoalsLine(),
         {{T("OutOfMovesNotice/closeButton"), ThenNoMoreMoves(std::move(ifClosePressed), EventConstants::NO_MOVES_ACTION_NOT), 0xE8443A},
          {T("OutOfMovesNotice/retryButton"), ThenNoMoreMoves(std::move(ifRetryPressed), EventConstants::NO_MOVES_ACTION_RETRY), 0x4DBF2A}},
         0, -1);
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
