/*
 * Starts levels, books their results and runs the in-game social login. Entering a level passes
 * its number to the model and the root; on exit the current number is read back, and the win or
 * loss steps update the shared GameDates model, or SubLocationDates for bonus scores, before the
 * closing event goes out. MenuParameters::current_location_index chooses between the two score
 * lists, with 0 for the main map. Friends are compared with the player before a win is written,
 * because both searches need the old scores. The login is separate from this and keeps its handler
 * in one static field.
 */
#include "Controllers/GameFlow.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/ExitLevelReason.h"
#include "Common/Constants/HubvaleConstants.h"
#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/ItemsOutsideName.h"
#include "Common/PopupLibrary/FriendBeatenParams.h"
#include "Common/PopupLibrary/FriendPassedParams.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/PageTracking.h"
#include "Controllers/PlatformUtility.h"
#include "IUIUpdater.h"
#include "Model/GameDates.h"
#include "Model/SubLocationDates.h"
#include "Server/NetStatusMonitor.h"
#include "Server/adx/AttributionOnceFlag.h"
#include "Server/facebook/DesktopPageSocial.h"
#include "Server/facebook/FacebookEvent.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/adx/IAdx.h"
#include "Server/facebook/IFacebook.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "WhenContextExistCaller.h"
#include "ZestrelGame.h"
#include "Common/PopupLibrary/NetworkActivity.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cmath>

// Holds the one handler waiting for a login to end. A second connectToFacebook call before that
// end replaces the handler of the first.
std::function<void()> GameFlow::sPendingLoginHandler;

