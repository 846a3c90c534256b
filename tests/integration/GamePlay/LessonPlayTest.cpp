// The first levels played through their lessons as a player plays them: synthetic touches
// on the real game, stepped frame by frame, on mobile and on the web. Each run is seeded, so
// the refills, and with them the greedy player's win, come out the same every time.
#include "support/OutOfMovesNotice.h"
#include "support/UndrawnFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levelplay/GameRun.h"
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/RandomSource.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/Tutorials/BerryCatchingModeTutorial.h"
#include "GamePlay/Tutorials/FullScreenMask.h"
#include "GamePlay/Tutorials/ResourceGoalsTutorial.h"
#include "GamePlay/Tutorials/SparklesController.h"
#include "GamePlay/Tutorials/SwapTutorial.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "TopMostFade.h"
#include "GamePlay/LevelPopups/LevelNotice.h"
#include "LevelDesignerHost.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/input/TouchProcessor.h"

using zestrel::test::GameRun;

namespace {

struct Swap {
    int x = -1, y = -1, direction = 0;
    int ToX() const { return x + (direction == Direction::RIGHT ? 1 : 0); }
    int ToY() const { return y + (direction == Direction::DOWN ? 1 : 0); }
    bool Uses(int cx, int cy) const { return (x == cx && y == cy) || (ToX() == cx && ToY() == cy); }
};

class RecordingKontagent : public AbstractKontagent {
public:
    void customEvent(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
                     const std::string& l, const std::string& v, nlohmann::json data) override
    {
        if (name == "Tutorial")
            tutorials.push_back(st1 + "|" + st2 + "|" + st3 + "|" + l + "|" + v + "|" + (data.is_null() ? "" : data.dump()));
    }
    std::vector<std::string> tutorials;
};

struct Variant {
    const char* name;
    GameRun::Variant variant;
    int width, height;
};
const Variant MOBILE_RUN{"mobile", GameRun::Variant::Mobile, 640, 1136};
const Variant WEB_RUN{"web", GameRun::Variant::Web, 760, 650};

class LessonPlay {
public:
    // From the menu, or straight into the level a designer handed over.
    explicit LessonPlay(const Variant& variant, bool fromTheMenu = true, unsigned seed = 11)
        : mVariant(variant), mSeeded(Seed(seed)), mRun(variant.variant, "android", variant.width, variant.height)
    {
        if (!fromTheMenu)
            return;
        ready = mRun.StepUntil(
            [] {
                ZestrelGame* root = ZestrelGame::Instance();
                return root && ZestrelGame::MenuInstance() && !root->Fade()->IsFading();
            },
            900);
        // No game server here: the record changes on the device only.
        GameDates::getInstance()->server = nullptr;
        ZestrelGame::Slots().kontagent = analytics;
    }

    bool Enter(int level)
    {
        ZestrelGame::GameFlowInstance()->EnterLevel(level);
        return mRun.StepUntil([] { return GamePlay::LevelFieldInstance() != nullptr; }, 900);
    }

    template <class Lesson>
    std::shared_ptr<Lesson> LessonAs() const
    {
        const auto tutorials = GamePlay::TutorialsInstance();
        return tutorials ? std::dynamic_pointer_cast<Lesson>(tutorials->Lesson()) : nullptr;
    }

