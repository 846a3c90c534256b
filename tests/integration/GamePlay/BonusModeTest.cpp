/*
 * Plays whole levels in the running game and checks the bonus mode that follows a win: the order
 * of its steps, what a catch scores, the game speed, how many bonuses get made and whether big
 * berries can be caught. Each test builds a BonusModeRun, which hands over the level, starts the
 * game and waits until it takes touches. All but the bonus-count test then make the winning swap
 * and call FollowFallingPieces in a loop, one frame a call, comparing the mode's state after each
 * step. The exit records collected by the run's callback end most of those loops.
 */
#include <gtest/gtest.h>

#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/BonusResources.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/BerryCatching/DoubleZestrelModeFX.h"
#include "GamePlay/LevelField/BerryCatching/LevelItemsCatching/FlyingItem.h"
#include "GamePlay/LevelField/BerryCatching/LevelItemsCatching/LevelItemsCatching.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/MovesLeftBonusItems.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/FlyingItem.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/OneMoveBonus.h"
#include "GamePlay/LevelField/BerryCatching/ZestrelModeLogo/ZestrelModeLogo.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/OnGoalsDoneItemsJumping/OnGoalsCompleteItemsJumping.h"
#include "LevelDesignerHost.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/geom/Point.h"
#include "engine/input/TouchProcessor.h"
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using zestrel::test::GameRun;

namespace {

const std::string LEVEL = ZESTREL_SOURCE_DIR "/tests/integration/GamePlay/BonusModeLevel.xml";

// The eight-row level of the fixture, played from the level-designer entry so that the
// exit record comes back to the test.
class BonusModeRun {
public:
    // The level and its callback are handed over before the GameRun exists, so they are in place
    // when the game starts. A constructor cannot use gtest's ASSERT macros, so a game that is not
    // touchable within 1200 frames only leaves ready false, and each test has to assert it.
    BonusModeRun(GameRun::Variant variant, const std::string& device, int width, int height)
    {
        LevelDesignerHost::HandOver(LEVEL, [this](const std::shared_ptr<ExitLevelParams>& record) { records.push_back(record); });
        run = std::make_unique<GameRun>(variant, device, width, height);
        touches = std::make_unique<zestrel::test::SyntheticTouches>(run->App().touchProcessor());
        ready = run->StepUntil([] { return Field() && ZestrelGame::Instance()->GameCanBeTouchable(); }, 1200);
    }
    ~BonusModeRun()
    {
        // The run goes first, while records is still alive, because the hand-over callback writes
        // to it through this. The two flags are static and outlive the object, so without the
        // resets they would carry over into the next test of the process.
        run.reset();
        ZestrelGame::SetIsLevelDesigner(false);
        ZestrelGame::SetIsFastPlaying(false);
    }

    static std::shared_ptr<LevelField> Field() { return GamePlay::LevelFieldInstance(); }
    // Null once the level field is gone. The frame loops use that as an end condition, so it must
    // stay callable when no level is open.
    static std::shared_ptr<BerryCatching> Mode() { return Field() ? Field()->BerryCatchingInstance() : nullptr; }

    // Needs a level field: call it only after ready has been seen true.
    engine::Point CellOnStage(int x, int y) const
    {
        engine::Point point;
        Field()->LevelCoordsToGlobalCoords(x, y, point);
        return point;
    }

    // The swap that meets the level's goals.
    void WinningSwap()
    {
        const auto from = CellOnStage(3, 1), to = CellOnStage(3, 2);
        touches->drag(from.x, from.y, to.x, to.y, 4);
    }

