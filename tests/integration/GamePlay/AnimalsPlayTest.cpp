// Moles and hamsters on small fixture levels, played by synthetic touches on the real game
// and stepped frame by frame; their figures and handlers are also driven directly there,
// where the level's textures and animation data are loaded.
#include "support/OutOfMovesNotice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levelplay/GameRun.h"
#include "Common/AnimationUtils/MultipleAnimationData.h"
#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Interfaces/HUD/IResourceGoalHUD.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/RasterDigitText.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/HamsterItem/HamsterBreath.h"
#include "GamePlay/Items/HamsterItem/HamsterGoodBye.h"
#include "GamePlay/Items/HamsterItem/HamsterItem.h"
#include "GamePlay/Items/HamsterItem/HamsterToGoal.h"
#include "GamePlay/Items/MoleItem/AwakenMole/AwakenMole.h"
#include "GamePlay/Items/MoleItem/AwakenMole/StealerMole.h"
#include "GamePlay/Items/MoleItem/MoleCounter.h"
#include "GamePlay/Items/MoleItem/MoleIdle.h"
#include "GamePlay/Items/MoleItem/MoleItem.h"
#include "GamePlay/Items/MoleItem/StunnedMole.h"
#include "GamePlay/LevelField/AnimalsActions/AnimalsActionsHandler.h"
#include "GamePlay/LevelField/AnimalsActions/HamsterActionsHandler.h"
#include "GamePlay/LevelField/AnimalsActions/MolesActionsHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HamstersHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/MolesHandler.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemsSwapper.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelPopups/LevelNotice.h"
#include "GamePlay/VisibleItemsPool.h"
#include "LevelDesignerHost.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/input/TouchProcessor.h"
#include "unit/Common/FatalText.h"

using zestrel::test::GameRun;

namespace {

// One frame at 60 a second, for the snatch that is advanced by hand and not by the game.
constexpr double FRAME = 1.0 / 60;

// Asked for again at each use and not stored, because a retry replaces the field with a new
// object.
std::shared_ptr<LevelField> Field() { return GamePlay::LevelFieldInstance(); }
GamePlay::LevelField::LevelData& Board() { return *Field()->LevelDataInstance(); }
// The cast gives null when the cell holds another kind of piece, so MoleAt and HamsterAt both
// fetch an animal and answer whether one is there.
std::shared_ptr<MoleItem> MoleAt(int x, int y) { return std::dynamic_pointer_cast<MoleItem>(Field()->GetItem(x, y)); }
std::shared_ptr<HamsterItem> HamsterAt(int x, int y) { return std::dynamic_pointer_cast<HamsterItem>(Field()->GetItem(x, y)); }
int MovesLeft() { return ZestrelGame::GamePlayParametersInstance()->MovesLeft(); }
// Reads the goal that counts hamsters of any colour. The goal is dereferenced unchecked, so call
// this on a level that has one, as level 63 does.
int HamstersCollected()
{
    return ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetCollectResourceGoals()->GetItemCollectGoalRefByType(Item::ANY_HAMSTER)->Collected();
}

// Two cells in level coordinates, the first being where the finger goes down. The -1 defaults mean
// that no swap was found.
struct Swap {
    int x = -1, y = -1, toX = -1, toY = -1;
};

// One fixture level on the designer's host, as a player sees it.
class AnimalsLevel {
public:
    // The order matters: the seed is fixed before the game makes its first random draw, and the
    // level is handed over before the run starts and loads it. A constructor cannot hold a fatal
    // gtest assertion, so the outcome of the wait is kept in mReady for the caller to assert.
    explicit AnimalsLevel(int level)
    {
        RandomSource::Seed(7);
        LevelDesignerHost::HandOver(ZESTREL_SOURCE_DIR "/assets/levels/fixtures/Level" + std::to_string(level) + ".xml",
                                    [](const std::shared_ptr<ExitLevelParams>&) {});
        mRun = std::make_unique<GameRun>(GameRun::Variant::Mobile, "ios", 640, 1136);
        mReady = WaitForRest(1500);
    }
    // The game goes down first, while the designer flag is still set. Clearing the flag afterwards
    // keeps it from leaking into later tests of the same process.
    ~AnimalsLevel()
    {
        mRun.reset();
        ZestrelGame::SetIsLevelDesigner(false);
    }

    GameRun& Run() { return *mRun; }
    bool Ready() const { return mReady; }
    // Also false while there is no field, so it can be polled through loading and through the
    // change of page on a retry.
    static bool AtRest()
    {
        const auto field = Field();
        return field && ZestrelGame::Instance()->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest();
    }
    bool WaitForRest(int frames = 900) { return mRun->StepUntil([] { return AtRest(); }, frames); }