    static std::shared_ptr<LevelField> Field() { return GamePlay::LevelFieldInstance(); }
    static GamePlay::LevelField::LevelData& Board() { return *Field()->LevelDataInstance(); }
    static int Moves() { return ZestrelGame::GamePlayParametersInstance()->MovesLeft(); }
    static bool Touchable() { return ZestrelGame::Instance()->GameCanBeTouchable(); }
    static bool GoalsDone() { return ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->IsAllGoalsAchieved(); }
    static bool AtRest() { return Field() && Touchable() && Field()->LevelFlowInstance()->IsAtRest(); }
    bool WaitForRest(int frames = 900) { return mRun.StepUntil(AtRest, frames); }
    static bool HUDTouchable() { return GamePlay::HUDInstance()->Sprite()->touchable(); }
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x)
                types.push_back(Board().GetType(x, y));
        return types;
    }

    engine::Point Centre(int x, int y) const
    {
        engine::Point point;
        Field()->LevelCoordsToGlobalCoords(x, y, point);
        return point;
    }
    void Touch(engine::TouchPhase phase, const engine::Point& at)
    {
        mRun.App().touchProcessor().enqueue(0, phase, at.x, at.y);
        mRun.Step();
    }
    void Drag(const Swap& swap)
    {
        const engine::Point from = Centre(swap.x, swap.y), to = Centre(swap.ToX(), swap.ToY());
        Touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i) {
            const float t = 0.2f * static_cast<float>(i);
            Touch(engine::TouchPhase::Moved, engine::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        }
        Touch(engine::TouchPhase::Ended, engine::Point(from.x + (to.x - from.x) * 0.8f, from.y + (to.y - from.y) * 0.8f));
    }
    void Tap(int x, int y)
    {
        Touch(engine::TouchPhase::Began, Centre(x, y));
        Touch(engine::TouchPhase::Ended, Centre(x, y));
    }

    static bool Makes(const Swap& swap)
    {
        auto& board = Board();
        if (!Item::IsSwapable(board.GetType(swap.x, swap.y)) || !Item::IsSwapable(board.GetType(swap.ToX(), swap.ToY())))
            return false;
        board.SwapItems(swap.x, swap.y, swap.ToX(), swap.ToY());
        const bool line = Field()->ShapeRecognitorInstance()->ShapesCountInLevel() > 0;
        board.SwapItems(swap.x, swap.y, swap.ToX(), swap.ToY());
        return line;
    }
    // Wanted pieces in the lines the swap makes through its two cells.
    static int Gain(const Swap& swap, const std::function<bool(int)>& wanted)
    {
        auto& board = Board();
        board.SwapItems(swap.x, swap.y, swap.ToX(), swap.ToY());
        int gain = 0;
        for (const auto& [cx, cy] : {std::pair{swap.x, swap.y}, std::pair{swap.ToX(), swap.ToY()}}) {
            const int type = board.GetType(cx, cy);
            if (!wanted(type))
                continue;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                int run = 1;
                for (int s = 1; board.IsInside(cx + s * dx, cy + s * dy) && board.GetType(cx + s * dx, cy + s * dy) == type; ++s)
                    ++run;
                for (int s = 1; board.IsInside(cx - s * dx, cy - s * dy) && board.GetType(cx - s * dx, cy - s * dy) == type; ++s)
                    ++run;
                if (run >= 3)
                    gain += run;
            }
        }
        board.SwapItems(swap.x, swap.y, swap.ToX(), swap.ToY());
        return gain;
    }
    // The line-making swap that takes the most wanted pieces, the first in reading order on
    // a tie; skipping the swaps that use a listed cell.
    static Swap Best(const std::function<bool(int)>& wanted, const std::vector<IntPoint>& avoid = {})
    {
        Swap best;
        int bestGain = -1;
        auto& board = Board();
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x)
                for (const int direction : {Direction::RIGHT, Direction::DOWN}) {
                    const Swap swap{x, y, direction};
                    if (!board.IsInside(swap.ToX(), swap.ToY()) || !Makes(swap))
                        continue;
                    bool skip = false;
                    for (const auto& cell : avoid)
                        skip = skip || swap.Uses(cell.x, cell.y);
                    const int gain = skip ? -1 : Gain(swap, wanted);
                    if (!skip && gain > bestGain) {
                        best = swap;
                        bestGain = gain;
                    }
                }
        return best;
    }

    // A swap the lesson must refuse: it would make a line but starts off the taught cells.
    // Nothing moves, no move is spent. False when the board offers no such swap.
    bool RefusedOffTheLesson(const std::vector<IntPoint>& taught)
    {
        const Swap swap = Best([](int) { return true; }, taught);
        if (swap.x < 0)
            return false;
        const auto before = Types();
        const int moves = Moves();
        Drag(swap);
        mRun.Step(40);
        EXPECT_EQ(Types(), before) << mVariant.name << " swap from " << swap.x << "," << swap.y;
        EXPECT_EQ(Moves(), moves) << mVariant.name;
        return true;
    }

    // Greedy moves until the goals are met, then the level's end to its exit record.
    void PlayToWin(const std::function<bool(int)>& wanted)
    {
        while (!GoalsDone()) {
            ASSERT_GT(Moves(), 0) << mVariant.name << ": out of moves before the goals";
            const Swap swap = Best(wanted);
            ASSERT_GE(swap.x, 0) << mVariant.name << ": no move on the board";
            Drag(swap);
            ASSERT_TRUE(mRun.StepUntil([] { return GoalsDone() || AtRest() || testsupport::OutOfMovesNotice() != nullptr; }, 900))
                << mVariant.name;
            if (testsupport::OutOfMovesNotice() != nullptr)
                Shot("lesson_level_out_of_moves");
            ASSERT_TRUE(testsupport::OutOfMovesNotice() == nullptr) << mVariant.name << ": out of moves with the goals undone";
        }
    }
    std::shared_ptr<ExitLevelParams> WaitForExit(int frames = 3000)
    {
        const auto flow = ZestrelGame::GameFlowInstance();
        mRun.StepUntil([&] { return flow->LastExitRecord() != nullptr; }, frames);
        return flow->LastExitRecord();
    }
    static bool GoalUndone(int index)
    {
        const auto goals = ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetCollectResourceGoals();
        return goals && index < goals->GoalsCount() && !goals->GetItemCollectGoalRef(index)->IsGoalAchieved();
    }
    std::string Shot(const std::string& name) { return mRun.Shot(name + "_" + mVariant.name); }

    // Refills the same at every run, so each level is played the same way.
    static bool Seed(unsigned seed)
    {
        RandomSource::Seed(seed);
        return true;
    }

    const Variant& mVariant;
    bool mSeeded;
    GameRun mRun;
    // Only the pictures the lessons take are drawn.
    const zestrel::test::UndrawnFrames mUndrawn{mRun.App()};
    std::shared_ptr<RecordingKontagent> analytics = std::make_shared<RecordingKontagent>();
    bool ready = false;
};

