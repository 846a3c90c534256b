/*
 * Checks how a fox piece counts down, wakes, turns the eight cells around it, gets stunned,
 * sneezes while idle and vanishes under a spray. The fixture opens a seeded level and keeps the
 * fox with its cell, and the ring tests read its neighbours through one shared index order, so a
 * turn is a shift of indices. Pieces are checked twice, in the field's visible items and in the
 * board model, since a turn has to change both alike. Some tests drive a rotator, a trajectory or
 * a lone figure directly, while others play whole moves by touch and look at the board once it
 * rests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Items/Item.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/FoxItem/AwakenFox/AwakenFox.h"
#include "GamePlay/Items/FoxItem/AwakenFox/ItemsRotator/ItemsRotator.h"
#include "GamePlay/Items/FoxItem/AwakenFox/ItemsRotator/RotatedItem.h"
#include "GamePlay/Items/FoxItem/AwakenFox/RotatingFox.h"
#include "GamePlay/Items/FoxItem/FoxCounter.h"
#include "GamePlay/Items/FoxItem/FoxDirectionArrow.h"
#include "GamePlay/Items/FoxItem/FoxItem.h"
#include "GamePlay/Items/FoxItem/FoxSneeze.h"
#include "GamePlay/Items/FoxItem/StunnedFox.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/FoxesHandler.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "LevelDesignerHost.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "integration/GamePlay/LevelPlaySupport.h"
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

using zestrel::test::GameRun;

namespace {

// Time step in seconds for figures that a test advances by hand; 60 of these steps make one
// second, which is how the loop limits below read.
constexpr double FRAME = 1.0 / 60;
// Ring index i as an offset from the fox: from above, clockwise.
constexpr std::array<std::array<int, 2>, 8> RING = {{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

// Tests call Start first, because the ring helpers read fx and fy and those stay 0 until then. The
// packaged level test opens its own level instead and uses neither the helpers nor the fox member.
class FoxPlay : public ::testing::Test {
protected:
    void Start(const std::string& fixture, int foxX, int foxY)
    {
        // Seeding comes before the level opens, so whatever the opening draws at random repeats
        // from run to run.
        RandomSource::Seed(5);
        run = LevelPlaySupport::OpenLevel("assets/levels/fixtures/" + fixture);
        ASSERT_TRUE(GamePlay::LevelFieldInstance());
        WaitForRest();
        fx = foxX;
        fy = foxY;
        // The type check guards the cast below, which is static and would not notice a piece of
        // another kind.
        ASSERT_TRUE(Field()->GetItem(fx, fy)->IsFox());
        fox = std::static_pointer_cast<FoxItem>(Field()->GetItem(fx, fy));
    }
    void TearDown() override
    {
        // The fox is let go before the run, so the fixture holds no piece of the level while the
        // run is torn down.
        fox.reset();
        run.reset();
    }
    static std::shared_ptr<LevelField> Field() { return GamePlay::LevelFieldInstance(); }
    void WaitForRest() { LevelPlaySupport::WaitForRest(*run); }
    void Swap(int ax, int ay, int bx, int by) { LevelPlaySupport::DragOnto(*run, ax, ay, bx, by); }
    // Takes a snapshot of pointers in RING order. Two snapshots compare by identity, so a piece
    // that was replaced by another of the same colour still counts as a difference.
    std::array<std::shared_ptr<VisibleItem>, 8> RingPieces() const
    {
        std::array<std::shared_ptr<VisibleItem>, 8> pieces;
        for (size_t i = 0; i < RING.size(); ++i) pieces[i] = Field()->GetItem(fx + RING[i][0], fy + RING[i][1]);
        return pieces;
    }
    // Reads the type from the board model, not from the visible piece, so that a test can catch
    // the two drifting apart.
    int ModelType(size_t ring) const { return Field()->LevelDataInstance()->GetType(fx + RING[ring][0], fy + RING[ring][1]); }
    // Fills the ring: a letter is a berry (A-F the six colours, G and H iced), '_' a gap, '.' empty.
    void SetRing(const std::string& picture)
    {
        // The picture needs eight characters, one for each RING index. For example 'C' gives
        // FIRST_BERRY + 2 and 'H' gives FIRST_BERRY_ICE + 1, while any character without a meaning
        // of its own ends up as an empty cell.
        const auto field = Field();
        for (size_t i = 0; i < RING.size(); ++i) {
            const int x = fx + RING[i][0], y = fy + RING[i][1];
            // A berry left by the previous picture goes out through its handler before the cell is
            // filled anew.
            if (field->GetItem(x, y)->IsBerry()) field->BerriesHandlerInstance()->RemoveBerry(x, y);
            const char c = picture[i];
            int type = Item::EMPTY_ITEM;
            if (c == '_') type = Item::LEVEL_GAP;
            else if (c >= 'A' && c <= 'F') type = Item::FIRST_BERRY + (c - 'A');
            else if (c == 'G' || c == 'H') type = Item::FIRST_BERRY_ICE + (c - 'G');
            if (type == Item::EMPTY_ITEM) field->MakeCellEmpty(x, y);
            else field->SetNewItem(type, x, y, x, y);
            // The model is written whichever branch ran, so field and model agree before a rotator
            // starts.
            field->LevelDataInstance()->SetItem(x, y, type);
        }
    }

    std::unique_ptr<GameRun> run;
    std::shared_ptr<FoxItem> fox;
    int fx = 0, fy = 0;
};

}  // namespace

// Each piece goes to the first cell after its own, in the fox's direction, that holds a
// rotatable piece or is empty and not yet taken; earlier pieces in reading order choose first,
// all empty cells share one mark, and every walk takes 0.45 s whatever its hops.
TEST_F(FoxPlay, RingDestinationsHopsVacateAndSeat)
{
    Start("Level50.xml", 2, 2);
    struct Case {
        std::string name, ring;
        int direction;
        std::map<char, std::pair<int, int>> expected;  // letter: destination index, hops
        std::vector<int> emptyAfter;
    };
    const int R = Direction::RIGHT, L = Direction::LEFT;
    // In the last case A stands at 7 and B at 1, with 0 and 2 empty. A comes first in reading
    // order and takes 0 in one hop. That uses up the shared mark of the empty cells, so B passes 2
    // and the gaps 3 to 6 and lands on 7, the cell A leaves, after six hops. Cells 1 and 2 end
    // empty.
    const std::vector<Case> cases = {
        {"alone walks the whole ring home", "A_______", R, {{'A', {0, 8}}}, {}},
        {"two neighbours, right", "AB______", R, {{'A', {1, 1}}, {'B', {0, 7}}}, {}},
        {"two neighbours, left", "AB______", L, {{'A', {1, 7}}, {'B', {0, 1}}}, {}},
        {"full ring, right", "ABCDEFGH", R,
         {{'A', {1, 1}}, {'B', {2, 1}}, {'C', {3, 1}}, {'D', {4, 1}}, {'E', {5, 1}}, {'F', {6, 1}}, {'G', {7, 1}}, {'H', {0, 1}}}, {}},
        {"full ring, left", "ABCDEFGH", L,
         {{'A', {7, 1}}, {'B', {0, 1}}, {'C', {1, 1}}, {'D', {2, 1}}, {'E', {3, 1}}, {'F', {4, 1}}, {'G', {5, 1}}, {'H', {6, 1}}}, {}},
        {"into the empty cell", "A.______", R, {{'A', {1, 1}}}, {0}},
        {"one empty cell filled per turn", ".B.____A", R, {{'A', {0, 1}}, {'B', {7, 6}}}, {1, 2}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // All cases share one board, so each starts by rewriting the whole ring; nothing of the
        // last turn carries over.
        SetRing(test.ring);
        std::map<char, std::shared_ptr<VisibleItem>> pieces;
        std::map<char, int> types;
        const auto before = RingPieces();
        for (size_t i = 0; i < 8; ++i) {
            if (test.ring[i] < 'A' || test.ring[i] > 'H') continue;
            pieces[test.ring[i]] = before[i];
            // The type is noted before the turn because an iced berry differs from a plain one
            // only by it, and the turn must not change it.
            types[test.ring[i]] = before[i]->Type();
        }

        const auto rotator = std::make_shared<ItemsRotator>();
        rotator->AddToParent(Field()->GetItemsSprite());
        bool done = false;
        rotator->Start(fx, fy, test.direction, [&] { done = true; });
        // One record for each lettered piece: gaps and empty cells have nothing to carry and get
        // none.
        ASSERT_EQ(rotator->Records().size(), test.expected.size());
        for (const auto& record : rotator->Records()) {
            // A record knows its piece but not its letter, so the piece's place in the earlier
            // snapshot leads back to the picture.
            const char letter = test.ring[static_cast<size_t>(
                std::find(before.begin(), before.end(), record->VisibleItemRef()) - before.begin())];
            EXPECT_EQ(record->HopsCount(), test.expected.at(letter).second) << letter;
            // Time per hop shrinks as hops grow: eight hops take 0.05625 s each and a single hop
            // takes the full 0.45 s, so all pieces arrive together.
            EXPECT_NEAR(record->HopTime() * record->HopsCount(), 0.45, 1e-9);
        }
        // Nothing is seated before every walk has ended.
        run->Step(20);
        EXPECT_FALSE(done);
        // While the sprites walk, the field still lists each piece at its old cell.
        EXPECT_EQ(RingPieces(), before);
        ASSERT_TRUE(run->StepUntil([&] { return done; }, 60));
        EXPECT_FALSE(rotator->IsActive());
        const auto after = RingPieces();
        for (const auto& [letter, destination] : test.expected) {
            const size_t index = static_cast<size_t>(destination.first);
            EXPECT_EQ(after[index], pieces[letter]) << letter << " in the field";
            EXPECT_EQ(pieces[letter]->Type(), types[letter]) << letter << " keeps its ice";
            EXPECT_EQ(ModelType(index), pieces[letter]->Type()) << letter << " in the board model";
            EXPECT_EQ(pieces[letter]->LevelX(), fx + RING[index][0]);
            // The walk may have had the piece under another parent, so its return to the layer is
            // checked along with its cell.
            EXPECT_EQ(pieces[letter]->GetParent(), Field()->GetItemsSprite()) << "back in the piece layer";
        }
        for (const int index : test.emptyAfter) {
            EXPECT_TRUE(after[static_cast<size_t>(index)]->IsEmpty()) << index;
            EXPECT_EQ(ModelType(static_cast<size_t>(index)), Item::EMPTY_ITEM) << index;
        }
        rotator->Delete();
    }
}

TEST_F(FoxPlay, TrajectoryRefusesPiecesOffTheRingAndOtherDirections)
{
    Start("Level51.xml", 0, 0);
    // The same order as RING, clockwise from above, in the point type that CalcTrajectory takes.
    const RotatedItem::RingOffsets offsets{IntPoint{0, -1}, IntPoint{1, -1}, IntPoint{1, 0}, IntPoint{1, 1},
                                           IntPoint{0, 1},  IntPoint{-1, 1}, IntPoint{-1, 0}, IntPoint{-1, -1}};
    // Builds a lone record, without a rotator, and expects CalcTrajectory to throw with the given
    // text. Coming back normally is a failure too.
    const auto expectFatal = [&](int x, int y, int direction, const std::string& text) {
        RotatedItem record;
        record.VisibleItemRef(Field()->GetItem(x, y));
        record.SpriteRef(Field()->GetItemsSprite());
        try {
            record.CalcTrajectory(0, 0, offsets, direction);
            ADD_FAILURE() << "no fatal error for " << text;
        } catch (const FatalErrorException& error) {
            EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
        }
        record.Delete();
    };
    // Cell (3, 3) is none of the eight neighbours of (0, 0). The next call uses a proper
    // neighbour, so there only the direction can be refused.
    expectFatal(3, 3, Direction::RIGHT, "RotatedItem::CalcTrajectory - something is wrong");
    expectFatal(1, 0, Direction::UP, "RotatedItem::CalcTrajectory - wrong direction");
    // In the corner, the cells off the board and the gap are passed over: the piece to the
    // right of a counterclockwise fox walks over them all to the piece below right.
    RotatedItem record;
    record.VisibleItemRef(Field()->GetItem(1, 0));
    record.SpriteRef(Field()->GetItemsSprite());
    // Marks show which destinations are taken, so they are cleared before this walk, lest an
    // earlier calculation block a cell, and again after it.
    Field()->ResetAllMarks();
    record.CalcTrajectory(0, 0, offsets, Direction::LEFT);
    EXPECT_EQ(record.DestLevelX(), 1);
    EXPECT_EQ(record.DestLevelY(), 1) << "off-board cells above and left, the gap below";
    // The piece starts at index 2 and walks down through 1, 0, 7, 6, 5 and 4 to 3, which is seven
    // hops: five cells off the board, one gap, then the piece at (1, 1).
    EXPECT_EQ(record.HopsCount(), 7);
    Field()->ResetAllMarks();
    record.Delete();

    // With nothing left to turn, a counter that reaches zero starts again at the end of the
    // same pulse, and the fox does not wake.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}) {
        // These two were the last pieces of the corner's ring that could turn; the cell below the
        // fox is a gap already and the other five lie off the board.
        Field()->BerriesHandlerInstance()->RemoveBerry(x, y);
        Field()->SetNewItem(Item::LEVEL_GAP, x, y, x, y);
        Field()->LevelDataInstance()->SetItem(x, y, Item::LEVEL_GAP);
    }
    // Counts once and returns the number seen two frames into the pulse, before the callback. The
    // callers read the number again afterwards, which tells a zero shown in passing from the one
    // that remains.
    const auto count = [&] {
        bool done = false;
        EXPECT_TRUE(fox->DecrementCounter([&](const auto&) { done = true; }));
        run->Step(2);
        const int during = fox->FoxCounterInstance()->Shown();
        EXPECT_TRUE(run->StepUntil([&] { return done; }, 30));
        return during;
    };
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(fox->FoxCounterInstance()->Shown(), 1);
    EXPECT_EQ(count(), 0) << "zero shows during the pulse";
    EXPECT_EQ(fox->FoxCounterInstance()->Shown(), 2) << "and the full count after it";
    EXPECT_FALSE(fox->WakeUp([](const auto&) { ADD_FAILURE() << "no wake-up, no callback"; }));
}

// The stun figure's stages: a stun during the begin or the loop changes nothing, a stop cuts
// whatever plays, and only an end stage that plays out calls back.
TEST_F(FoxPlay, StunStateMachineCutsItsLoop)
{
    Start("Level50.xml", 2, 2);
    // This figure belongs to no piece and moves only when advanceTime is called, so stepping the
    // run is not needed here.
    StunnedFox figure;
    int ended = 0;
    // Stopping a figure that never started leaves it without a state, and its function must not
    // run: ended is still expected to be 0 further down.
    figure.StopStunAnimation([&] { ++ended; });
    EXPECT_EQ(figure.CurrentState(), StunnedFox::NO_STATE);
    figure.StartStunAnimation();
    EXPECT_EQ(figure.CurrentState(), StunnedFox::STATE_INTRODUCTION);
    // The limit of 60 steps, one second, keeps a stage that never ends from hanging the test; the
    // assertion after it then fails instead.
    for (int i = 0; i < 60 && figure.CurrentState() == StunnedFox::STATE_INTRODUCTION; ++i) figure.advanceTime(FRAME);
    ASSERT_EQ(figure.CurrentState(), StunnedFox::STATE_LOOP);
    figure.StartStunAnimation();
    for (int i = 0; i < 200; ++i) figure.advanceTime(FRAME);
    EXPECT_EQ(figure.CurrentState(), StunnedFox::STATE_LOOP) << "the loop repeats as long as the stun lasts";
    figure.StopStunAnimation([&] { ++ended; });
    EXPECT_EQ(figure.CurrentState(), StunnedFox::STATE_ENDING) << "the stop cuts the loop where it is";
    figure.advanceTime(FRAME);
    figure.StartStunAnimation();
    EXPECT_EQ(figure.CurrentState(), StunnedFox::STATE_INTRODUCTION) << "a stun during the end starts over";
    for (int i = 0; i < 200; ++i) figure.advanceTime(FRAME);
    EXPECT_EQ(ended, 0) << "the cut end stage never calls back";
    // Adds 10 where the earlier functions add 1, so the final 10 proves that this one ran once and
    // no older one ran with it; 11 would betray a leftover.
    figure.StopStunAnimation([&] { ended += 10; });
    for (int i = 0; i < 60 && figure.CurrentState() != StunnedFox::NO_STATE; ++i) figure.advanceTime(FRAME);
    EXPECT_EQ(figure.CurrentState(), StunnedFox::NO_STATE);
    EXPECT_EQ(ended, 10) << "only the latest stop's function, once";
    figure.Delete();

    // On the piece: a stunned fox keeps its number and does not count; its idle figure comes
    // back only after the stun's end.
    fox->Stun();
    // The idle figure is off as soon as the stun begins, so the two do not show at once.
    EXPECT_FALSE(fox->FoxSneezeInstance()->IsEnabled());
    EXPECT_FALSE(fox->DecrementCounter([](const auto&) { ADD_FAILURE() << "a stunned fox never calls back"; }));
    EXPECT_EQ(fox->FoxCounterInstance()->Shown(), 1);
    EXPECT_TRUE(fox->FoxCounterInstance()->IsShown());
    run->Step(40);
    run->Shot("fox_stunned");
    fox->StopStun();
    // The stunned flag falls at once, but the end stage still has to play, which is why the idle
    // figure is awaited below and not expected here.
    EXPECT_FALSE(fox->IsStuned());
    EXPECT_FALSE(fox->FoxSneezeInstance()->IsEnabled());
    ASSERT_TRUE(run->StepUntil([&] { return fox->FoxSneezeInstance()->IsEnabled(); }, 60));
    EXPECT_EQ(fox->StunnedFoxInstance()->CurrentState(), StunnedFox::NO_STATE);
    fox->StopStun();
    EXPECT_EQ(fox->StunnedFoxInstance()->CurrentState(), StunnedFox::NO_STATE) << "no stun, no animation";
}

TEST_F(FoxPlay, IdleSneezesAfterItsPauseAndStopsWhenDisabled)
{
    Start("Level50.xml", 2, 2);
    FoxSneeze figure;
    figure.Enable();
    // The pause differs from one sneeze to the next, so the test reads it from the figure and
    // times itself by that value.
    const double pause = figure.PauseTime();
    EXPECT_GE(pause, 4.0);
    EXPECT_LT(pause, 10.0);
    double t = 0;
    // The loop stops between 0.05 s and about 0.03 s short of the pause. The six steps after it
    // add 0.1 s, which carries the time past the pause by at least 0.05 s.
    for (; t < pause - 0.05; t += FRAME) figure.advanceTime(FRAME);
    EXPECT_FALSE(figure.IsInSneeze());
    for (int i = 0; i < 6; ++i) figure.advanceTime(FRAME);
    ASSERT_TRUE(figure.IsInSneeze());
    for (int i = 0; i < 120 && figure.IsInSneeze(); ++i) figure.advanceTime(FRAME);
    EXPECT_FALSE(figure.IsInSneeze()) << "the sneeze ends";
    // Read only after the sneeze has ended, when the figure holds its next pause.
    const double next = figure.PauseTime();
    for (t = 0; t < next - 0.05; t += FRAME) figure.advanceTime(FRAME);
    EXPECT_FALSE(figure.IsInSneeze()) << "the next pause counts from the sneeze's end";
    for (int i = 0; i < 6; ++i) figure.advanceTime(FRAME);
    ASSERT_TRUE(figure.IsInSneeze());
    figure.Disable();
    EXPECT_FALSE(figure.IsInSneeze());
    // 600 steps are ten seconds, as long as the upper bound of a pause, so a figure that still
    // counted would have sneezed by now.
    for (int i = 0; i < 600; ++i) figure.advanceTime(FRAME);
    EXPECT_FALSE(figure.IsInSneeze()) << "a disabled figure never sneezes";
    figure.Delete();
}

// The fox of the fixture counts 1: each move that matches away from it wakes it, and its
// eight neighbours stand one cell further clockwise in the field and the board when the move
// has settled. Played by touches.
TEST_F(FoxPlay, EachCountedMoveTurnsTheRing)
{
    Start("Level50.xml", 2, 2);
    // Refills whose cascades stay off the ring, whatever the start-up drew before.
    RandomSource::Seed(7);
    run->Shot("fox_idle");
    EXPECT_EQ(fox->FoxDirectionArrowInstance()->GetDirection(), Direction::RIGHT);
    const double spin = fox->FoxDirectionArrowInstance()->ArrowRotation();
    run->Step(10);
    EXPECT_GT(fox->FoxDirectionArrowInstance()->ArrowRotation(), spin) << "a clockwise fox's arrow turns clockwise";

    // Both swaps lie in row 5, while the ring of a fox at (2, 2) reaches only down to row 3.
    const std::vector<std::array<int, 4>> moves = {{5, 5, 6, 5}, {0, 5, 1, 5}};
    bool shotActing = false;
    for (const auto& move : moves) {
        const auto before = RingPieces();
        Swap(move[0], move[1], move[2], move[3]);
        // Either sign will do, as the fox may already be awake in the frame where the zero would
        // be seen.
        ASSERT_TRUE(run->StepUntil([&] { return fox->FoxCounterInstance()->Shown() == 0 || fox->AwakenFoxInstance()->IsActive(); }, 600));
        ASSERT_TRUE(run->StepUntil([&] { return fox->AwakenFoxInstance()->IsActive(); }, 600)) << "the counter at zero wakes it";
        EXPECT_FALSE(fox->FoxCounterInstance()->IsShown()) << "hidden while it acts";
        EXPECT_FALSE(fox->FoxDirectionArrowInstance()->IsShown());
        ASSERT_TRUE(run->StepUntil([&] { return fox->AwakenFoxInstance()->ItemsRotatorInstance()->IsActive(); }, 120));
        // One picture is enough; if the first move yields none, the second tries again.
        if (!shotActing) {
            run->Step(12);
            shotActing = !run->Shot("fox_acting").empty();
        }
        WaitForRest();
        const auto after = RingPieces();
        for (size_t i = 0; i < 8; ++i) {
            // The remainder closes the ring: the piece at index 7, above left, must now stand at
            // index 0, straight above.
            EXPECT_EQ(after[(i + 1) % 8], before[i]) << "ring piece " << i;
            EXPECT_EQ(ModelType((i + 1) % 8), before[i]->Type()) << "ring piece " << i << " in the board model";
        }
        EXPECT_TRUE(fox->FoxCounterInstance()->IsShown());
        EXPECT_EQ(fox->FoxCounterInstance()->Shown(), 1) << "the full count again";
        EXPECT_TRUE(fox->FoxSneezeInstance()->IsEnabled());
        EXPECT_TRUE(Field()->GetItem(fx, fy)->IsFox()) << "the fox never changes cell";
    }
}

TEST_F(FoxPlay, SprayVanishesTheFoxUnderItsClouds)
{
    Start("Level50.xml", 2, 2);
    int called = 0;
    fox->KillWithSpray([&](const std::shared_ptr<VisibleItem>& piece) {
        ++called;
        EXPECT_EQ(piece, fox);
        // The spray hands the piece to its callback, and it is the callback that takes the fox off
        // the board; the empty cell expected at the end depends on this call.
        Field()->FoxesHandlerInstance()->RemoveFox(piece->LevelX(), piece->LevelY());
    });
    run->Step(3);
    EXPECT_TRUE(fox->IsBurrowShown());
    ASSERT_TRUE(run->StepUntil([&] { return !fox->IsBurrowShown(); }, 30)) << "hidden when the clouds cover it";
    // The burrow disappears first and the callback follows later, so at this moment nothing may
    // have been called.
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(run->StepUntil([&] { return called > 0; }, 30));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Field()->GetItem(2, 2)->IsEmpty());
    EXPECT_EQ(Field()->LevelDataInstance()->GetType(2, 2), Item::EMPTY_ITEM);
}

namespace {

// The cells of the line of three or more through (x, y) in the board model, or none.
std::vector<std::pair<int, int>> LineThrough(const GamePlay::LevelField::LevelData& board, int w, int h, int x, int y)
{
    // Anything but a berry gives an empty list. A berry in both a row and a column line is listed
    // twice, which does no harm to a caller that only measures distances.
    const int type = board.GetType(x, y);
    std::vector<std::pair<int, int>> cells;
    if (!Item::IsBerry(type)) return cells;
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}) {
        std::vector<std::pair<int, int>> line = {{x, y}};
        for (int s : {-1, 1})
            for (int k = 1;; ++k) {
                const int cx = x + s * k * dx, cy = y + s * k * dy;
                // The walk ends at the board's edge or at the first cell that does not match. With
                // matching berries at x = 2, 3 and 4 and a start at 3, it finds 2, then 4, and the
                // line has three cells.
                if (cx < 0 || cy < 0 || cx >= w || cy >= h || !Item::TwoItemsMatchWithEachOther(board.GetType(cx, cy), type)) break;
                line.push_back({cx, cy});
            }
        if (line.size() >= 3) cells.insert(cells.end(), line.begin(), line.end());
    }
    return cells;
}

}  // namespace

// The packaged fox level played by touches: swaps chosen from the board that match away from
// both foxes, until the clockwise fox (every third move) has turned its ring.
TEST_F(FoxPlay, PackagedFoxLevelTurnsTheFirstFoxOnItsThirdMove)
{
    // Refills that leave the goals undone until the fox has turned.
    RandomSource::Seed(12);
    run = LevelPlaySupport::OpenLevel("assets/levels/Level76.xml");
    ASSERT_TRUE(GamePlay::LevelFieldInstance());
    WaitForRest();
    const auto field = Field();
    const int w = field->LevelWidth(), h = field->LevelHeight();
    const std::vector<std::pair<int, int>> foxes = {{2, 2}, {5, 5}};
    for (const auto& [x, y] : foxes) ASSERT_TRUE(field->GetItem(x, y)->IsFox());
    const auto first = std::static_pointer_cast<FoxItem>(field->GetItem(2, 2));
    // Rejects a match with any cell in the 3 by 3 block around a fox: (3, 3) touches the fox at
    // (2, 2), while (4, 2) touches neither. An empty list is rejected as well, so swaps that match
    // nothing drop out here too.
    const auto farFromFoxes = [&](const std::vector<std::pair<int, int>>& cells) {
        for (const auto& [cx, cy] : cells)
            for (const auto& [fxx, fyy] : foxes)
                if (std::abs(cx - fxx) <= 1 && std::abs(cy - fyy) <= 1) return false;
        return !cells.empty();
    };
    bool rotated = false;
    // counted grows only on moves that the fox counted, and rotatedAt keeps its value at the turn.
    // A move spent stunned therefore does not shift the expected three.
    int counted = 0, rotatedAt = 0;
    for (int move = 0; move < 8 && !rotated; ++move) {
        auto& board = *field->LevelDataInstance();
        std::array<int, 4> chosen{-1, -1, -1, -1};
        for (int y = 0; y < h && chosen[0] < 0; ++y)
            for (int x = 0; x < w && chosen[0] < 0; ++x)
                for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}) {
                    const int x2 = x + dx, y2 = y + dy;
                    if (x2 >= w || y2 >= h || !Item::IsBerry(board.GetType(x, y)) || !Item::IsBerry(board.GetType(x2, y2))) continue;
                    // The swap is tried on the live model and undone after both cells are
                    // examined. No frame runs in between, so the game does not see the trial.
                    board.SwapItems(x, y, x2, y2);
                    auto cells = LineThrough(board, w, h, x, y);
                    const auto more = LineThrough(board, w, h, x2, y2);
                    cells.insert(cells.end(), more.begin(), more.end());
                    board.SwapItems(x, y, x2, y2);
                    if (farFromFoxes(cells)) {
                        chosen = {x, y, x2, y2};
                        break;
                    }
                }
        ASSERT_GE(chosen[0], 0) << "no swap away from the foxes on move " << move;
        const int shownBefore = first->FoxCounterInstance()->Shown();
        Swap(chosen[0], chosen[1], chosen[2], chosen[3]);
        bool atRest = false;
        // Stepped frame by frame because the fox is active only for part of the move; a look at
        // rest would miss it.
        for (int frame = 0; frame < 1500 && !atRest; ++frame) {
            run->Step();
            rotated = rotated || first->AwakenFoxInstance()->IsActive();
            atRest = LevelPlaySupport::AtRest();
        }
        ASSERT_TRUE(atRest);
        run->Step(10);
        // A match that its own turn caused may stun it after it has counted.
        const bool rotatedNow = rotated && rotatedAt == 0;
        // The number can fall by one or return to the full count, and either is a change. The turn
        // itself is counted separately, so it does not depend on the number read at rest.
        if (rotatedNow || first->FoxCounterInstance()->Shown() != shownBefore) ++counted;
        if (rotatedNow) rotatedAt = counted;
        if (!rotated) {
            // A stunned fox keeps its number; otherwise each move takes exactly one off, as in 3,
            // 2, 1 before the turn.
            EXPECT_EQ(first->FoxCounterInstance()->Shown(), first->IsStuned() ? shownBefore : shownBefore - 1);
        }
        // The board: every cell of the field agrees with the model, and the foxes stay put.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(field->GetItem(x, y)->Type(), board.GetType(x, y)) << x << "," << y << " move " << move;
        for (const auto& [x, y] : foxes) EXPECT_TRUE(field->GetItem(x, y)->IsFox());
    }
    EXPECT_TRUE(rotated) << "the fox turned its ring within the moves";
    EXPECT_EQ(rotatedAt, 3) << "on its third counted move";
    EXPECT_EQ(first->FoxCounterInstance()->Shown(), 3) << "and shows its full count again";
    run->Shot("fox_level76_after_rotation");
}
