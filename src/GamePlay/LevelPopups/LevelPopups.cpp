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

}  // namespace

void LevelPopups::ShowGoalsMessage(std::function<void()> onComplete)
{
    // Hides on a tap from 0.3 s after showing, by itself 2 s after that.
    Show(T("LevelGoalsNotice/title"), GoalsLine(), {}, 2.3, 0.3, std::move(onComplete));
}

void LevelPopups::ShowLevelEndNotification(bool isSuccess, std::function<void()> onComplete)
{
    Show(T(isSuccess ? "LevelEndNotificationPopup/levelCleared" : "LevelEndNotificationPopup/levelFailed"), "", {}, 1.0,
         -1, std::move(onComplete));
}

void LevelPopups::ShowOutOfMoves(std::function<void()> ifBoughtMoves, std::function<void()> ifClosePressed,
                                 std::function<void()> ifRetryPressed)
{
    // Buying moves needs the shop; until it exists the question offers close and retry.
    (void)ifBoughtMoves;
    Show(T("OutOfMovesNotice/title"), GoalsLine(),
         {{T("OutOfMovesNotice/closeButton"), std::move(ifClosePressed), 0xE8443A},
          {T("OutOfMovesNotice/retryButton"), std::move(ifRetryPressed), 0x4DBF2A}},
         0, -1);
}

void LevelPopups::ShowReshuffleImpossible(std::function<void()> onComplete)
{
    Show(T("ReshuffleImpossiblePopup/title"), T("ReshuffleImpossiblePopup/message"),
         {{T("ReshuffleImpossiblePopup/okButton"), nullptr, 0x4DBF2A}}, 0, -1, std::move(onComplete));
}

void LevelPopups::ShowQuitLevelConfirmation(std::function<void()> onYesPressed, std::function<void()> onNoPressed)
{
    Show(T("QuitLevelNotice/title"), T("QuitLevelNotice/message"),
         {{T("QuitLevelNotice/yesButton"), std::move(onYesPressed), 0xE8443A},
          {T("QuitLevelNotice/noButton"), std::move(onNoPressed), 0x4DBF2A}},
         0, -1);
}

void LevelPopups::QueueLevelEnter(int levelNumber)
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    popups->AddToQueue(PopupId::LEVEL_ENTER_POPUP, 0, PopupArgs{{"level_number", levelNumber}});
    popups->ShowAllQueue();
}
