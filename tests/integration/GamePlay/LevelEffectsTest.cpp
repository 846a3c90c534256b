/*
 * Runs one real level and checks its effects against fixed numbers: praise messages, floating
 * scores, twinkling border stars, the berry mixer and the jump when the goals are done. The suite
 * builds a single game before its first test, and the tests step it frame by frame, so whatever
 * one test leaves running would carry on into the next. Tests therefore read their starting values
 * from the live level or reset them, and several end by stepping until their effect has run out.
 * Timings are counted in frames of 1/60 s, and checks near a time limit keep a frame or so of
 * margin.
 */
#include <gtest/gtest.h>

#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/BerryCatching/DoubleZestrelModeFX.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreText.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreTextsController.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreTextsPool.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/OnGoalsDoneItemsJumping/OnGoalsCompleteItemsJumping.h"
#include "GamePlay/LevelField/RewardingMessage/RewardingConditionDataAndTester.h"
#include "GamePlay/LevelField/RewardingMessage/RewardingMessageController.h"
#include "GamePlay/LevelField/RewardingMessage/RewardingMessageFX.h"
#include "LevelDesignerHost.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "Common/Items/Item.h"
#include "levelplay/GameRun.h"
#include "unit/Common/FatalText.h"

#include <cmath>
#include <memory>

using zestrel::test::GameRun;

namespace {

// One level page shared by the tests of this file: its effects need the level's sheets.
class LevelEffectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The level is handed over before the game is built, because nothing here enters a level
        // from the map.
        LevelDesignerHost::HandOver(ZESTREL_SOURCE_DIR "/tests/integration/GamePlay/BonusModeLevel.xml",
                                    [](const std::shared_ptr<ExitLevelParams>&) {});
        sRun = new GameRun(GameRun::Variant::Mobile, "ios", 640, 1136);
        // Waits at most 1200 frames, 20 s of game time. The outcome is kept instead of asserted
        // here, so that SetUp can report it for each test.
        sReady = sRun->StepUntil([] { return Field() && ZestrelGame::Instance()->GameCanBeTouchable(); }, 1200);
    }
    static void TearDownTestSuite()
    {
        delete sRun;
        sRun = nullptr;
        // This flag is static and would outlive the deleted game, so it is cleared for suites that
        // run later in the same process.
        ZestrelGame::SetIsLevelDesigner(false);
    }
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a level
    // field that never came up.
    void SetUp() override { ASSERT_TRUE(sReady); }

    static std::shared_ptr<LevelField> Field() { return GamePlay::LevelFieldInstance(); }
    // Frames of 1/60 s on the whole game.
    static void Frames(int count) { sRun->Step(count); }

    // Static because gtest makes a new fixture object for each test, while the game has to last
    // through the whole suite.
    static GameRun* sRun;
    static bool sReady;
};

GameRun* LevelEffectsTest::sRun = nullptr;
bool LevelEffectsTest::sReady = false;

} // namespace

TEST_F(LevelEffectsTest, PraiseLevelFollowsTheBerryCount)
{
    // Levels begin at 15, 27, 39, 51 and 63 berries, 12 apart. Pairs such as 14 and 15 or 62 and
    // 63 pin the edge from both sides, and 400 shows that level 5 is the top.
    const struct {
        int berries, level;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {26, 1}, {27, 2}, {38, 2}, {39, 3}, {51, 4}, {62, 4}, {63, 5}, {400, 5}};
    RewardingConditionDataAndTester counts;
    for (const auto& c : cases) {
        counts.mBerriesCount = c.berries;
        counts.mScoreGained = 100000;  // only the berries decide
        EXPECT_EQ(counts.CurrentRewardingLevel(), c.level) << c.berries;
    }
}