    engine::Point Centre(int x, int y) const
    {
        engine::Point point;
        Field()->LevelCoordsToGlobalCoords(x, y, point);
        return point;
    }
    // The event is only queued; the step after it lets the game handle it. Each phase of a drag
    // therefore falls in a frame of its own.
    void Touch(engine::TouchPhase phase, const engine::Point& at)
    {
        mRun->App().touchProcessor().enqueue(0, phase, at.x, at.y);
        mRun->Step();
    }
    // A finger drags the piece more than half a cell towards its neighbour.
    void Drag(const Swap& swap)
    {
        const engine::Point from = Centre(swap.x, swap.y);
        const engine::Point to = Centre(swap.toX, swap.toY);
        Touch(engine::TouchPhase::Began, from);
        // The finger stops at 0.2, 0.4, 0.6 and 0.8 of the way. With centres 50 apart that is 10,
        // 20, 30 and 40, so the halfway mark is passed on the third move.
        for (int i = 1; i <= 4; ++i) {
            const float t = 0.2f * static_cast<float>(i);
            Touch(engine::TouchPhase::Moved, engine::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        }
        // The release is at the same 0.8 as the last move, so lifting the finger adds no further
        // movement.
        Touch(engine::TouchPhase::Ended, engine::Point(from.x + (to.x - from.x) * 0.8f, from.y + (to.y - from.y) * 0.8f));
    }

    // A swap of two plain berries that lines up three berries, with every cell of the line
    // in the allowed columns and, when asked, away from the animals (so none is stunned).
    static Swap FindSwap(int firstColumn, bool awayFromAnimals = true)
    {
        auto& board = Board();
        const int w = board.Width(), h = board.Height();
        // Cells off the board read as 0, so a line running past the edge fails the berry checks
        // below without a bounds test of its own. This needs 0 not to be a berry type.
        const auto at = [&](std::vector<int>& t, int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : t[static_cast<size_t>(y * w + x)]; };
        // Looks at the cell and its four side neighbours, not the diagonals. It reads the live
        // board and not the swapped copy, which gives the same answer because only berries change
        // places in the copy. At an edge it asks for cells one step outside, so GetType has to
        // accept those.
        const auto nearAnimal = [&](int x, int y) {
            for (const auto& d : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int type = board.GetType(x + d.first, y + d.second);
                if (Item::IsMole(type) || Item::IsFox(type) || Item::IsHamster(type))
                    return true;
            }
            return false;
        };
        // A copy of the board in row order, where (3, 2) on a board 8 wide is index 19. Swaps are
        // tried on this copy, so the search leaves the running level untouched.
        std::vector<int> types;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                types.push_back(board.GetType(x, y));
        // Only the right and lower neighbours are tried, since the left and upper ones would
        // repeat the same pairs from the other side. The second cell therefore also stays within
        // the allowed columns.
        for (int y = 0; y < h; ++y)
            for (int x = firstColumn; x < w; ++x)
                for (const auto& d : {std::pair{1, 0}, {0, 1}}) {
                    const int x2 = x + d.first, y2 = y + d.second;
                    if (x2 >= w || y2 >= h || !Item::IsBerryWithoutIce(at(types, x, y)) || !Item::IsBerryWithoutIce(at(types, x2, y2)))
                        continue;
                    std::swap(types[static_cast<size_t>(y * w + x)], types[static_cast<size_t>(y2 * w + x2)]);
                    // The whole board is scanned for lines, and one unsuitable line rejects the
                    // swap. With firstColumn 2, a line over columns 1 to 3 clears the flag even if
                    // another line lies wholly to the right.
                    bool line = false, clear = true;
                    for (int cy = 0; cy < h; ++cy)
                        for (int cx = 0; cx < w; ++cx)
                            for (const auto& step : {std::pair{1, 0}, {0, 1}}) {
                                const int a = at(types, cx, cy);
                                const int b = at(types, cx + step.first, cy + step.second);
                                const int c = at(types, cx + 2 * step.first, cy + 2 * step.second);
                                if (!Item::IsBerry(a) || !Item::IsBerry(b) || !Item::IsBerry(c) || !Item::TwoItemsMatchWithEachOther(a, b)
                                    || !Item::TwoItemsMatchWithEachOther(a, c))
                                    continue;
                                line = true;
                                for (int k = 0; k < 3; ++k)
                                    clear = clear && cx + k * step.first >= firstColumn
                                         && !(awayFromAnimals && nearAnimal(cx + k * step.first, cy + k * step.second));
                            }
                    // Undone before the result is used, so the next candidate starts from the real
                    // board again.
                    std::swap(types[static_cast<size_t>(y * w + x)], types[static_cast<size_t>(y2 * w + x2)]);
                    if (line && clear)
                        return {x, y, x2, y2};
                }
        // No swap fits: all four fields are -1, and callers assert that x is at least 0 before
        // dragging.
        return {};
    }

private:
    // Held by pointer because the level must be handed over before the run is built, and because
    // the destructor has to end the run before it clears the flag.
    std::unique_ptr<GameRun> mRun;
    bool mReady = false;
};

// The piece a mole holds in its steal container, if any.
std::shared_ptr<VisibleItem> PieceInBurrow(const MoleItem& mole)
{
    // The held piece is recognised by its sprite: a child of the mole's sprite that is also the
    // sprite of a piece on the field. This works while the piece still keeps its cell; once it has
    // flown in and the cell is empty, the result is null.
    for (const auto& child : mole.Awaken().Sprite()->children())
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x)
                if (Field()->GetItem(x, y)->GetSprite() == child)
                    return Field()->GetItem(x, y);
    return nullptr;
}

// One level page per suite: its pieces need the level's sheets and animation data.
template <int Level>
class LevelTest : public ::testing::Test {
protected:
    // One running game serves the whole suite, so each test finds the board, counters and moves as
    // the tests before it left them. Changing the order of the tests, or what they leave behind,
    // can break later ones.
    static void SetUpTestSuite() { sLevel = new AnimalsLevel(Level); }
    static void TearDownTestSuite()
    {
        // HamsterLevelTest and HamsterTouchTest name the same class and so share this pointer.
        // Deleting the level at the end of a suite gives the next one a fresh game.
        delete sLevel;
        sLevel = nullptr;
    }
    // A fatal failure here skips the test body, so no test plays on a level that did not come to
    // rest.
    void SetUp() override { ASSERT_TRUE(sLevel->Ready()); }
    static AnimalsLevel* sLevel;
};
template <int Level>
AnimalsLevel* LevelTest<Level>::sLevel = nullptr;

using MoleLevelTest = LevelTest<60>;
using HamsterLevelTest = LevelTest<62>;
using HamsterGoalTest = LevelTest<63>;
using HamsterTouchTest = LevelTest<62>;

}  // namespace