// Through one loop of its motion the arrow's tip (the art's tip stands 12 units from the left
// end of its top edge) stays near the middle of the swap's column, over the upper cell first
// and over the lower cell at the end of the press, never beyond the two cells.
void ExpectTheArrowPointsDownTheTaughtColumn(LessonPlay& play, const engine::Image& arrow)
{
    engine::Point upper, lower;
    LessonPlay::Field()->LevelCoordsToGlobalCoords(2, 1, upper);
    LessonPlay::Field()->LevelCoordsToGlobalCoords(2, 2, lower);
    const double cell = lower.y - upper.y;
    ASSERT_GT(cell, 0);
    double highest = 1e9, lowest = -1e9;
    for (int frame = 0; frame < 90; ++frame) {
        const engine::Point tip = arrow.localToGlobal(engine::Point(12, 0));
        EXPECT_NEAR(tip.x, upper.x, cell / 4) << "frame " << frame;
        EXPECT_GE(tip.y, upper.y - cell / 2) << "frame " << frame;
        EXPECT_LE(tip.y, lower.y + cell / 2) << "frame " << frame;
        highest = std::min(highest, static_cast<double>(tip.y));
        lowest = std::max(lowest, static_cast<double>(tip.y));
        play.mRun.Step();
    }
    EXPECT_LT(highest, upper.y + cell / 4);
    EXPECT_GT(lowest, lower.y - cell / 4);
}