    // One frame in which the finger, if the mode shows the mixer, moves under the lowest
    // falling piece, as a player would.
    void FollowFallingPieces()
    {
        const auto mode = Mode();
        const auto mixer = mode ? mode->ControlledMixerInstance() : nullptr;
        // A targetX below zero means nothing to catch. The y axis points down, so the lowest piece
        // has the largest y: of berries at 120 and 300, the one at 300 wins.
        double targetX = -1, lowest = -1e9;
        if (mixer && mixer->IsShown()) {
            for (const auto& bonus : mode->MovesLeftBonusItemsInstance()->Bonuses()) {
                const auto& berry = bonus->BigBerry();
                // A berry without a parent is not on the display list, so there is nothing on
                // screen to follow yet.
                if (berry->IsActive() && !berry->IsCaught() && berry->Image()->parent() && berry->Image()->y() > lowest) {
                    lowest = berry->Image()->y();
                    targetX = berry->Image()->x();
                }
            }
            // Thrown berries count only when no big berry was found, and the first catchable one
            // in list order is taken, not the lowest. The aim is the middle of its box: x 100 and
            // width 40 give 120.
            for (const auto& item : mode->LevelItemsCatchingInstance()->Items())
                if (targetX < 0 && item->IsActive() && !item->IsCaught())
                    targetX = item->CatchBox().x + item->CatchBox().width / 2;
        }
        if (targetX >= 0) {
            // The target is in the mixer sprite's coordinates while touches are in stage
            // coordinates. The mixer cannot be null here, since targetX is set only inside the
            // branch that checked it.
            const engine::Point stage = mixer->GetSprite()->localToGlobal(engine::Point(static_cast<float>(targetX), 0));
            // The finger goes down once and stays down, as fingerDown is never cleared. With no
            // target it simply rests where it was.
            if (!fingerDown) {
                touches->press(stage.x, stage.y + 300);
                fingerDown = true;
            }
            touches->move(stage.x, 300);
        }
        // Exactly one step per call, with or without a target, so callers can count calls as
        // frames.
        run->Step();
    }

    std::unique_ptr<GameRun> run;
    std::unique_ptr<zestrel::test::SyntheticTouches> touches;
    // One entry per hand-over, so an empty list means the level has not ended, and the size shows
    // whether it was handed over more than once.
    std::vector<std::shared_ptr<ExitLevelParams>> records;
    bool ready = false;
    bool fingerDown = false;
};

int Score()
{
    return static_cast<int>(ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetGainScoreGoal()->Collected());
}

} // namespace

TEST(BonusModeTest, WonLevelPlaysTheWholeModeInOrderAndHandsOverOnce)
{
    BonusModeRun level(GameRun::Variant::Mobile, "ios", 640, 1136);
    ASSERT_TRUE(level.ready);
    const auto field = BonusModeRun::Field();
    const auto mode = field->BerryCatchingInstance();
    const auto mixer = mode->ControlledMixerInstance();
    // Held here: the level page releases its parts when it closes.
    const auto jump = field->OnGoalsCompleteItemsJumpingInstance();
    const auto logo = mode->ZestrelLogoInstance();
    const auto throws = mode->LevelItemsCatchingInstance();
    const auto bonuses = mode->MovesLeftBonusItemsInstance();
    const auto stars = field->DoubleZestrelModeFXInstance();
    level.WinningSwap();

    // The order of the chain, as first seen frame by frame.
    std::vector<std::string> seen;
    // Keeps only the first sighting of a step, so seen lists them by when they began. Steps that
    // begin in the same frame are listed in the order of the note calls below.
    const auto note = [&](const std::string& step, bool now) {
        if (now && (seen.empty() || std::find(seen.begin(), seen.end(), step) == seen.end()))
            seen.push_back(step);
    };
    std::size_t edges = 0, starCount = 0;
    bool shotJump = false, shotLogo = false, shotCatch = false;
    // A start score of -1 stands for a mode that has not begun. The moves are read before the
    // loop's first frame, and the checks at the end expect one less, the price of the winning
    // swap.
    int scoreAtModeStart = -1, moves = ZestrelGame::GamePlayParametersInstance()->MovesLeft();
    for (int frame = 0; frame < 2400 && level.records.empty() && BonusModeRun::Mode(); ++frame) {
        level.FollowFallingPieces();
        const bool jumping = jump->IsActive();
        note("jump", jumping);
        // The flag stays false if Shot returns an empty result, so the next frame tries again.
        if (jumping && !shotJump)
            shotJump = !level.run->Shot("bonus_1_jump").empty();
        note("mode", mode->IsActive());
        if (mode->IsActive() && scoreAtModeStart < 0)
            scoreAtModeStart = Score();
        note("logo", logo->IsActive());
        if (logo->IsActive() && frame % 60 == 0 && !shotLogo && seen.back() == "logo")
            shotLogo = !level.run->Shot("bonus_2_logo").empty();
        note("mixer", mixer->IsShown());
        note("throws", throws->IsActive());
        note("bonuses", bonuses->IsActive());
        // Strictly more than 1000: from a start of 2000, a score of 3000 takes no picture yet and
        // 3050 does.
        if (!shotCatch && bonuses->IsActive() && Score() > scoreAtModeStart + 1000)
            shotCatch = !level.run->Shot("bonus_3_mixer_catching").empty();
        // The mode is also inactive before it begins, so the start score tells the two apart.
        const bool over = !mode->IsActive() && scoreAtModeStart >= 0;
        if (over && std::find(seen.begin(), seen.end(), "mode over") == seen.end())
                note("mode over", over);
        // Copied only while the mode is active, so the values left after the loop are those of its
        // last active frame.
        if (mode->IsActive()) {
            edges = stars->Edges().size();
            starCount = stars->Stars().size();
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"jump", "mode", "logo", "mixer", "throws", "bonuses", "mode over"}));
    EXPECT_TRUE(shotJump && shotLogo && shotCatch);

    // The exit record comes back exactly once, some frames after the win road.
    level.run->Step(300);
    // The 300 extra frames give a second hand-over time to show up. The assertion also guards the
    // call to front below.
    ASSERT_EQ(level.records.size(), 1u);
    const auto& record = *level.records.front();
    EXPECT_TRUE(record.mixer_was_moved());
    EXPECT_EQ(record.moves(), moves - 1);
    // At least one thrown berry (50 or more) and one big berry (1000) were caught.
    EXPECT_GE(record.score_earned() - scoreAtModeStart, 1050);
    // The bonuses are paid out of the moves left without lowering this counter, so only the swap's
    // move is missing.
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->MovesLeft(), moves - 1);
    // That makes 30 edges and 120 stars, four stars to an edge.
    EXPECT_EQ(edges, 2u * (7 + 8));
    EXPECT_EQ(starCount, 8u * (7 + 8));
}