// Needs the level as loaded, with counters at 1 and 2 and 20 moves left, so it has to be the first
// test of its suite to run.
TEST_F(MoleLevelTest, MolesCountEveryMoveAndStealANeighbourIntoTheBurrowAtZero)
{
    auto& run = sLevel->Run();
    const auto centre = MoleAt(2, 2);
    const auto corner = MoleAt(5, 0);
    ASSERT_TRUE(centre && corner);
    EXPECT_EQ(centre->Counter().Text().text(), "1");
    EXPECT_EQ(corner->Counter().Text().text(), "2");
    run.Shot("mole_idle");

    // Move 1: the centre mole counts down to 0 and steals one of its four berries.
    sLevel->Drag({3, 4, 3, 5});
    // Stops in the first frame of the steal, because PieceInBurrow can find the piece only while
    // the field still has it in its cell.
    const bool steals = run.StepUntil([&] { return centre->Awaken().IsActive(); }, 600);
    ASSERT_TRUE(steals) << MovesLeft() << " " << centre->Counter().Text().text() << " stun " << centre->IsStuned() << " corner " << corner->Counter().Text().text() << " grab " << centre->Awaken().CanGrabSomething();
    EXPECT_EQ(corner->Counter().Text().text(), "1");
    EXPECT_FALSE(centre->Counter().IsShown());
    const auto stolen = PieceInBurrow(*centre);
    ASSERT_TRUE(stolen);
    const int sx = stolen->LevelX(), sy = stolen->LevelY();
    // The column and row distances add up to 1 only for the four side neighbours: (2, 3) gives 0 +
    // 1, while the diagonal (3, 3) gives 2.
    EXPECT_EQ(std::abs(sx - 2) + std::abs(sy - 2), 1) << sx << "," << sy;
    EXPECT_TRUE(stolen->IsBerryWithoutIce());
    // It keeps its cell until it has flown in.
    EXPECT_EQ(Field()->GetItem(sx, sy), stolen);
    EXPECT_EQ(Board().GetType(sx, sy), stolen->Type());
    run.Step(30);
    run.Shot("mole_acting");
    // From here the field's item and the board's type must both say empty. They are two records of
    // the same cell and have to change together.
    ASSERT_TRUE(run.StepUntil([&] { return Field()->GetItem(sx, sy) != stolen; }, 300));
    EXPECT_TRUE(Field()->GetItem(sx, sy)->IsEmpty());
    EXPECT_EQ(Board().GetType(sx, sy), Item::EMPTY_ITEM);
    EXPECT_EQ(stolen->GetParent(), nullptr);
    ASSERT_TRUE(sLevel->WaitForRest());
    EXPECT_EQ(MovesLeft(), 19);
    EXPECT_EQ(centre->Counter().Text().text(), "1");
    EXPECT_TRUE(centre->Counter().IsShown());
    EXPECT_TRUE(centre->Idle().IsEnabled());
    // After the refill the two records are compared again, now in every cell.
    for (int y = 0; y < Board().Height(); ++y)
        for (int x = 0; x < Board().Width(); ++x)
            EXPECT_EQ(Field()->GetItem(x, y)->Type(), Board().GetType(x, y)) << x << "," << y;

    // Move 2: the corner mole has one stealable neighbour, the berry below (left is iced).
    const Swap swap = AnimalsLevel::FindSwap(0);
    // What fell in after the first move decides which swaps exist, so this one is searched for and
    // not written down.
    ASSERT_GE(swap.x, 0);
    sLevel->Drag(swap);
    // The corner mole went from 2 to 1 on the first move, so this second move brings it to zero
    // and makes it act.
    ASSERT_TRUE(run.StepUntil([&] { return corner->Awaken().IsActive(); }, 600));
    const auto below = PieceInBurrow(*corner);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->LevelX(), 5);
    EXPECT_EQ(below->LevelY(), 1);
    EXPECT_EQ(corner->Awaken().GetMoleOrientation(*below), Direction::DOWN);
    ASSERT_TRUE(sLevel->WaitForRest());
    EXPECT_EQ(corner->Counter().Text().text(), "2");
    EXPECT_TRUE(Field()->GetItem(4, 0)->IsBerryWithIce());
}