void PlayTheFirstLesson(const Variant& variant)
{
    LessonPlay play(variant);
    ASSERT_TRUE(play.ready);
    ASSERT_TRUE(play.Enter(1));
    EXPECT_EQ(play.analytics->tutorials, (std::vector<std::string>{"basicMechanics|||||"}));
    const auto lesson = play.LessonAs<BasicMechanicsTutorial>();
    ASSERT_NE(lesson, nullptr);
    // The level's show, then the lesson's own 0.8 s of fading in with the game locked.
    ASSERT_TRUE(play.mRun.StepUntil([&] { return lesson->IsActive(); }, 900));
    play.mRun.Step(12);
    EXPECT_FALSE(LessonPlay::Touchable());
    EXPECT_FALSE(LessonPlay::Field()->HintsControllerInstance()->IsEnabled());
    ASSERT_TRUE(play.WaitForRest());
    ASSERT_NE(lesson->Character()->parent(), nullptr);
    play.mRun.Step(20);
    play.Shot("lesson_basic_waiting");
    EXPECT_FALSE(LessonPlay::HUDTouchable());
    ExpectTheArrowPointsDownTheTaughtColumn(play, *lesson->Arrow());

    // Only the taught cells answer: a line-making swap elsewhere does nothing.
    EXPECT_TRUE(play.RefusedOffTheLesson({{2, 1}, {2, 2}}));
    EXPECT_TRUE(lesson->IsActive());

    // The taught swap by two taps.
    const int moves = LessonPlay::Moves();
    play.Tap(2, 1);
    play.Tap(2, 2);
    play.mRun.Step(6);
    play.Shot("lesson_basic_leaving");
    EXPECT_TRUE(LessonPlay::HUDTouchable());
    ASSERT_TRUE(play.WaitForRest());
    EXPECT_EQ(LessonPlay::Moves(), moves - 1);
    EXPECT_TRUE(lesson->IsDone());
    EXPECT_FALSE(lesson->IsActive());
    EXPECT_EQ(lesson->Mask(), nullptr);
    EXPECT_EQ(lesson->Character()->parent(), nullptr);

    play.PlayToWin([](int type) { return Item::IsRedBerry(type); });
    const auto record = play.WaitForExit();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->reason(), ExitLevelReason::SUCCESS);

    // Nothing remembers the lesson: the next entry teaches it again and reports it again.
    const std::weak_ptr<Tutorials> first = GamePlay::TutorialsInstance();
    ZestrelGame::GameFlowInstance()->EnterLevel(1);
    ASSERT_TRUE(play.mRun.StepUntil(
        [&] { return GamePlay::TutorialsInstance() && GamePlay::TutorialsInstance() != first.lock(); }, 900));
    EXPECT_EQ(play.analytics->tutorials.size(), 2u);
    const auto again = play.LessonAs<BasicMechanicsTutorial>();
    ASSERT_NE(again, nullptr);
}

// Level 2 entered, its goals lesson on its first step and the board at rest.
void OpenTheGoalsLesson(LessonPlay& play, std::shared_ptr<ResourceGoalsTutorial>& lesson)
{
    ASSERT_TRUE(play.ready);
    ASSERT_TRUE(play.Enter(2));
    lesson = play.LessonAs<ResourceGoalsTutorial>();
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(play.mRun.StepUntil([&] { return lesson->Step() == ResourceGoalsTutorial::FIRST_STEP; }, 900));
    ASSERT_TRUE(play.WaitForRest());
}

void PlayTheGoalsLesson(const Variant& variant, unsigned seed)
{
    LessonPlay play(variant, true, seed);
    std::shared_ptr<ResourceGoalsTutorial> lesson;
    ASSERT_NO_FATAL_FAILURE(OpenTheGoalsLesson(play, lesson));
    play.mRun.Step(20);
    play.Shot("lesson_goals_step1");
    EXPECT_FALSE(LessonPlay::HUDTouchable());
    // The second step's swap is not taught yet.
    const auto before = play.Types();
    play.Drag({4, 1, Direction::DOWN});
    play.mRun.Step(40);
    EXPECT_EQ(play.Types(), before);
    EXPECT_EQ(LessonPlay::Moves(), 20);

    // The first taught swap lines up three greens; the game stays locked through the
    // hand-over, at least 1.3 s, until the second message has shown.
    play.Drag({2, 1, Direction::DOWN});
    int lockedFrames = 0;
    ASSERT_TRUE(play.mRun.StepUntil(
        [&] {
            ++lockedFrames;
            return lesson->Step() == ResourceGoalsTutorial::SECOND_STEP && LessonPlay::Touchable();
        },
        900));
    EXPECT_GE(lockedFrames, 78) << "1.3 s at 60 frames a second";
    EXPECT_EQ(LessonPlay::Moves(), 19);
    EXPECT_GE(ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetCollectResourceGoals()->GetItemCollectGoalRef(0)->Collected(), 3);
    ASSERT_TRUE(play.WaitForRest());
    play.mRun.Step(20);
    play.Shot("lesson_goals_step2");
    EXPECT_FALSE(LessonPlay::HUDTouchable());
    // The first step's cells are denied now.
    const auto settled = play.Types();
    play.Tap(2, 1);
    play.Tap(2, 2);
    play.mRun.Step(40);
    EXPECT_EQ(play.Types(), settled);

    play.Drag({4, 1, Direction::DOWN});
    play.mRun.Step(6);
    play.Shot("lesson_goals_leaving");
    ASSERT_TRUE(play.mRun.StepUntil([&] { return lesson->Step() == ResourceGoalsTutorial::DONE_STEP; }, 120));
    EXPECT_TRUE(LessonPlay::HUDTouchable());
    ASSERT_TRUE(play.WaitForRest());
    EXPECT_EQ(LessonPlay::Moves(), 18);

    play.PlayToWin([](int type) {
        return (Item::IsGreenBerry(type) && LessonPlay::GoalUndone(0)) || (Item::IsBlueBerry(type) && LessonPlay::GoalUndone(1));
    });
    const auto record = play.WaitForExit();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->reason(), ExitLevelReason::SUCCESS);
}