// Every catch scores in the frame the berry lands in the mixer: a thrown board berry
// (its multiplier + 1) x 50, a big berry of a move left 1,000, and nothing else moves the
// score while the berries fly. The board's berries get multipliers 0 to 4 by column first.
TEST(BonusModeTest, EachCatchScoresItsBerryAsItLands)
{
    BonusModeRun level(GameRun::Variant::Mobile, "ios", 640, 1136);
    ASSERT_TRUE(level.ready);
    const auto field = BonusModeRun::Field();
    const auto mode = field->BerryCatchingInstance();
    const auto throws = mode->LevelItemsCatchingInstance();
    const auto bonuses = mode->MovesLeftBonusItemsInstance();
    level.WinningSwap();

    std::vector<int> multipliers;  // of the thrown berries, in throw order
    std::vector<bool> thrownCaught, bigCaught;
    int caughtWithMultiplier = 0, caughtPlain = 0, caughtBig = 0;
    for (int frame = 0; frame < 2400 && level.records.empty() && BonusModeRun::Mode(); ++frame) {
        // Runs once, in the first frame that finds the mode active and before that frame's step.
        // Later the berries would already be flying, and their order could no longer be read off
        // the board.
        if (multipliers.empty() && mode->IsActive()) {
            ASSERT_FALSE(throws->IsActive()) << "set before the throw";
            // The throw's order: rows from the bottom, each from the left.
            for (int y = field->LevelHeight() - 1; y >= 0; --y)
                for (int x = 0; x < field->LevelWidth(); ++x)
                    if (const auto berry = std::dynamic_pointer_cast<BerryItem>(field->GetItem(x, y)); berry && berry->IsBerryWithoutIce()) {
                        berry->MultiplierLocked(false);
                        // Columns 0 and 5 get 0, column 3 gets 3, so one row can hold both plain
                        // and multiplied berries.
                        berry->Multiplier(x % 5);
                        berry->UpdateMultiplierImage();
                        multipliers.push_back(x % 5);
                    }
            ASSERT_FALSE(multipliers.empty());
        }
        // Read before the step, so the difference afterwards belongs to this one frame.
        const int before = Score();
        level.FollowFallingPieces();
        int expected = 0;
        const auto& thrown = throws->Items();
        // Before the throw the list is empty and the sizes would differ. Once they match, item i
        // of the throw is the berry whose multiplier was stored at i.
        if (throws->IsActive() || !thrown.empty()) {
            ASSERT_EQ(thrown.size(), multipliers.size());
            thrownCaught.resize(thrown.size());
            for (std::size_t i = 0; i < thrown.size(); ++i)
                if (thrown[i]->IsCaught() && !thrownCaught[i]) {
                    thrownCaught[i] = true;
                    expected += (multipliers[i] + 1) * 50;
                    (multipliers[i] > 0 ? caughtWithMultiplier : caughtPlain) += 1;
                }
        }
        const auto& big = bonuses->Bonuses();
        // The list can grow as moves are spent. Resizing keeps the old flags and adds new ones as
        // false, so each catch is counted once.
        bigCaught.resize(big.size());
        for (std::size_t i = 0; i < big.size(); ++i)
            if (big[i]->BigBerry()->IsCaught() && !bigCaught[i]) {
                bigCaught[i] = true;
                expected += 1000;
                ++caughtBig;
            }
        // A berry of multiplier 2 and a big one landing together must give 150 + 1000 = 1150, and
        // a frame without a catch 0. Outside the mode other things may score, so those frames are
        // not compared.
        if (!multipliers.empty() && mode->IsActive()) {
            EXPECT_EQ(Score() - before, expected) << "frame " << frame;
        }
    }
    // Without these a run that caught nothing would pass, as every frame would expect 0 and get 0.
    EXPECT_GE(caughtWithMultiplier, 1);
    EXPECT_GE(caughtPlain, 1);
    EXPECT_GE(caughtBig, 1);
    EXPECT_EQ(level.records.size(), 1u);
}