TEST_F(MoleLevelTest, TheStealFacesItsPieceAndMolesWithNothingToTakeStartCountingAgain)
{
    const auto mole = MoleAt(2, 2);
    // A cascade of the earlier moves may have stunned it; the next swap would end that.
    mole->StopStun();
    auto& awaken = const_cast<AwakenMole&>(mole->Awaken());
    // The four side neighbours of the mole at (2, 2). Rows count downwards, so (2, 1) is above it.
    // The same list drives the replacing and restoring of pieces below.
    const struct {
        int x, y, direction;
    } cells[] = {{2, 1, Direction::UP}, {2, 3, Direction::DOWN}, {1, 2, Direction::LEFT}, {3, 2, Direction::RIGHT}};
    for (const auto& c : cells)
        EXPECT_EQ(awaken.GetMoleOrientation(*Field()->GetItem(c.x, c.y)), c.direction);
    // (3, 3) is diagonal to the mole and fits none of the four directions, which ends in a fatal
    // error and not in a default direction.
    EXPECT_NE(unittest::FatalText([&] { awaken.GetMoleOrientation(*Field()->GetItem(3, 3)); }).find("AwakenMole::GetMoleOrientation - unknown orientation"),
              std::string::npos);

    // Only plain berries are taken: with every neighbour an iced berry, a gap or off the
    // board there is nothing to take, and the counter never waits at zero.
    auto& board = Board();
    // The original pieces are kept alive here so they can be put back; later tests play on the
    // same board.
    std::vector<std::shared_ptr<VisibleItem>> kept;
    for (const auto& c : cells) {
        kept.push_back(Field()->GetItem(c.x, c.y));
        const auto iced = GamePlay::VisibleItemsPoolInstance()->GetBerryItem(Item::FIRST_BERRY_ICE);
        Field()->SetItemByLevelCoords(c.x, c.y, iced);
    }
    EXPECT_FALSE(awaken.CanGrabSomething());
    int calls = 0;
    // True means the count was accepted. The text changes to 0 at once, while the callback waits
    // for the counter's animation.
    ASSERT_TRUE(mole->DecrementCounter([&](const std::shared_ptr<MoleItem>&) { ++calls; }));
    EXPECT_EQ(mole->Counter().Text().text(), "0");
    EXPECT_EQ(calls, 0);
    // Eight frames in, the text is still scaled, so the change is under way. After eighteen it is
    // back at full size, shows 1 again, and the callback has come exactly once.
    sLevel->Run().Step(8);
    EXPECT_FALSE(mole->Counter().Text().scaleX() == 1.f);
    sLevel->Run().Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mole->Counter().Text().text(), "1");
    EXPECT_FLOAT_EQ(mole->Counter().Text().scaleX(), 1.f);
    EXPECT_FALSE(mole->WakeUp([](const std::shared_ptr<MoleItem>&) { ADD_FAILURE() << "woke with nothing to take"; }));
    for (size_t i = 0; i < kept.size(); ++i) {
        // The iced filler is released before the original is set, because after that the field no
        // longer leads to the filler.
        GamePlay::VisibleItemsPoolInstance()->ReleaseItem(Field()->GetItem(cells[i].x, cells[i].y));
        Field()->SetItemByLevelCoords(cells[i].x, cells[i].y, kept[i]);
    }
    (void)board;
    EXPECT_TRUE(awaken.CanGrabSomething());
}

TEST_F(MoleLevelTest, AStunnedMoleDoesNotCountAndItsStunPlaysItsLoopToTheEnd)
{
    auto& run = sLevel->Run();
    const auto mole = MoleAt(5, 0);
    const auto& stun = mole->Stunned();
    // The number depends on the moves played by earlier tests, so it is remembered here and not
    // written as a constant.
    const std::string shown = mole->Counter().Text().text();
    mole->Stun();
    EXPECT_EQ(stun.CurrentState(), StunnedMole::STATE_INTRODUCTION);
    EXPECT_FALSE(mole->Idle().IsEnabled());
    // A refused count returns false and must also leave the callback uncalled, so a caller must
    // not wait for one.
    EXPECT_FALSE(mole->DecrementCounter([](const std::shared_ptr<MoleItem>&) { ADD_FAILURE(); }));
    EXPECT_EQ(mole->Counter().Text().text(), shown);
    // No fox or mole counted: the handler has nothing to do for the stunned one.
    ASSERT_TRUE(run.StepUntil([&] { return stun.IsInStunLoopAnimation(); }, 120));
    EXPECT_EQ(stun.CurrentState(), StunnedMole::STATE_LOOP);
    run.Step(20);
    run.Shot("mole_stunned");

    // A stop in the loop lets the running pass finish before the end part.
    mole->StopStun();
    EXPECT_FALSE(mole->IsStuned());
    EXPECT_EQ(stun.CurrentState(), StunnedMole::STATE_ENDING);
    // Two frames after the stop the state already says ending while the loop part is still
    // playing. State and visible part differ on purpose here, so both are checked.
    run.Step(2);
    EXPECT_TRUE(stun.IsInStunLoopAnimation());
    EXPECT_FALSE(stun.IsInStunEndAnimation());
    ASSERT_TRUE(run.StepUntil([&] { return stun.IsInStunEndAnimation(); }, 120));
    ASSERT_TRUE(run.StepUntil([&] { return stun.CurrentState() == StunnedMole::NO_STATE; }, 120));
    EXPECT_TRUE(mole->Idle().IsEnabled());
    for (const auto& part : stun.Sprite()->children())
        EXPECT_FALSE(part->visible());

    // A stop in the begin part starts the end part at once; a stop with no stun shown is dropped.
    auto& standalone = const_cast<StunnedMole&>(stun);
    // From here the same mole's animation is driven directly, without Stun and StopStun. The count
    // must end at 1: the first stop comes with no stun shown and drops its callback, the later one
    // is reported.
    int ended = 0;
    standalone.StopStunAnimation([&] { ++ended; });
    standalone.StartStunAnimation();
    run.Step(1);
    ASSERT_EQ(standalone.CurrentState(), StunnedMole::STATE_INTRODUCTION);
    // A second start during the begin part changes nothing; the begin part is still the one
    // playing.
    standalone.StartStunAnimation();
    EXPECT_TRUE(standalone.IsInStunBeginAnimation());
    standalone.StopStunAnimation([&] { ++ended; });
    EXPECT_TRUE(standalone.IsInStunEndAnimation());
    EXPECT_FALSE(standalone.IsInStunBeginAnimation());
    ASSERT_TRUE(run.StepUntil([&] { return standalone.CurrentState() == StunnedMole::NO_STATE; }, 120));
    EXPECT_EQ(ended, 1);
}