void PlayTheCatchingLesson(const Variant& variant, unsigned seed)
{
    LessonPlay play(variant, true, seed);
    ASSERT_TRUE(play.ready);
    ASSERT_TRUE(play.Enter(3));
    const auto lesson = play.LessonAs<BerryCatchingModeTutorial>();
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(play.WaitForRest());
    // No lesson on the board: every cell answers from the start.
    EXPECT_TRUE(LessonPlay::HUDTouchable());
    play.PlayToWin([](int type) { return Item::IsRedBerry(type); });

    ASSERT_TRUE(play.mRun.StepUntil([&] { return lesson->IsActive(); }, 2400));
    const auto mixer = BerryCatching::CurrentMixer();
    ASSERT_NE(mixer, nullptr);
    const double target = mixer->TargetX();
    // A finger pulling at the mixer during the lesson does not steer it.
    play.Touch(engine::TouchPhase::Began, engine::Point(20, static_cast<float>(VisibleStage::Height() - 20)));
    play.Touch(engine::TouchPhase::Moved, engine::Point(25, static_cast<float>(VisibleStage::Height() - 20)));
    play.Touch(engine::TouchPhase::Ended, engine::Point(25, static_cast<float>(VisibleStage::Height() - 20)));
    EXPECT_DOUBLE_EQ(mixer->TargetX(), target);
    play.mRun.Step(60);
    play.Shot("lesson_catching");
    EXPECT_FALSE(LessonPlay::Touchable());
    EXPECT_EQ(lesson->Sparkles()->Sparkles().size(), 90u);
    EXPECT_NE(lesson->Mask()->MaskImage()->parent(), nullptr);
    // 4.1 s from the start the catching begins and the mixer follows the finger again.
    ASSERT_TRUE(play.mRun.StepUntil([&] { return !lesson->IsActive(); }, 300));
    EXPECT_TRUE(lesson->Sparkles()->Sparkles().empty());
    play.mRun.Step(30);
    EXPECT_EQ(lesson->Mask(), nullptr);
    play.Touch(engine::TouchPhase::Began, engine::Point(40, static_cast<float>(VisibleStage::Height() - 20)));
    play.Touch(engine::TouchPhase::Moved, engine::Point(45, static_cast<float>(VisibleStage::Height() - 20)));
    play.mRun.Step(2);
    EXPECT_LT(mixer->TargetX(), target - 20);
    play.Touch(engine::TouchPhase::Ended, engine::Point(45, static_cast<float>(VisibleStage::Height() - 20)));

    const auto record = play.WaitForExit();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->reason(), ExitLevelReason::SUCCESS);
    EXPECT_EQ(play.analytics->tutorials, (std::vector<std::string>{"berryCatchingMode|||||"}));
}

}  // namespace