TEST_F(LevelEffectsTest, PraiseShowsTheLevelReachedDropsLevelsDuringAMessageAndHoldsTheLastForRest)
{
    const auto praise = Field()->RewardingMessageControllerInstance();
    const auto fx = praise->MessageFX();
    // The level is shared, so counts from earlier play are cleared first; the totals below rely on
    // starting at zero.
    praise->Reset();
    praise->IncrementBerriesCount(10);
    EXPECT_FALSE(fx->IsActive());
    praise->IncrementBerriesCount(30);  // 40 in one go: level 3 only
    ASSERT_TRUE(fx->IsActive());
    EXPECT_EQ(fx->ShownImage()->texture()->frameWidth(), 170);  // the "Super!" picture
    praise->IncrementBerriesCount(20);  // 60: level 4 reached while level 3 shows, dropped
    praise->IncrementScore(5000);
    EXPECT_EQ(praise->CurrentLevel(), 4);

    // The message grows in for 0.5 s, stays just over 1 s and leaves in 0.2 s.
    Frames(29);
    EXPECT_EQ(fx->State(), RewardingMessageFX::APPEARING);
    // 29 frames are 0.483 s and 31 are 0.517 s, so the two checks stand on either side of the 0.5
    // s growth.
    Frames(2);
    EXPECT_EQ(fx->State(), RewardingMessageFX::STAYING);
    EXPECT_FLOAT_EQ(fx->ShownImage()->scaleX(), 1.f);
    // Now 92 frames in, 1.533 s, which is just past 0.5 s of growing and 1 s of staying. The next
    // 13 frames, 0.217 s, outlast the 0.2 s exit.
    Frames(61);
    EXPECT_EQ(fx->State(), RewardingMessageFX::DISAPPEARING_TEXT);
    Frames(13);
    EXPECT_FALSE(fx->IsActive());
    EXPECT_EQ(fx->ShownImage()->parent(), nullptr);

    // Level 5 waits for the board to rest, and shows once.
    praise->IncrementBerriesCount(3);
    // 10 + 30 + 20 + 3 makes 63 berries, exactly where level 5 begins.
    EXPECT_TRUE(praise->ReachedLastLevel());
    EXPECT_FALSE(fx->IsActive());
    praise->OnAllCascadesDone();
    ASSERT_TRUE(fx->IsActive());
    Frames(120);
    EXPECT_FALSE(fx->IsActive());
    praise->OnAllCascadesDone();
    EXPECT_FALSE(fx->IsActive());

    // Reached while a lower message shows, level 5 is never shown.
    praise->Reset();
    praise->IncrementBerriesCount(15);
    ASSERT_TRUE(fx->IsActive());
    // The total jumps to 75, past 63, while the level 1 message is still up.
    praise->IncrementBerriesCount(60);
    Frames(120);
    praise->OnAllCascadesDone();
    EXPECT_FALSE(fx->IsActive());
    EXPECT_EQ(unittest::FatalText([&] {
                  fx->Show(nullptr, 1);
                  fx->Show(nullptr, 1);
              }).substr(0, 52),
              "[Error] RewardingMessageFX::Show - called when is ac");
    // The message from the first Show above is still up; it runs out here so that the next test
    // finds none.
    Frames(120);
}