TEST_F(MoleLevelTest, TheSnatchPullsThePieceInWhenTheBodyPassesTheGrabTime)
{
    const auto data = ZestrelGame::AllAnimationsDataInstance()->GetMultipleAnimationData("MoleSnatchRight");
    ASSERT_EQ(data->CountSingleAnimationsData(), 15);
    std::shared_ptr<const SingleAnimationData> body;
    for (int i = 0; i < data->CountSingleAnimationsData(); ++i)
        if (data->GetSingleAnimationData(i)->Name() == "body")
            body = data->GetSingleAnimationData(i);
    ASSERT_TRUE(body);
    // GRAB_TIME is a fraction of the body track's duration, counted after its delay. If the delay
    // were 0.1, the duration 1 and the fraction 0.5, the grab would be due at 0.6 seconds.
    const double expected = body->DefaultDelay() + StealerMole::GRAB_TIME * body->DefaultDuration();

    // This figure belongs to no level and is advanced by the loop below, so the test knows the
    // time that has passed exactly.
    StealerMole snatch;
    double elapsed = 0, grabbedAt = -1, endedAt = -1;
    int grabs = 0, ends = 0;
    snatch.Start(Direction::RIGHT, [&] { ++grabs, grabbedAt = elapsed; }, [&] { ++ends, endedAt = elapsed; });
    // A second start while active is fatal, and its empty callbacks must not replace the first
    // ones, which the counts below still expect.
    EXPECT_NE(unittest::FatalText([&] { snatch.Start(Direction::UP, [] {}, [] {}); }).find("StealerMole::Start - called when is active"), std::string::npos);
    // The limit of 5 seconds ends the loop even if the figure stays active; the count of ends then
    // fails the test.
    while (snatch.IsActive() && elapsed < 5) {
        // The time is added before the figure advances, so a callback sees the end of its frame. A
        // grab due at 0.41 seconds is recorded at frame 25, about 0.417, well within the two
        // frames allowed.
        elapsed += FRAME;
        snatch.advanceTime(FRAME);
    }
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(grabbedAt, expected, 2 * FRAME);
    EXPECT_GT(endedAt, grabbedAt);
    EXPECT_FALSE(snatch.Sprite()->visible());
    snatch.Delete();
}

TEST_F(HamsterLevelTest, NothingThatNeverMovesLetsAHamsterClimbPast)
{
    // Foxes and moles keep their cells for the whole level, so they hold a hamster back just
    // as another hamster or an empty cell does; the hamster then stays as it is.
    const auto blue = HamsterAt(3, 4);
    ASSERT_TRUE(blue);
    ASSERT_TRUE(Field()->GetItem(3, 3)->IsMole());
    const auto mole = Field()->GetItem(3, 3);
    const auto fox = VisibleItem::Make<VisibleItem>(Item::FOX);
    // This hamster comes from the pool and is released to it at the end, while the fox is made
    // directly and is deleted instead.
    const auto otherHamster = GamePlay::VisibleItemsPoolInstance()->GetHamsterItem(Item::FIRST_HAMSTER + 2);
    // The cast gives every entry the same pointer type, which the braced list needs for its
    // element type to be deduced.
    for (const auto& above : {mole, fox, std::static_pointer_cast<VisibleItem>(otherHamster), Field()->EmptyItemInstance()}) {
        Field()->SetItemByLevelCoords(3, 3, above);
        // The refusal has to show in three ways: a false result, no callback, and a hamster that
        // is inactive and still breathing.
        EXPECT_FALSE(blue->WakeUp([](const std::shared_ptr<HamsterItem>&) { ADD_FAILURE() << "climbed"; })) << above->Type();
        EXPECT_FALSE(blue->IsActive());
        EXPECT_TRUE(blue->Breath().IsEnabled());
    }
    // The mole goes back before the borrowed pieces are given up, and the next test relies on
    // finding it at (3, 3).
    Field()->SetItemByLevelCoords(3, 3, mole);
    GamePlay::VisibleItemsPoolInstance()->ReleaseItem(otherHamster);
    fox->Delete();
    // Two more frames would reveal a climb that was started late in spite of the refusals.
    sLevel->Run().Step(2);
    EXPECT_EQ(HamsterAt(3, 4), blue);
    EXPECT_EQ(Field()->GetItem(3, 3), mole);
    EXPECT_EQ(Board().GetType(3, 3), Item::MOLE);
}