TEST(LessonPlayTest, FirstLevelTeachesOneSwapAndOnlyThatSwapMobile) { PlayTheFirstLesson(MOBILE_RUN); }
TEST(LessonPlayTest, FirstLevelTeachesOneSwapAndOnlyThatSwapWeb) { PlayTheFirstLesson(WEB_RUN); }
TEST(LessonPlayTest, SecondLevelTeachesTheGoalsInTwoStepsMobile) { PlayTheGoalsLesson(MOBILE_RUN, 4); }
TEST(LessonPlayTest, SecondLevelTeachesTheGoalsInTwoStepsWeb) { PlayTheGoalsLesson(WEB_RUN, 11); }
// The goals lesson's last move spent on its first taught swap: the second step could never
// get its swap, so the lesson closes and the notice shows over a free board, not under it.
void RunOutOfMovesInTheGoalsLesson(const Variant& variant, unsigned seed)
{
    LessonPlay play(variant, true, seed);
    std::shared_ptr<ResourceGoalsTutorial> lesson;
    ASSERT_NO_FATAL_FAILURE(OpenTheGoalsLesson(play, lesson));
    ZestrelGame::GamePlayParametersInstance()->MovesLeft(1);
    play.Drag({2, 1, Direction::DOWN});
    bool shownOverTheLesson = false;
    ASSERT_TRUE(play.mRun.StepUntil(
        [&] {
            const bool shown = ZestrelGame::PopupsManagerInstance()->IsPopupCurrentlyVisible(PopupId::OUT_OF_MOVES_POPUP);
            shownOverTheLesson = shownOverTheLesson || (shown && lesson->IsActive());
            return testsupport::OutOfMovesNotice() != nullptr;
        },
        900))
        << variant.name << ": the notice never showed";
    EXPECT_FALSE(shownOverTheLesson) << variant.name;
    EXPECT_EQ(lesson->Step(), ResourceGoalsTutorial::DONE_STEP) << variant.name;
    EXPECT_EQ(LessonPlay::Moves(), 0);
    play.mRun.Step(30);
    EXPECT_EQ(GamePlay::TutorialsSprite()->numChildren(), 0) << variant.name << ": the lesson's overlay stayed";
    EXPECT_EQ(GamePlay::TutorialsTopSprite()->numChildren(), 0) << variant.name << ": the lesson's pictures stayed";
    play.Shot("lesson_goals_out_of_moves");
}

// The first swap's refill may cascade through the second step's cells and leave its swap
// making no line: the lesson closes once the board rests, and the player plays on with a
// free board instead of one held for ever.
void BreakTheSecondStepWithTheRefill(const Variant& variant, unsigned seed)
{
    LessonPlay play(variant, true, seed);
    std::shared_ptr<ResourceGoalsTutorial> lesson;
    ASSERT_NO_FATAL_FAILURE(OpenTheGoalsLesson(play, lesson));
    play.Drag({2, 1, Direction::DOWN});
    ASSERT_TRUE(play.mRun.StepUntil([] { return LessonPlay::Moves() == 19; }, 300));
    ASSERT_TRUE(play.mRun.StepUntil([&] { return LessonPlay::AtRest() || lesson->Step() == ResourceGoalsTutorial::DONE_STEP; }, 900));
    ASSERT_TRUE(play.WaitForRest()) << variant.name << ": the lesson held the board";
    const Swap taught{4, 1, Direction::DOWN};
    ASSERT_FALSE(LessonPlay::Makes(taught)) << variant.name << ": this seed's refill leaves the second step's swap whole";
    // Its pictures fade out first.
    EXPECT_TRUE(play.mRun.StepUntil([&] { return lesson->Step() == ResourceGoalsTutorial::DONE_STEP; }, 120))
        << variant.name;
    EXPECT_TRUE(LessonPlay::HUDTouchable());
    play.mRun.Step(40);
    EXPECT_EQ(GamePlay::TutorialsSprite()->numChildren(), 0) << variant.name << ": the lesson's overlay stayed";
    play.Shot("lesson_goals_refill_broke_step2");
    // Any swap that makes a line is the player's.
    const Swap free = LessonPlay::Best([](int) { return true; });
    ASSERT_GE(free.x, 0);
    play.Drag(free);
    ASSERT_TRUE(play.mRun.StepUntil([] { return LessonPlay::Moves() == 18; }, 300)) << variant.name;
}