TEST_F(LevelEffectsTest, MatchScoresFloatInTheirColourAndReturnToTheirColoursPool)
{
    const auto scores = Field()->MatchScoreTextsControllerInstance();
    // Idle counts are read first and later compared by difference, so the test doesn't depend on
    // how many texts the pool holds.
    const int redIdle = scores->Pool()->IdleCount(1), blueIdle = scores->Pool()->IdleCount(4);
    EXPECT_GT(redIdle, 0);  // made with the level, not mid-turn
    scores->ShowScore(60, 1, 100, 200);
    scores->ShowScore(120, 1, 150, 200);
    ASSERT_EQ(scores->InFlyTexts().size(), 2u);
    // Kept past the flight, so that texts handed out later can be compared with these two.
    const auto first = scores->InFlyTexts()[0], second = scores->InFlyTexts()[1];
    EXPECT_EQ(scores->Pool()->IdleCount(1), redIdle - 2);
    EXPECT_EQ(first->Text()->text(), "60");
    EXPECT_FLOAT_EQ(first->Text()->scaleX(), 0.f);  // hidden until its first keyframe
    EXPECT_FLOAT_EQ(first->Text()->alpha(), 0.f);
    Frames(2);
    ASSERT_EQ(first->Text()->DigitImages().size(), 2u);
    const auto& digits = first->Text()->DigitImages();
    // Neighbouring digits overlap by 4 units: a digit 30 wide would put the next one 26 further
    // on.
    EXPECT_FLOAT_EQ(digits[1]->x() - digits[0]->x(), digits[0]->texture()->frameWidth() - 4);
    EXPECT_GT(first->Text()->scaleX(), 0.f);
    EXPECT_FLOAT_EQ(first->Text()->x(), 100.f);
    Frames(90);
    EXPECT_TRUE(scores->InFlyTexts().empty());
    EXPECT_EQ(scores->Pool()->IdleCount(1), redIdle);
    EXPECT_EQ(scores->Pool()->IdleCount(4), blueIdle);
    scores->ShowScore(80, 4, 10, 10);  // another colour takes a text of its own
    EXPECT_EQ(scores->Pool()->IdleCount(1), redIdle);
    EXPECT_EQ(scores->Pool()->IdleCount(4), blueIdle - 1);
    EXPECT_NE(scores->InFlyTexts()[0], first);
    EXPECT_NE(scores->InFlyTexts()[0], second);
    scores->ShowScore(60, 1, 10, 10);  // and a red one that has flown is reused first
    // Index 1, because the blue 80 is still flying at index 0.
    EXPECT_EQ(scores->InFlyTexts()[1]->Type(), 1);
    EXPECT_TRUE(scores->InFlyTexts()[1] == first || scores->InFlyTexts()[1] == second);
    EXPECT_EQ(scores->Pool()->IdleCount(1), redIdle - 1);
    EXPECT_EQ(unittest::FatalText([&] { scores->ShowScore(60, Item::FIRST_BIG_BERRY, 0, 0); }),
              "[Error] MatchScoreTextsPool::Get - type is not a berry type;l=1");
    Frames(90);
}

TEST_F(LevelEffectsTest, BorderStarsTwinkleByTheirTable)
{
    // The first quarter second follows a sine up to full size, so halfway, at 0.125, the scale is
    // about 0.707 and not 0.5. A negative time, before the star's start, gives 0.
    const struct {
        double t, scale;
    } cases[] = {{-0.2, 0}, {0, 0}, {0.125, std::sin(0.25 * M_PI)}, {0.25, 1}, {0.5, 0.6}, {0.75, 0.3}, {1.25, 0.9}};
    for (const auto& c : cases)
        EXPECT_NEAR(DoubleZestrelModeFX::StarScale(c.t), c.scale, 1e-9) << c.t;
}