TEST_F(HamsterLevelTest, AHamsterClimbsEachMoveThenLeavesOverTheTopAndTheLevelEnds)
{
    auto& run = sLevel->Run();
    const auto red = HamsterAt(1, 2);
    ASSERT_TRUE(red);
    const auto mole = MoleAt(3, 3);
    run.Shot("hamster_idle");

    // Move 1 (the line stuns the mole): the red hamster climbs, the blue one stays under the
    // mole, and on a move with a climb no mole counts.
    const auto above = Field()->GetItem(1, 1);
    sLevel->Drag({4, 3, 5, 3});
    ASSERT_TRUE(run.StepUntil([&] { return red->IsActive(); }, 600));
    EXPECT_TRUE(red->SwappedInLastMove());
    EXPECT_TRUE(above->SwappedInLastMove());
    run.Step(12);
    run.Shot("hamster_acting");
    ASSERT_TRUE(sLevel->WaitForRest());
    EXPECT_EQ(HamsterAt(1, 1), red);
    EXPECT_EQ(Field()->GetItem(1, 2), above);
    EXPECT_EQ(Board().GetType(1, 1), Item::FIRST_HAMSTER);
    EXPECT_EQ(Board().GetType(1, 2), above->Type());
    // Pieces are placed by the centre of their cell, so row 1 is at 1.5 cells and row 2 at 2.5.
    // With cells of 60 that is 90 and 150.
    const double cell = ZestrelGame::CommonParametersInstance()->LevelCellSize();
    EXPECT_DOUBLE_EQ(red->X(), 1.5 * cell);
    EXPECT_DOUBLE_EQ(red->Y(), 1.5 * cell);
    EXPECT_DOUBLE_EQ(above->Y(), 2.5 * cell);
    EXPECT_TRUE(HamsterAt(3, 4));
    EXPECT_EQ(mole->Counter().Text().text(), "2");
    EXPECT_TRUE(red->Breath().IsEnabled());

    // Move 2 climbs to the top row, move 3 leaves the board: the flow stops at once and the
    // level ends through the out-of-moves question.
    for (int move = 2; move <= 3; ++move) {
        // Starting at column 2 keeps the swap and its lines out of column 1, where the hamster
        // climbs. Lines beside animals are allowed, since a stunned mole does not disturb this
        // test.
        const Swap swap = AnimalsLevel::FindSwap(2, false);
        ASSERT_GE(swap.x, 0) << "move " << move;
        sLevel->Drag(swap);
        // Only the second move is waited out. The third stops the flow, so it is followed through
        // the hamster's own state below.
        if (move == 2) {
            ASSERT_TRUE(sLevel->WaitForRest());
        }
    }
    ASSERT_EQ(HamsterAt(1, 0), red);
    ASSERT_TRUE(run.StepUntil([&] { return red->IsGone(); }, 600));
    EXPECT_FALSE(Field()->LevelFlowInstance()->IsRunning());
    ASSERT_TRUE(run.StepUntil([&] { return red->GoodBye().SwitchedToBottom(); }, 200));
    EXPECT_EQ(red->GetParent(), Field()->GetBackEffectsNormalBlendingSprite());
    run.Shot("hamster_goodbye");
    ASSERT_TRUE(run.StepUntil([] { return testsupport::OutOfMovesNotice() != nullptr; }, 600));
    // The hamster is hidden but still holds its cell at the top. IsGoneHamster is what tells such
    // a cell from one with a hamster in play.
    EXPECT_FALSE(red->GetSprite()->visible());
    EXPECT_EQ(HamsterAt(1, 0), red);
    EXPECT_TRUE(Field()->IsGoneHamster(1, 0));
    // Three moves from 20 leave 17; the way out over the top costs no extra move.
    EXPECT_EQ(MovesLeft(), 17);

    // The designer's host plays the level again on retry.
    const auto before = Field();
    testsupport::OutOfMovesNotice()->OnRetryButtonClicked();
    // The old field can still be there and at rest in the first frames, so the wait asks for a
    // different object. Holding the old one also keeps its address from being reused for the new
    // field.
    ASSERT_TRUE(run.StepUntil([&] { return Field() && Field() != before && AnimalsLevel::AtRest(); }, 900));
    ASSERT_TRUE(HamsterAt(1, 2));
    EXPECT_FALSE(HamsterAt(1, 2)->IsGone());
    EXPECT_EQ(MovesLeft(), 20);
}

// The player moves a hamster itself: a tap on it selects it, and a drag from it onto a berry
// that makes a line is a move.
TEST_F(HamsterTouchTest, APlayerTapsAndDragsAHamsterLikeABerry)
{
    auto& run = sLevel->Run();
    const auto red = HamsterAt(1, 2);
    ASSERT_TRUE(red);
    const auto swapper = Field()->ItemsSwapperInstance();
    const auto tap = [&](int x, int y) {
        sLevel->Touch(engine::TouchPhase::Began, sLevel->Centre(x, y));
        sLevel->Touch(engine::TouchPhase::Ended, sLevel->Centre(x, y));
    };
    tap(1, 2);
    EXPECT_EQ(swapper->LastSelectedX(), 1);
    EXPECT_EQ(swapper->LastSelectedY(), 2);
    // A second tap on the selected piece clears the selection, which reads as -1.
    tap(1, 2);
    EXPECT_EQ(swapper->LastSelectedX(), -1);

    // The white berry it trades places with lines up in column 1 below it.
    sLevel->Drag({1, 2, 2, 2});
    // The move is awaited before the rest, because the level may still count as resting in the
    // frames before the swap is accepted.
    ASSERT_TRUE(run.StepUntil([] { return MovesLeft() == 19; }, 120));
    ASSERT_TRUE(sLevel->WaitForRest());
    // It landed in column 2 and climbed one row after the move.
    EXPECT_EQ(HamsterAt(2, 1), red);
    EXPECT_EQ(Board().GetType(2, 1), Item::FIRST_HAMSTER);
}

namespace {


// A goal display that only says where its items land.
class LandingGoal : public IResourceGoalHUD {
public:
    void AddItem(const std::shared_ptr<VisibleItem>&) override {}
    bool ItemsIsNeeded(int) const override { return true; }
    void AddInstantCollected(int) override {}
    void StartDoneAnimating(std::function<void()>) override {}
    bool CallWhenBecomeComplete(std::function<void()>) override { return false; }
    void X(double) override {}
    double X() const override { return 0; }
    void Y(double) override {}
    double Y() const override { return 0; }
    double Width() const override { return 0; }
    double Height() const override { return 0; }
    void SetLevelShowTransitionLine(double, double, double, double) override {}
    void GetGlobalBoundingRect(engine::Rectangle&) const override {}
    // A fixed point in global coordinates; the flight test converts the same (300, 40) to check
    // where the hamster ends up.
    void GetItemsGlobalTargetPoint(engine::Point& out) const override { out = engine::Point(300, 40); }
    void UpdateHUD() override {}
    void PrepareForLevelShowing() override {}
    // Completes at once, so a caller waiting for the display to appear is not held up.
    void OnShowingLevel(std::function<void()> onComplete) override { onComplete(); }
    void Delete() override {}
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>&) override {}
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>&, int) override {}
    void RemoveFromParent() override {}
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override { return nullptr; }
};

}  // namespace