TEST(BonusModeTest, DesignerFastPlayWatchesTheModeAtNormalSpeedAndLeavesItAtFive)
{
    BonusModeRun level(GameRun::Variant::Mobile, "ios", 640, 1136);
    ASSERT_TRUE(level.ready);
    ZestrelGame::SetIsFastPlaying(true);
    level.run->App().setSpeedMultiplier(5);
    const auto mode = BonusModeRun::Mode();
    const auto mixer = mode->ControlledMixerInstance();
    const auto logo = mode->ZestrelLogoInstance();
    level.WinningSwap();

    std::vector<double> duringLogo, withMixer;
    bool started = false, over = false;
    // Ends on the very frame the mode goes inactive, so the last check reads the speed right as
    // the mode leaves it. The record plays no part here.
    for (int frame = 0; frame < 2400 && !over; ++frame) {
        level.FollowFallingPieces();
        started = started || mode->IsActive();
        if (logo->IsActive())
            duringLogo.push_back(level.run->App().speedMultiplier());
        if (mode->IsActive() && mixer->IsShown())
            withMixer.push_back(level.run->App().speedMultiplier());
        over = started && !mode->IsActive();
    }
    ASSERT_TRUE(over);
    // Both lists must hold something: front on an empty vector is undefined, and all_of on an
    // empty range is true.
    ASSERT_FALSE(duringLogo.empty());
    ASSERT_FALSE(withMixer.empty());
    EXPECT_EQ(duringLogo.front(), 5.0);
    EXPECT_TRUE(std::all_of(withMixer.begin(), withMixer.end(), [](double m) { return m == 1.0; }));
    EXPECT_EQ(level.run->App().speedMultiplier(), 5.0);
}