TEST_F(LevelEffectsTest, MixerSteersLeansAndBobsByItsFormulas)
{
    const auto mixer = Field()->BerryCatchingInstance()->ControlledMixerInstance();
    const auto sprite = mixer->GetSprite();
    // OnPointer takes stage coordinates while TargetX is in the sprite's own, so positions are
    // converted and hold at any layout scale.
    const auto toStage = [&](double x) { return sprite->localToGlobal(engine::Point(static_cast<float>(x), 0)).x; };

    // Before the slide-in a touch puts the hidden mixer at once; the top-left corner is ignored.
    mixer->OnPointer(toStage(100), 300);
    EXPECT_DOUBLE_EQ(mixer->TargetX(), 100);
    EXPECT_DOUBLE_EQ(mixer->BodyX(), 100);
    mixer->OnPointer(3, 2);
    EXPECT_DOUBLE_EQ(mixer->TargetX(), 100);
    mixer->OnPointer(toStage(-500), 300);
    EXPECT_GT(mixer->TargetX(), 0);  // clamped to a quarter body inside the board
    mixer->OnPointer(toStage(100), 300);
    EXPECT_FALSE(mixer->MixerWasMoved());

    bool shown = false;
    mixer->Show([&] { shown = true; });
    Frames(19);
    ASSERT_TRUE(shown);
    Frames(60);
    const double rest = mixer->RestLineY();
    EXPECT_NEAR(mixer->BodyY(), rest, 0.01);

    // x += d · dt · 20 every frame.
    mixer->OnPointer(toStage(190), 300);
    const double before = mixer->BodyX();
    Frames(1);
    // 20/60 closes a third of the gap per frame: from 100 towards 190 the body moves 30 in the
    // first frame.
    EXPECT_NEAR(mixer->BodyX() - before, (190 - before) / 60.0 * 20, 1e-3);
    EXPECT_FALSE(mixer->MixerWasMoved());  // 90 units so far
    // The distance adds up along the pointer's targets, not the body's path: 100 to 190 is 90,
    // back to 90 makes 190, and on to 80 makes 200, which passes the limit.
    mixer->OnPointer(toStage(90), 300);
    EXPECT_FALSE(mixer->MixerWasMoved());  // exactly 190 is not moved
    mixer->OnPointer(toStage(80), 300);
    EXPECT_TRUE(mixer->MixerWasMoved());
    EXPECT_GT(std::abs(mixer->BodyRotation()), 0);

    // The bobbing of one board berry's catch, frame by frame.
    Frames(240);
    // The drags below are only right from a standstill, so the earlier bobbing must have died out.
    ASSERT_NEAR(mixer->DownDrag(), 0, 1e-6);
    mixer->OnItemFallInMixer(1);
    const double drags[] = {1.28, 2.05, 2.46, 2.62, 2.62, 2.52, 2.35};
    double previous = 0;
    for (double expected : drags) {
        Frames(1);
        EXPECT_NEAR(mixer->DownDrag(), expected, 0.005);
        EXPECT_NEAR(mixer->BodyY(), rest + previous, 0.01);  // the body shows last frame's drag
        previous = mixer->DownDrag();
    }
    EXPECT_EQ(unittest::FatalText([&] {
                  mixer->Show(nullptr);
                  mixer->Show(nullptr);
              }),
              "[Error] ControlledMixer::Show - called when is active;l=1");
}

TEST_F(LevelEffectsTest, GoalsDoneJumpRipplesOverTheBoardAndPutsEveryPieceBack)
{
    const auto field = Field();
    const auto jumping = field->OnGoalsCompleteItemsJumpingInstance();
    std::vector<std::pair<double, double>> starts;
    // Stored row by row, seven to a row, so entry i belongs to column i % 7 and row i / 7: entry
    // 10 is column 3, row 1.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x)
            starts.emplace_back(field->GetItem(x, y)->X(), field->GetItem(x, y)->Y());
    int completions = 0;
    jumping->Start([&] { ++completions; });
    EXPECT_EQ(jumping->JumpingItems().size(), 56u);  // every piece of the fixture is a plain berry
    EXPECT_FALSE(ZestrelGame::Instance()->GameCanBeTouchable());
    EXPECT_EQ(unittest::FatalText([&] { jumping->Start(nullptr); }),
              "[Error] OnGoalsCompleteItemsJumping::Start - called when is active;l=1");
    Frames(20);
    bool someoneOffItsPlace = false;
    for (int i = 0; i < 56; ++i)
        someoneOffItsPlace = someoneOffItsPlace || field->GetItem(i % 7, i / 7)->Y() != starts[static_cast<size_t>(i)].second;
    EXPECT_TRUE(someoneOffItsPlace);
    // The last column starts within 0.2 × 6/7 + 0.1 s and jumps for 0.6 s.
    Frames(static_cast<int>((0.2 * 6 / 7 + 0.1 + 0.6) * 60) - 20 + 2);
    // The sum is 52.28 frames, cut to 52; less the 20 already run and plus 2 spare, that steps 34
    // more, 54 in all or 0.9 s.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(jumping->IsActive());
    for (int i = 0; i < 56; ++i) {
        const auto piece = field->GetItem(i % 7, i / 7);
        EXPECT_DOUBLE_EQ(piece->X(), starts[static_cast<size_t>(i)].first);
        EXPECT_DOUBLE_EQ(piece->Y(), starts[static_cast<size_t>(i)].second);
        EXPECT_DOUBLE_EQ(piece->ScaleX(), 1);
        EXPECT_DOUBLE_EQ(piece->ScaleY(), 1);
    }
    Frames(2);
    // Steps past the end to show that the callback isn't called again.
    EXPECT_EQ(completions, 1);
}