TEST_F(HamsterGoalTest, AClimbLinesTheHamsterUpWithItsBerriesAndItGoesToItsGoal)
{
    ASSERT_TRUE(HamsterAt(2, 1));
    ASSERT_EQ(HamstersCollected(), 0);
    sLevel->Drag({3, 4, 4, 4});
    ASSERT_TRUE(sLevel->WaitForRest());
    EXPECT_EQ(HamstersCollected(), 1);
    // The collected hamster went back to the pool; the respawn of that move may have
    // brought it straight back, breathing, in the cave column.
    EXPECT_FALSE(Field()->GetItem(2, 0)->IsHamster());
    for (int y = 0; y < Board().Height(); ++y)
        for (int x = 0; x < Board().Width(); ++x)
            if (const auto hamster = HamsterAt(x, y)) {
                EXPECT_EQ(x, 1) << y;
                EXPECT_TRUE(hamster->Breath().IsEnabled());
                EXPECT_TRUE(hamster->GetSprite()->visible());
            }
}

// A level torn down while a collected hamster cheers, or while it flies into its goal
// display, takes the hamster with it: nothing holds it once the level's teardown is over.
TEST(HamsterTeardown, ALevelLeftMidFlightLeavesNoHamsterBehind)
{
    // Each pass builds a level of its own inside the loop, because the game is shut down in the
    // middle of it and could not be shared with a suite.
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "flying" : "cheering");
        AnimalsLevel level(63);
        ASSERT_TRUE(level.Ready());
        // A weak pointer watches the hamster without owning it; a shared one would keep it alive
        // and defeat the check at the end.
        std::weak_ptr<HamsterItem> hamster = HamsterAt(2, 1);
        ASSERT_FALSE(hamster.expired());
        level.Drag({3, 4, 4, 4});
        ASSERT_TRUE(level.Run().StepUntil([&] {
            // The lock lasts for one poll only, so no owner is left over when the wait ends.
            const auto red = hamster.lock();
            // The first pass stops while the hamster is active but not yet flying, the second once
            // it flies.
            return red && red->ToGoal().IsActive() && red->ToGoal().IsInFlyToGoal() == flying;
        }, 900));
        // The program's way out: the level page is deleted with the engine still running.
        ZestrelGame::Shutdown();
        // Checked while the level object still exists, so it is the shutdown that must have let go
        // of the hamster, not the end of the run.
        EXPECT_TRUE(hamster.expired());
    }
}

TEST_F(HamsterGoalTest, AMissingHamsterComesBackInACaveAtTheChanceAfterTheInterval)
{
    auto& run = sLevel->Run();
    const auto handler = Field()->HamstersActionsHandlerInstance();
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // The parameters are shared with the rest of the suite, so the original interval is kept here
    // and put back in the last line.
    const int interval = parameters->HamsterMovesInterval();
    // Each removed hamster is replaced by a berry, in the field and on the board alike, so no
    // empty cell is left behind and the two records agree.
    const auto removeHamsters = [] {
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x)
                if (HamsterAt(x, y)) {
                    Field()->HamstersHandlerInstance()->RemoveHamster(x, y);
                    const auto berry = Field()->SetNewItem(Item::FIRST_BERRY + 3, x, y, x, y);
                    Board().SetItem(x, y, berry->Type());
                }
    };
    // Searches the cave column from the bottom row up and returns the first usable row, or -1 when
    // there is none.
    const auto lowestUsableInCave = [] {
        for (int y = Board().Height() - 1; y >= 0; --y)
            if (Field()->GetItem(1, y)->CanBeUsedAsHamsterReSpawnCell())
                return y;
        return -1;
    };
    // Ends with the count of passed chances at 0 and no hamster on the board.
    const auto startAfresh = [&] {
        // An interval of 0 lets the next chance succeed, which is what brings the count back to 0.
        // The hamster it places is then cleared away again.
        parameters->HamsterMovesInterval(0);
        removeHamsters();
        ASSERT_TRUE(handler->ReSpawn([] {}));
        // These frames let the queued callback run. Until then the handler counts as active and
        // the next use could be fatal.
        run.Step(2);
        removeHamsters();
    };
    for (const int n : {0, 2, 3}) {
        startAfresh();
        parameters->HamsterMovesInterval(n);
        // An interval of n lets n chances pass and places on the one after: with 2, the calls give
        // false, false, true while the count goes 1, 2 and back to 0.
        for (int chance = 0; chance < n; ++chance) {
            EXPECT_FALSE(handler->ReSpawn([] { ADD_FAILURE() << "placed early"; })) << n;
            EXPECT_EQ(handler->SpawnsSkipped(), chance + 1);
        }
        // Worked out before the call, because the placed hamster will occupy the cell.
        const int row = lowestUsableInCave();
        ASSERT_GE(row, 0);
        int calls = 0;
        ASSERT_TRUE(handler->ReSpawn([&] { ++calls; })) << n;
        EXPECT_EQ(calls, 0);  // later, through the frame queue
        const auto placed = HamsterAt(1, row);
        ASSERT_TRUE(placed) << n;
        EXPECT_TRUE(placed->Type() == Item::FIRST_HAMSTER || placed->Type() == Item::FIRST_HAMSTER + 2);
        EXPECT_EQ(Board().GetType(1, row), placed->Type());
        EXPECT_TRUE(placed->Breath().IsEnabled());
        EXPECT_FALSE(placed->IsGone());
        EXPECT_EQ(handler->SpawnsSkipped(), 0);
        // The hamster is already on the board, but the handler stays active until its callback has
        // gone out; waking it in between is fatal.
        EXPECT_NE(unittest::FatalText([&] { handler->WakeUp([] {}); }).find("HamstersActionsHandler::WakeUp - called when is active"),
                  std::string::npos);
        run.Step(2);
        EXPECT_EQ(calls, 1);
    }
    run.Shot("hamster_respawned");
    // With both enabled colours on the board a move is no chance: the count stays.
    parameters->HamsterMovesInterval(0);
    // The last round left a hamster of one colour on the board; this call adds the missing one, so
    // both are present.
    ASSERT_TRUE(handler->ReSpawn([] {}));
    run.Step(2);
    parameters->HamsterMovesInterval(5);
    EXPECT_FALSE(handler->ReSpawn([] { ADD_FAILURE(); }));
    // The interval is 5 now, so a counted chance would have raised this to 1.
    EXPECT_EQ(handler->SpawnsSkipped(), 0);
    parameters->HamsterMovesInterval(interval);
}