TEST(LessonPlayTest, OutOfMovesInALessonClosesItBeforeTheNoticeMobile) { RunOutOfMovesInTheGoalsLesson(MOBILE_RUN, 3); }
TEST(LessonPlayTest, OutOfMovesInALessonClosesItBeforeTheNoticeWeb) { RunOutOfMovesInTheGoalsLesson(WEB_RUN, 11); }
TEST(LessonPlayTest, ARefillThatBreaksTheSecondStepClosesTheLessonMobile)
{
    // This seed's refill after the first swap cascades through the second step's cells.
    BreakTheSecondStepWithTheRefill(MOBILE_RUN, 126);
}
TEST(LessonPlayTest, ThirdLevelTeachesTheBonusCatchMobile) { PlayTheCatchingLesson(MOBILE_RUN, 2); }
TEST(LessonPlayTest, ThirdLevelTeachesTheBonusCatchWeb) { PlayTheCatchingLesson(WEB_RUN, 3); }

// Every non-empty id is reported, whether or not it names a lesson; no id, no event.
TEST(LessonPlayTest, TheFacadePicksTheLessonByIdAndReportsEveryNonEmptyId)
{
    struct Case {
        const char* file;
        std::vector<std::string> events;
        bool lesson;
    };
    const Case cases[] = {
        {ZESTREL_SOURCE_DIR "/assets/levels/fixtures/Level90.xml", {"unknownLesson|||||"}, false},
        {ZESTREL_SOURCE_DIR "/assets/levels/fixtures/Level91.xml", {"patternsGoals|||||"}, true},
        {ZESTREL_SOURCE_DIR "/tests/integration/GamePlay/BonusModeLevel.xml", {}, false},
    };
    for (const auto& c : cases) {
        auto analytics = std::make_shared<RecordingKontagent>();
        LevelDesignerHost::HandOver(c.file, [](const std::shared_ptr<ExitLevelParams>&) {});
        {
            GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
            const zestrel::test::UndrawnFrames undrawn(run.App());
            // In place of the real sender as soon as there is one, before the level is built.
            ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::KontagentInstance() != nullptr; }, 900));
            ASSERT_EQ(GamePlay::TutorialsInstance(), nullptr);
            ZestrelGame::Slots().kontagent = analytics;
            ASSERT_TRUE(run.StepUntil([] { return GamePlay::TutorialsInstance() != nullptr; }, 900)) << c.file;
            const auto tutorials = GamePlay::TutorialsInstance();
            EXPECT_EQ(tutorials->Lesson() != nullptr, c.lesson) << c.file;
            // The moments reach the lesson or nothing; neither locks the level.
            ASSERT_TRUE(run.StepUntil([] { return LessonPlay::AtRest(); }, 900)) << c.file;
            tutorials->OnSwapDone();
            tutorials->OnLevelArrangeDone();
            run.Step(30);
            EXPECT_TRUE(LessonPlay::Touchable()) << c.file;
            tutorials->Delete();
            tutorials->Delete();
            EXPECT_EQ(tutorials->Lesson(), nullptr);
        }
        ZestrelGame::SetIsLevelDesigner(false);
        EXPECT_EQ(analytics->tutorials, c.events) << c.file;
    }
}

// The local builds' multipliers lesson: a wider block over the grass, the same lock.
TEST(LessonPlayTest, TheMultipliersLessonHoldsTheBoardToItsSwapOverTheGrass)
{
    LevelDesignerHost::HandOver(ZESTREL_SOURCE_DIR "/assets/levels/local/Level4.xml", [](const std::shared_ptr<ExitLevelParams>&) {});
    {
        LessonPlay play(MOBILE_RUN, false);
        ASSERT_TRUE(play.mRun.StepUntil([] { return GamePlay::TutorialsInstance() != nullptr; }, 900));
        const auto lesson = play.LessonAs<MultipliersTutorial>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_TRUE(play.mRun.StepUntil([&] { return lesson->IsActive(); }, 900));
        ASSERT_TRUE(play.WaitForRest());
        play.mRun.Step(20);
        play.Shot("lesson_multipliers_waiting");
        EXPECT_FALSE(LessonPlay::HUDTouchable());
        EXPECT_TRUE(play.RefusedOffTheLesson({{3, 1}, {3, 2}}));
        const int moves = LessonPlay::Moves();
        play.Drag({3, 1, Direction::DOWN});
        ASSERT_TRUE(play.WaitForRest());
        EXPECT_EQ(LessonPlay::Moves(), moves - 1);
        EXPECT_TRUE(lesson->IsDone());
        EXPECT_TRUE(LessonPlay::HUDTouchable());
    }
    ZestrelGame::SetIsLevelDesigner(false);
}