namespace {

std::string NumberText(double value)
{
    // A whole value is written without a decimal point: 1500.0 gives "1500".
    if (value == std::floor(value))
        return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and is cut back to
    // "12.5".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

int CurrentLevelNumber()
{
    // 0 stands for no known level; ExitLevel records nothing for a number below 1.
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    return parameters ? parameters->CurrentLevelNum() : 0;
}

void SendEvent(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
    const std::string& l, const std::string& v, nlohmann::json data)
{
    // Without a sender the event is dropped silently, so callers need no check of their own.
    if (const auto sender = ZestrelGame::KontagentInstance())
        sender->customEvent(name, st1, st2, st3, l, v, std::move(data));
}

std::string OpenLevel()
{
    // user->level counts the passed levels, so the open one is the next: 3 gives "4". Without a
    // user, level 1 counts as open.
    const auto& model = GameDates::getInstance();
    return std::to_string(model->user ? static_cast<int>(model->user->level) + 1 : 1);
}

int IsPayer()
{
    const auto& model = GameDates::getInstance();
    return model->user ? model->user->is_payer : 0;
}

void OgAction(const std::string& verb, const std::string& object, const std::string& value)
{
    if (const auto facebook = ZestrelGame::FacebookInstance())
        facebook->ogAction(verb, object, value);
}

// Whether the level's one further goal, whichever it is, is achieved.
bool FurtherGoalAchieved(const GoalsData& goals)
{
    // The kinds are asked in a fixed order and the first one present decides; a second kind in the
    // same data would not be looked at.
    if (const auto goal = goals.GetCollectResourceGoals())
        return goal->IsGoalAchieved();
    if (const auto goal = goals.GetCollectPatternsGoals())
        return goal->IsGoalAchieved();
    if (const auto goal = goals.GetCollectGingersGoals())
        return goal->IsGoalAchieved();
    if (const auto goal = goals.GetExtinguishFiresGoal())
        return goal->IsGoalAchieved();
    // A level with no further goal has nothing to miss, so FailReason must see it as achieved.
    return true;
}

} // namespace

// The lives check comes first, so a refused entry neither reaches the model nor sends LevelStart.
// A local build, or a game without player data, is let in without that check.
void GameFlow::EnterLevel(int level, bool retry)
{
    const auto& model = GameDates::getInstance();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (model->user && model->user->life <= 0 && !StartParams::IsLocalBuild()) {
        // The level-enter popup whose Play led here is still hiding; its end shows this.
        if (popups)
            popups->AddToQueue(PopupId::BUY_LIFE_POPUP, 0, PopupArgs{{"show_enter_level", true}, {"level_number", level}});
        return;
    }
    // Stores the open level as it stands before this play, counted as in OpenLevel: passed levels
    // plus 1.
    if (ZestrelGame::MenuInstance() && model->user)
        MenuParameters::last_opened_level = static_cast<int>(model->user->level) + 1;
    model->enterLevel(level);
    // With a root, the entry goes through it; without one the number is set straight on the
    // parameters, where CurrentLevelNumber looks for it at exit.
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->OnLevelEnter(level);
    else if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        parameters->CurrentLevelNum(level);
    SendEvent("LevelStart", retry ? "retry" : "map", "", std::to_string(level), OpenLevel(), "",
        {{"isPayer", IsPayer()}});
    // The milestones below belong to the main map. The bonus location also has a level 1, which
    // must not pass for the player's first level.
    if (MenuParameters::current_location_index != 0)
        return;
    if (!ZestrelGame::IsMobile()) {
        if (level == 1)
            PageTracking::TrackOnce(HubvaleConstants::FIRST_LEVEL_START_ID, HubvaleConstants::FIRST_LEVEL_START_SO);
        if (level == 2)
            PageTracking::TrackOnce(HubvaleConstants::SECOND_LEVEL_START_ID, HubvaleConstants::SECOND_LEVEL_START_SO);
    }
    if (level == 1)
        ReportOnce(std::string(MenuConstants::ADX_FIRST_LEVEL_START));
    // Tested with >= and not ==, so a player already past level 5 still reaches this report. The
    // call repeats on every such entry; this method keeps no mark of its own.
    if (level >= 5)
        ReportOnce(std::string(MenuConstants::ADX_FIFTH_LEVEL_START));
}

void GameFlow::ReportOnce(const std::string& event)
{
    AttributionOnceFlag::Report(event);
}

// Keeps the record first, even a null one, so LastExitRecord matches the latest call. The guards
// that follow are preconditions of the steps below: WinSteps and LossSteps both dereference the
// user, and WinSteps indexes the scores with level - 1.
void GameFlow::ExitLevel(const std::shared_ptr<ExitLevelParams>& record, bool noPopups)
{
    const int level = CurrentLevelNumber();
    // Cleared on each exit, so the flag does not outlive the exit after the one whose WinSteps
    // raised it.
    MenuParameters::just_finished_bonus_location = false;
    mLastExit = record;
    if (!record)
        return;
    if (!GameDates::getInstance()->user) {
        // No player data (a level played straight from the designer's host): nothing to record.
        return;
    }
    if (level < 1) {
        // The records are indexed by the level's number; without one a win would land before them.
        engine::Log::warning("GameFlow: a level without a number ended; nothing recorded");
        return;
    }
    if (record->reason() == ExitLevelReason::SUCCESS)
        WinSteps(level, *record, noPopups, record);
    else
        LossSteps(level, *record, noPopups, record);

    const bool win = record->reason() == ExitLevelReason::SUCCESS;
    // First text of the event: the star count for a win, "-1" when the player left the level, "0"
    // for any other loss.
    std::string result = "0";
    if (win)
        result = std::to_string(record->stars_earned());
    else if (record->reason() == ExitLevelReason::PRESS_EXIT)
        result = "-1";
    // Sent after the win or loss steps, so OpenLevel already counts a level opened by this win: a
    // first win of level 3 reports "4".
    SendEvent("LevelEnd", result, FailReason(*record), std::to_string(level), OpenLevel(),
        NumberText(record->score_earned()), LevelEndReport(*record));
    if (MenuParameters::current_location_index != 0 || ZestrelGame::IsMobile())
        return;
    if (level == 1)
        PageTracking::TrackOnce(HubvaleConstants::FIRST_LEVEL_END_ID, HubvaleConstants::FIRST_LEVEL_END_SO);
    if (level == 2)
        PageTracking::TrackOnce(HubvaleConstants::SECOND_LEVEL_END_ID, HubvaleConstants::SECOND_LEVEL_END_SO);
}

// Works in a fixed order: friends are searched against the old scores, the score list is updated,
// then the result is built, handed to the model and shown. It needs a user and a level of at least
// 1, which ExitLevel has checked. The shared pointer is the same record again, passed on to the
// popup.
void GameFlow::WinSteps(int level, const ExitLevelParams& record, bool noPopups,
    const std::shared_ptr<ExitLevelParams>& shared)
{
    const auto& model = GameDates::getInstance();
    auto& user = *model->user;
    // Counts 1, 2, 1, 2 and so on: after 2 the counter returns to 1, not to 0.
    if (++MenuParameters::win_level_times_for_winter_offer > 2)
        MenuParameters::win_level_times_for_winter_offer = 1;
    // Both searches must stay above the score updates. With the new best already stored, no
    // friend's score could lie between old and new, and the level would no longer look unwon.
    FindBeatenFriends(level, record.score_earned());
    FindPassedFriend(level);
    OgAction("complete", "level", std::to_string(level) + ":" + std::to_string(MenuParameters::current_location_index));

    const auto& bonusModel = SubLocationDates::getInstance();
    const bool onBonus = MenuParameters::current_location_index != 0;
    const auto bonusOpen = [&bonusModel] {
        return std::to_string(bonusModel->user && bonusModel->user->HasScores() ? bonusModel->user->scores().size() : 1);
    };
    // Taken before the list grows, so that LevelUp can name the open level both before and after
    // the win.
    const std::string oldOpen = onBonus ? bonusOpen() : std::to_string(static_cast<int>(user.level) + 1);
    bool firstWin = false;
    // The bonus location numbers its levels from 1 again: its wins must not land on the main
    // map's record, where they would open levels and overwrite best scores.
    if (MenuParameters::current_location_index == 0) {
        if (!user.HasScores())
            user.SetScores({});
        // scores[n - 1] holds the best of level n, and the list has one entry more than the passed
        // levels, for the open one. Winning level 3 with 3 entries gives 4 entries, 3 in
        // user.level and the result in scores[2].
        std::vector<LevelConf>& scores = user.scores();
        if (static_cast<int>(scores.size()) <= level) {
            // This can only lengthen the list, because its size is at most level here. It fills a
            // gap when the won level lies beyond the open one: 2 entries and a win of level 4 give
            // 4 entries, then a fifth.
            scores.resize(static_cast<size_t>(level));
            scores.emplace_back();
            firstWin = true;
            // user.level still has its old value here, so + 2 names the level just opened: 2
            // before a win of level 3 gives 4. Below the next assignment it would name one level
            // too far.
            model->getNewHighScore(user.level + 2);
        }
        user.level = static_cast<int>(scores.size()) - 1;
        LevelConf& best = scores[static_cast<size_t>(level - 1)];
        // Score and stars change together and only for a higher score, so a replay with an equal
        // or lower score keeps the stored stars.
        if (record.score_earned() > best.score) {
            best.score = record.score_earned();
            best.earned = record.stars_earned();
        }
    }
    if (MenuParameters::current_location_index != 0) {
        // Kept on the bonus location's own model; the main map's record stays as it was.
        const auto& bonus = SubLocationDates::getInstance();
        if (!bonus->user) {
            bonus->user = std::make_shared<User>();
            // One blank entry stands for the open first level, the same layout as in the main
            // map's list.
            bonus->user->SetScores({{0, 0}});
        }
        std::vector<LevelConf>& scores = bonus->user->scores();
        if (static_cast<int>(scores.size()) <= level) {
            scores.resize(static_cast<size_t>(level));
            scores.emplace_back();
            // Placed inside the growth step, so the first win of the last bonus level raises the
            // flag and replays do not.
            if (level == SubLocationDates::LEVELS)
                MenuParameters::just_finished_bonus_location = true;
        }
        LevelConf& best = scores[static_cast<size_t>(level - 1)];
        if (record.score_earned() > best.score) {
            best.score = record.score_earned();
            best.earned = record.stars_earned();
        }
    }
    if (record.stars_earned() >= 3)
        OgAction("get", "high_score", std::to_string(level) + ":" + NumberText(record.score_earned()));
    const std::string newOpen = onBonus ? bonusOpen() : std::to_string(static_cast<int>(user.level) + 1);

    const LevelResult result = BuildLevelResult(record, true);
    model->saveLife();
    model->wonLevel(level, result);
    // noPopups skips just the popup; the records and events are written either way.
    if (!noPopups)
        if (const auto popups = ZestrelGame::PopupsManagerInstance()) {
            popups->AddToQueue(PopupId::LEVEL_TAKEN_POPUP, 0,
                PopupArgs{{"level_number", level}}.SetExitParams(shared));
            popups->ShowAllQueue();
        }
    if (firstWin && MenuParameters::current_location_index == 0)
        MenuParameters::animate_user_progress = true;
    SendEvent("LevelCompleted", "", "", std::to_string(level), OpenLevel(), NumberText(record.moves()),
        {{"isPayer", IsPayer()}, {"mixer_was_moved", record.mixer_was_moved() ? 1 : 0}});
    // firstWin is set in the main map's branch alone, so a bonus win sends no LevelUp.
    if (firstWin)
        SendEvent("LevelUp", "", "", oldOpen, newOpen, "", {{"isPayer", IsPayer()}});
}

void GameFlow::LossSteps(int level, const ExitLevelParams& record, bool noPopups,
    const std::shared_ptr<ExitLevelParams>& shared)
{
    const auto& model = GameDates::getInstance();
    auto& user = *model->user;
    const LevelResult result = BuildLevelResult(record, false);
    model->debug_log.push_back("Lost level, had " + std::to_string(user.life) + "lives;");
    // The floor at 0 matters for a local build, which EnterLevel lets in without lives: its losses
    // must not make the count negative.
    if (user.life > 0)
        --user.life;
    model->debug_log.push_back("now: " + std::to_string(user.life) + "lives;");
    // Comes after the life is taken, so that the page can pick up the new count.
    if (const auto page = ZestrelGame::UIUpdater())
        page->UpdateLife();
    model->saveLife();
    model->lostLevel(level, result);
    if (!noPopups)
        if (const auto popups = ZestrelGame::PopupsManagerInstance()) {
            popups->AddToQueue(PopupId::LEVEL_FAILED_POPUP, 0,
                PopupArgs{{"level_number", level}}.SetExitParams(shared));
            popups->ShowAllQueue();
        }
}

// Collects the friends whose score this win overtakes and raises the stored high score. It relies
// on WinSteps not having written the new best yet.
void GameFlow::FindBeatenFriends(int level, double score)
{
    const auto& model = GameDates::getInstance();
    const auto& bonus = SubLocationDates::getInstance();
    const bool onBonus = MenuParameters::current_location_index != 0;
    static const std::vector<LevelConf> none;
    const auto& scores = onBonus ? (bonus->user && bonus->user->HasScores() ? bonus->user->scores() : none)
                                 : (model->user->HasScores() ? model->user->scores() : none);
    // The best before this win, or 0 for a level that is not in the list yet.
    const double old = static_cast<int>(scores.size()) >= level && level >= 1
        ? scores[static_cast<size_t>(level - 1)].score : 0;
    const std::string me = model->user->user_id;
    auto beaten = std::make_shared<FriendBeatenParams>();
    const auto entries = onBonus ? bonus->getFriendsPlayedOnLevel(level) : model->getFriendsPlayedOnLevel(level);
    // A friend counts as beaten when his points lie strictly between the old best and the new
    // score. With 1000 before and 1500 now, 1200 is beaten while 1000 and 1500 are not, so friends
    // overtaken earlier do not come up again. The list stops at six, in the order of the entries.
    for (const LevelFriendScore& entry : entries)
        if (entry.points > old && entry.points < score && entry.uid != me && beaten->friends.size() < 6)
            beaten->friends.push_back({entry.uid, entry.points, entry.name});
    // Must come before the early return below: the high score rises even when no friend was
    // beaten.
    if (score > old) {
        if (onBonus)
            bonus->setHighScore(level, score);
        else
            model->setHighScore(level, score);
    }
    if (beaten->friends.empty())
        return;
    beaten->level_number = level;
    beaten->user_score = score;
    // Nothing is shown from here; the flag and the data are left on the menu parameters.
    if (const auto menu = ZestrelGame::MenuParametersInstance()) {
        menu->ShowFriendBeatenOnEnter(true);
        menu->FriendBeatenParams(beaten);
    }
}

// On the first win of a level, picks at random one friend who has passed as many levels as the
// player had before it, and whom this win therefore leaves behind.
void GameFlow::FindPassedFriend(int level)
{
    const auto& model = GameDates::getInstance();
    const auto& bonus = SubLocationDates::getInstance();
    const bool onBonus = MenuParameters::current_location_index != 0;
    if (onBonus && level >= SubLocationDates::LEVELS)
        return;
    static const std::vector<LevelConf> none;
    static const std::vector<Friend> nobody;
    const auto& scores = onBonus ? (bonus->user && bonus->user->HasScores() ? bonus->user->scores() : none)
                                 : (model->user->HasScores() ? model->user->scores() : none);
    // The size test goes first because it keeps the index in range. The score test covers a level
    // inside the list that was skipped over and still has 0.
    const bool neverWon = static_cast<int>(scores.size()) <= level || scores[static_cast<size_t>(level - 1)].score == 0;
    if (!neverWon)
        return;
    // The bonus list has one entry more than its passed levels, so 3 entries mean 2 passed. The
    // test for empty keeps the unsigned size from wrapping around at 0 - 1.
    const double passedCount = onBonus ? static_cast<double>(scores.empty() ? 0 : scores.size() - 1) : model->user->level;
    const auto& people = onBonus ? (bonus->friends ? *bonus->friends : nobody) : model->friends;
    std::vector<const Friend*> candidates;
    for (const Friend& friendRecord : people)
        if (friendRecord.level == passedCount)
            candidates.push_back(&friendRecord);
    if (candidates.empty())
        return;
    // Scales a random fraction to an index: 0.7 with 4 candidates gives floor(2.8) = 2. The min
    // below keeps the index in range should the source return 1, and needs the list to have at
    // least one entry.
    const auto index = static_cast<size_t>(std::floor(RandomSource::Next() * static_cast<double>(candidates.size())));
    auto passed = std::make_shared<FriendPassedParams>();
    passed->friend_id = candidates[std::min(index, candidates.size() - 1)]->user_id;
    passed->level_number = level;
    passed->map_id = MenuParameters::current_location_index;
    if (const auto menu = ZestrelGame::MenuParametersInstance()) {
        menu->ShowFriendPassedOnEnter(true);
        menu->FriendPassedParams(passed);
    }
}

// Time is measured from enter_level_time and held at 0 or more, so a negative difference is not
// reported.
LevelResult GameFlow::BuildLevelResult(const ExitLevelParams& record, bool win)
{
    const auto& model = GameDates::getInstance();
    LevelResult result = {
        {"score", record.score_earned()},
        {"earned", record.stars_earned()},
        {"time", static_cast<long long>(std::max(0.0, model->ProgramMilliseconds() - model->enter_level_time))},
        {"platform", PlatformUtility::platform()},
        {"moves", record.moves()},
    };
    if (win) {
        // A win carries these two keys with 0, and a loss carries exitStatus in their place.
        result["coins"] = 0;
        result["updateLives"] = 0;
    } else if (record.reason() == ExitLevelReason::OUT_OF_MOVES) {
        result["exitStatus"] = "no_moves";
    } else if (record.reason() == ExitLevelReason::PRESS_EXIT) {
        result["exitStatus"] = "press_exit";
    } else {
        // Takes in every loss reason other than the two named above.
        result["exitStatus"] = "no_sphere";
    }
    return result;
}

// The codes add up: 1 for a missed further goal, 2 for a missed score, 3 for both. An empty text
// means a win, no goal data or nothing missed. The test for both must come first, since each
// single test would match that case too.
std::string GameFlow::FailReason(const ExitLevelParams& record)
{
    if (record.reason() == ExitLevelReason::SUCCESS || !record.goal_data())
        return "";
    const GoalsData& goals = *record.goal_data();
    const bool score = goals.GetGainScoreGoal() && goals.GetGainScoreGoal()->IsGoalAchieved();
    const bool further = FurtherGoalAchieved(goals);
    if (!score && !further)
        return "3";
    if (!further)
        return "1";
    if (!score)
        return "2";
    return "";
}

nlohmann::json GameFlow::LevelEndReport(const ExitLevelParams& record)
{
    nlohmann::json report = {{"isPayer", IsPayer()}, {"MovesLeft", NumberText(record.moves())}};
    if (const auto& goals = record.goal_data()) {
        // At most one kind of further goal is reported, looked up in the same order as in
        // FurtherGoalAchieved.
        if (const auto resources = goals->GetCollectResourceGoals()) {
            for (int i = 0; i < resources->GoalsCount(); ++i) {
                const auto counter = resources->GetItemCollectGoalRef(i);
                const std::string name = ItemsOutsideName::ItemOutsideName(counter->Type());
                // Each item type gets two keys: the bare name for the amount asked and the name
                // with "_p" for the amount collected.
                report[name] = counter->ToCollect();
                report[name + "_p"] = counter->Collected();
            }
        } else if (const auto patterns = goals->GetCollectPatternsGoals()) {
            report["patterns_to_collect"] = patterns->PatternsCount();
            report["patterns_collected"] = patterns->CollectedPatterns();
        } else if (const auto gingers = goals->GetCollectGingersGoals()) {
            report["gingers_to_collect"] = gingers->ToCollect();
            report["gingers_collected"] = gingers->Collected();
        }
        if (const auto score = goals->GetGainScoreGoal())
            report["sc"] = score->ToCollect();
    }
    const auto& tracking = record.user_experience_tracking();
    if (tracking) {
        report["actions_done"] = tracking->ActionsDone();
        // Divided by a double so that the fraction survives: 4500 becomes 4.5.
        report["level_time"] = tracking->GetLevelTime() / 1000.0;
        report["three_match_count"] = tracking->ThreeInLineMatchCount();
        report["four_match_count"] = tracking->FourInLineMatchCount();
        report["five_match_count"] = tracking->FiveInLineMatchCount();
        report["l_match_count"] = tracking->LMatchCount();
        report["t_match_count"] = tracking->TMatchCount();
        // Made an object from the start, so a level played without boosters reports an empty
        // object and not null.
        nlohmann::json boosters = nlohmann::json::object();
        for (const auto& [name, count] : tracking->BoosterUseCount())
            boosters[name] = count;
        report["booster_use_count"] = boosters;
        report["swap_failed_count"] = tracking->SwapFailedCount();
    }
    // Written outside the blocks above, so the earned score is reported even without goal data or
    // tracking.
    report["sc_p"] = record.score_earned();
    return report;
}

// The end of the login can arrive from two sides, the failure event or the progress callback
// reaching 1. Both lead to the same finish step, which turns to
// HandleFacebookStatusChangeOnNextFrame.
void GameFlow::connectToFacebook(std::function<void()> handler)
{
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    // Offline, the call ends here and the handler is neither stored nor run. A missing monitor
    // counts as connected.
    if (monitor && !monitor->isConnected()) {
        if (popups)
            popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
        return;
    }
    sPendingLoginHandler = std::move(handler);
    if (const auto overlay = ZestrelGame::NetworkActivityInstance())
        overlay->turnOn(UtilFunctions::GetTranslatedString("NetworkActivity/connectingToFacebook"));
    // Shared because finish is copied into both callbacks. With a flag per copy, a failure event
    // followed by full progress would run the end of the login twice.
    auto done = std::make_shared<bool>(false);
    const auto finish = [done]() {
        if (*done)
            return;
        *done = true;
        // With a caller present the end of the login is handed to it rather than run inside the
        // event; without one it runs at once.
        if (const auto caller = ZestrelGame::WhenContextExistCallerInstance())
            caller->AddCall([]() { HandleFacebookStatusChangeOnNextFrame(); });
        else
            HandleFacebookStatusChangeOnNextFrame();
    };
    const auto facebook = ZestrelGame::FacebookInstance();
    const auto mobile = std::dynamic_pointer_cast<FacebookMobile>(facebook);
    // Shared because the callbacks are built before the id is known and must see the value
    // assigned later. 0 marks that no listener is registered, which also makes a second
    // stopListening harmless.
    auto listener = std::make_shared<engine::EventDispatcher::ListenerId>(0);
    const auto stopListening = [mobile, listener]() {
        if (mobile && *listener != 0)
            mobile->removeEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, *listener);
        *listener = 0;
    };
    if (mobile)
        *listener = mobile->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [finish, stopListening](engine::Event&) {
            stopListening();
            finish();
        });
    GameDates::getInstance()->CallbackOnProgress([finish, stopListening](double ratio) {
        // Progress below 1 is ignored; the login counts as ended when the ratio reaches 1.
        if (ratio < 1)
            return;
        stopListening();
        finish();
    });
    // Comes after both callbacks are in place, so an outcome reported during init itself is not
    // missed.
    if (facebook) {
        const auto common = ZestrelGame::CommonParametersInstance();
        facebook->init(common ? common->UserId() : "", std::string(CommonConstants::PLACEHOLDER_TOKEN));
    }
}

// Runs after a failed login as well as a successful one, so the handler must not take its call as
// proof of being logged in.
void GameFlow::HandleFacebookStatusChangeOnNextFrame()
{
    if (const auto overlay = ZestrelGame::NetworkActivityInstance())
        overlay->turnOff();
    MenuParameters::animate_user_progress = false;
    const auto facebook = ZestrelGame::FacebookInstance();
    // On the page the login shows its own outcome; the device and the desktop window, which
    // have no login dialog, say here whether he is connected.
    if (const auto popups = ZestrelGame::PopupsManagerInstance();
        popups && (ZestrelGame::IsMobile() || DesktopPageSocial::OnThisPage()))
        popups->ShowPopup(PopupId::FACEBOOK_STATUS_POPUP, PopupArgs{{"connected", facebook && facebook->isLoggedIn()}});
    // The field is emptied before the handler runs. A handler that calls connectToFacebook again
    // can then store a new one without having it wiped here. The explicit nullptr is needed
    // because a moved-from std::function has no specified content.
    auto handler = std::move(sPendingLoginHandler);
    sPendingLoginHandler = nullptr;
    if (handler)
        handler();
}