TEST_F(HamsterGoalTest, AHamsterCheersWhereItStandsThenFliesToTheGoalsLandingPoint)
{
    auto& run = sLevel->Run();
    // Taken from the pool and placed on the goal layer by hand; it is not part of the board, so
    // the level's own goal is not involved.
    const auto hamster = GamePlay::VisibleItemsPoolInstance()->GetHamsterItem(Item::FIRST_HAMSTER + 4);
    const auto layer = GamePlay::ToGoalItemsSprite();
    hamster->AddToParent(layer);
    hamster->SetPos(100, 300);
    const auto goal = std::make_shared<LandingGoal>();
    int calls = 0;
    hamster->GoToGoal(goal, [&](const std::shared_ptr<HamsterItem>&) { ++calls; });
    // A second call while active is fatal and its null callback must not replace the first, which
    // is still expected below.
    EXPECT_NE(unittest::FatalText([&] { hamster->GoToGoal(goal, nullptr); }).find("HamsterItem::GoToGoal - called when is active"), std::string::npos);
    run.Step(20);
    run.Shot("hamster_to_goal");
    // The cheer plays where it stands; the flight follows it.
    EXPECT_DOUBLE_EQ(hamster->X(), 100);
    EXPECT_DOUBLE_EQ(hamster->Y(), 300);
    ASSERT_TRUE(run.StepUntil([&] { return calls == 1; }, 120));
    // The goal gives a global point, while the hamster's position is in its layer's coordinates,
    // so the point is converted before comparing.
    const engine::Point landed = layer->globalToLocal(engine::Point(300, 40));
    EXPECT_NEAR(hamster->X(), landed.x, 0.01);
    EXPECT_NEAR(hamster->Y(), landed.y, 0.01);
    EXPECT_FALSE(hamster->IsActive());
    // Thirty frames more would show a callback that came twice.
    run.Step(30);
    EXPECT_EQ(calls, 1);
    GamePlay::VisibleItemsPoolInstance()->ReleaseItem(hamster);
    // Release has to leave the hamster ready for its next use: no longer breathing, but with its
    // sprite visible.
    EXPECT_FALSE(hamster->Breath().IsEnabled());
    EXPECT_TRUE(hamster->GetSprite()->visible());
}

TEST_F(MoleLevelTest, TheSprayHidesTheMoleUnderItsCloudsAndTheMoleLeavesTheBoard)
{
    auto& run = sLevel->Run();
    const auto mole = MoleAt(2, 2);
    ASSERT_TRUE(mole);
    mole->StopStun();
    int calls = 0;
    std::shared_ptr<VisibleItem> reported;
    mole->KillWithSpray([&](const std::shared_ptr<VisibleItem>& piece) {
        ++calls;
        reported = piece;
        // The test removes the mole itself from inside the callback, reading the cell from the
        // reported piece. The empty cell and the pooled mole checked below result from this call.
        Field()->MolesHandlerInstance()->RemoveMole(piece->LevelX(), piece->LevelY());
    });
    // The clouds switch after their first seven frames at 30 a second, and clear after seven more.
    run.Step(6);
    // At 60 steps a second, seven cloud frames last 14 steps. Six steps is well before the switch,
    // and the ten allowed next reach 16.
    EXPECT_TRUE(mole->Burrow()->visible());
    ASSERT_TRUE(run.StepUntil([&] { return !mole->Burrow()->visible(); }, 10));
    EXPECT_EQ(mole->Idle().GetParent(), nullptr);
    EXPECT_EQ(calls, 0);
    // The clearing takes about another 14 steps, within the 20 allowed. The callback belongs to
    // its end, so it was still at 0 when the mole disappeared.
    ASSERT_TRUE(run.StepUntil([&] { return calls > 0; }, 20));
    EXPECT_EQ(reported, mole);
    EXPECT_TRUE(Field()->GetItem(2, 2)->IsEmpty());
    EXPECT_EQ(Board().GetType(2, 2), Item::EMPTY_ITEM);
    EXPECT_EQ(GamePlay::VisibleItemsPoolInstance()->PooledCount(Item::MOLE), 1u);
    run.Step(30);
    EXPECT_EQ(calls, 1);
}

// Takes the remaining moles off the shared board for good, so it has to stay the last test of its
// suite.
TEST_F(MoleLevelTest, ABoardWithoutAnimalsHasNoAnimalsTurnAndLeavesTouchesFree)
{
    for (int y = 0; y < Board().Height(); ++y)
        for (int x = 0; x < Board().Width(); ++x)
            if (MoleAt(x, y))
                Field()->MolesHandlerInstance()->RemoveMole(x, y);
    const auto animals = Field()->AllAnimalsActionsHandlerInstance();
    ASSERT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable());
    // False means there was no turn to wait for. The callback is then not called, so the caller
    // has to carry on by itself.
    EXPECT_FALSE(animals->WakeUpAnimals([] { ADD_FAILURE() << "called back"; }));
    EXPECT_FALSE(animals->ReSpawnAnimals([] { ADD_FAILURE() << "called back"; }));
    EXPECT_FALSE(Field()->MolesActionsHandlerInstance()->IsActive());
    EXPECT_FALSE(Field()->HamstersActionsHandlerInstance()->IsActive());
    // Three frames would bring out a callback that had been queued, or a touch lock taken late.
    sLevel->Run().Step(3);
    EXPECT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable());
}