// A level that ends with a great many moves left makes before its run only about as many
// bonuses as are in flight at once, and the rest as it spends the moves: every move is spent
// all the same, and the next run reuses what the last one made.
TEST(BonusModeTest, ManyMovesLeftMakeOnlyAFewBonusesBeforeTheirRun)
{
    BonusModeRun level(GameRun::Variant::Mobile, "ios", 640, 1136);
    ASSERT_TRUE(level.ready);
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    const auto layer = BonusModeRun::Mode()->ControlledMixerInstance()->GetItemsSprite();
    auto resources = std::make_shared<BonusResources>();
    resources->Fill();
    // Each bonus made holds the resources it draws from twice, in its sparkle and its berry;
    // the run holds them once more.
    const long before = resources.use_count();
    // With before at 1 and three bonuses made, the count is 1 + 1 + 6 = 8, and (8 - 1 - 1) / 2
    // gives 3. Another lasting holder of the resources would throw this off.
    const auto made = [&] { return (resources.use_count() - before - 1) / 2; };
    MovesLeftBonusItems bonuses;
    parameters->MovesLeft(9999);
    bonuses.FillPool(resources, layer);
    EXPECT_GE(made(), 1);
    EXPECT_LE(made(), MovesLeftBonusItems::READY_BONUSES);

    // More than twice what is made ready, so the first run has to make further bonuses while it is
    // under way.
    constexpr int MOVES = 2 * MovesLeftBonusItems::READY_BONUSES + 5;
    std::vector<std::shared_ptr<OneMoveBonus>> firstRun;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        parameters->MovesLeft(MOVES);
        int completed = 0;
        bonuses.Start(layer, [&completed] { ++completed; });
        // The first run may start with no more than the ready ones. The second already has all
        // MOVES bonuses from the first.
        EXPECT_LE(made(), run == 0 ? MovesLeftBonusItems::READY_BONUSES : MOVES) << "made as the run starts";
        for (int frame = 0; frame < 3600 && completed == 0; ++frame)
            level.run->Step();
        // Zero would mean the 3600 frames ran out, two that one step reported the end twice.
        EXPECT_EQ(completed, 1);
        const auto& spent = bonuses.Bonuses();
        ASSERT_EQ(spent.size(), static_cast<std::size_t>(MOVES)) << "one bonus for every move left";
        EXPECT_EQ(std::set<std::shared_ptr<OneMoveBonus>>(spent.begin(), spent.end()).size(), spent.size())
            << "no bonus spent twice in a run";
        // Holds after both runs, so the second made none of its own.
        EXPECT_EQ(made(), MOVES);
        if (run == 0)
            firstRun = spent;
        else
            EXPECT_TRUE(spent == firstRun) << "the second run reuses the first's bonuses";
    }
    bonuses.Delete();
}

struct CatchVariant {
    // Becomes part of the test's name and of the picture's, so it must be unique and use only
    // letters, digits and underscores.
    const char* name;
    GameRun::Variant variant;
    const char* device;
    int width, height;
};

// One process per variant: each plays a whole level and its bonus mode, which is slow.
class BigBerryCatch : public ::testing::TestWithParam<CatchVariant> {};

TEST_P(BigBerryCatch, BigBerriesAreCatchableOnAnEightRowBoard)
{
    const CatchVariant& v = GetParam();
    BonusModeRun level(v.variant, v.device, v.width, v.height);
    ASSERT_TRUE(level.ready);
    level.WinningSwap();
    const auto mode = BonusModeRun::Mode();
    int caughtBig = 0;
    const auto mixer = mode->ControlledMixerInstance();
    const auto bonuses = mode->MovesLeftBonusItemsInstance();
    double rectTop = 1e9;
    bool shotDuringBonuses = false;
    int bonusFrames = 0;
    for (int frame = 0; frame < 2400 && level.records.empty() && BonusModeRun::Mode(); ++frame) {
        level.FollowFallingPieces();
        if (mixer->IsShown())
            rectTop = std::min<double>(rectTop, mixer->GetCollisionRectangle().top());
        int caughtNow = 0;
        for (const auto& bonus : bonuses->Bonuses())
            caughtNow += bonus->BigBerry()->IsCaught();
        // The highest count seen is kept, so a list emptied at the end of the mode does not wipe
        // out the catches.
        caughtBig = std::max(caughtBig, caughtNow);
        if (bonuses->IsActive() && !shotDuringBonuses) {
            // Takes the picture in the 51st frame with bonuses active, and the flag then keeps it
            // to one.
            shotDuringBonuses = ++bonusFrames > 50;
            if (shotDuringBonuses)
                level.run->Shot(std::string("bonus_catch_") + v.name);
        }
    }
    // Smaller y is higher up, so the mixer's catching area must begin above the line where a berry
    // counts as missed. If the mixer never appeared, rectTop is still 1e9.
    EXPECT_LT(rectTop, MoveBonus::FlyingItem::MISS_LINE_Y);
    EXPECT_GE(caughtBig, 1);
    EXPECT_EQ(level.records.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, BigBerryCatch,
                         ::testing::Values(CatchVariant{"mobile_portrait", GameRun::Variant::Mobile, "android", 640, 1136},
                                           CatchVariant{"mobile_landscape", GameRun::Variant::Mobile, "android", 1136, 640},
                                           CatchVariant{"web", GameRun::Variant::Web, "android", 760, 640}),
                         [](const ::testing::TestParamInfo<CatchVariant>& info) { return std::string(info.param.name); });
