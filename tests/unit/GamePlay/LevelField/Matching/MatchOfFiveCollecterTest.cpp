/*
 * Plays MatchOfFiveCollecter, the jar that gathers the marked berries of its pivot's colour and
 * credits them to the goal in one sum. Start chooses the berries and sets the counter, advanceTime
 * brings the flights in, and the callback comes when the jar has played out. FakeJarField supplies
 * the board, marks, multipliers and display layers and records credits and removals. The waits
 * before each flight are drawn from RandomSource, which a test can replace to fix their order. The
 * fixture installs the items table and animations before a jar is built.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Items/Item.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/IMatchOfFiveField.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/MatchOfFiveCollecter.h"
#include "unit/GamePlay/LevelField/Matching/PackagedAnimations.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Texture.h"
#include "unit/GamePlay/LevelTestSupport.h"

namespace {

class FakeJarField : public IMatchOfFiveField {
public:
    explicit FakeJarField(const std::vector<std::string>& rows) : field(rows) { LevelTestSupport::Draw(*field.board, rows); }

    LevelTestSupport::Field field;
    // Cells not listed have multiplier 0 and so count as one berry.
    std::map<std::pair<int, int>, int> multipliers;
    std::set<std::pair<int, int>> jarMarks, hidden;
    std::vector<std::pair<int, int>> credits;  // colour, count
    std::vector<std::pair<int, int>> removed;
    int explosions = 0;
    std::shared_ptr<engine::DisplayObjectContainer> items = std::make_shared<engine::DisplayObjectContainer>();
    std::shared_ptr<engine::DisplayObjectContainer> effects = std::make_shared<engine::DisplayObjectContainer>();
    std::shared_ptr<engine::DisplayObjectContainer> toGoal = std::make_shared<engine::DisplayObjectContainer>();
    std::shared_ptr<engine::Texture> texture = engine::Texture::fromColor(8, 8, 0xffffffff);
    // Digits is const but returns a reference, so the textures need a member to live in, and one
    // that a const method may fill.
    mutable std::vector<std::shared_ptr<engine::Texture>> digits;

    int Width() const override { return field.board->Width(); }
    int Height() const override { return field.board->Height(); }
    int ItemType(int x, int y) const override { return field.board->GetType(x, y); }
    int Multiplier(int x, int y) const override
    {
        auto it = multipliers.find({x, y});
        return it == multipliers.end() ? 0 : it->second;
    }
    bool IsItemMarkedForMatchOfFive(int x, int y) const override { return jarMarks.count({x, y}) > 0; }
    // The centre of a 40 unit cell: (2,0) gives (100,20).
    engine::Point PiecePosition(int x, int y) const override { return engine::Point(x * 40.f + 20, y * 40.f + 20); }
    void SetPiecePosition(int, int, const engine::Point&) override {}
    void BringPieceToFront(int, int) override {}
    void HidePiece(int x, int y) override { hidden.insert({x, y}); }
    void RemoveBerry(int x, int y) override
    {
        removed.push_back({x, y});
        field.board->MakeCellEmpty(x, y);
    }
    std::shared_ptr<engine::DisplayObjectContainer> ItemsLayer() const override { return items; }
    std::shared_ptr<engine::DisplayObjectContainer> TopEffectsLayer() const override { return effects; }
    std::shared_ptr<engine::DisplayObjectContainer> ToGoalLayer() const override { return toGoal; }
    // A shift that differs in x and y keeps field and goal-layer coordinates apart: (100,20)
    // becomes (110,120).
    engine::Point FieldToGoalLayer(const engine::Point& p) const override { return engine::Point(p.x + 10, p.y + 100); }
    engine::Point GoalCentre(int) const override { return engine::Point(300, 20); }
    void AddInstantCollected(int colour, int count) override { credits.push_back({colour, count}); }
    void AddBigExplosion(const engine::Point&) override { ++explosions; }
    bool IsMobile() const override { return true; }
    std::shared_ptr<engine::Texture> BerryTexture(int) const override { return texture; }
    const std::vector<std::shared_ptr<engine::Texture>>& Digits(int) const override
    {
        digits.assign(10, texture);
        return digits;
    }
    std::vector<std::shared_ptr<engine::Texture>> ShineFrames() const override { return std::vector<std::shared_ptr<engine::Texture>>(10, texture); }
    std::shared_ptr<engine::Texture> JarTexture() const override { return texture; }
    std::shared_ptr<engine::Texture> JarGlowTexture() const override { return texture; }
    std::shared_ptr<engine::Texture> JarStarTexture() const override { return texture; }
};

class Jar : public ::testing::Test {
protected:
    void SetUp() override
    {
        LevelTestSupport::LoadShippedItemsTable();
        PackagedAnimations::Install();
    }
    // The generator set by a test captures that test's local variables by reference, so it must be
    // dropped before anything draws from it again.
    void TearDown() override
    {
        RandomSource::SetGenerator(nullptr);
        PackagedAnimations::Remove();
    }

    // Plays the jar to its end; the seconds it took.
    static double Play(MatchOfFiveCollecter& jar, bool& done)
    {
        // The caller's callback sets done through the reference while the jar advances. The limit
        // of ten seconds keeps a jar that never ends from hanging the test.
        double t = 0;
        while (!done && t < 10) {
            jar.advanceTime(1.0 / 60);
            t += 1.0 / 60;
        }
        return t;
    }
};

}  // namespace

// The goal gets the whole catch in one credit, Σ (multiplier + 1) with the pivot's own.
TEST_F(Jar, GathersItsColourAndCreditsTheGoalOnce)
{
    auto field = std::make_shared<FakeJarField>(std::vector<std::string>{"RRRRR", "R.B.r"});
    // The pivot at (2,0) is worth 1 + 1 = 2 and the berry at (0,1) is worth 2 + 1 = 3; the other
    // reds are worth 1 each.
    field->multipliers = {{{2, 0}, 1}, {{0, 1}, 2}};
    field->jarMarks = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {2, 1}};
    // Flight waits: the first at once, the others late.
    std::vector<double> draws = {0, 0.99, 0.99, 0.99, 0.99, 0.99};
    size_t next = 0;
    // The index wraps round after six draws, so extra draws by the jar can't run past the end of
    // the list.
    RandomSource::SetGenerator([&] { return draws.at(next++ % draws.size()); });
    MatchOfFiveCollecter jar(field, 10);
    bool done = false;
    jar.Start(2, 0, [&] { done = true; });
    // The five are (0,0), (1,0), (3,0), (4,0) and (0,1). The blue at (2,1) has a jar mark but the
    // wrong colour.
    EXPECT_EQ(jar.FlightsCount(), 5) << "reds with a jar mark; the pivot, the blue and the unmarked iced red aside";
    EXPECT_EQ(jar.CounterValue(), 2) << "the pivot's own multiplier + 1";
    // 40 frames are about 0.67 s, enough for the flight that did not wait and too short for those
    // that drew 0.99. The berry that landed has multiplier 0, so the counter goes from 2 to 3.
    for (int i = 0; i < 40; ++i) jar.advanceTime(1.0 / 60);
    EXPECT_EQ(jar.CounterValue(), 3) << "the first berry has landed";
    ASSERT_GE(field->items->numChildren(), 1);
    EXPECT_FLOAT_EQ(field->items->getChildAt(0)->scaleX(), 1 + 1.0f / 5) << "the pivot grows by a fifth per berry";
    // The board must not change while flights are under way; cells are emptied together at the
    // end.
    EXPECT_TRUE(field->removed.empty()) << "gathered berries keep their cells until the jar ends";
    Play(jar, done);
    ASSERT_TRUE(done);
    // Pivot 2, four plain reds at 1 and the berry at (0,1) at 3 make 9, in a single entry.
    EXPECT_EQ(field->credits, (std::vector<std::pair<int, int>>{{Item::FIRST_BERRY, 2 + 1 + 1 + 1 + 1 + 3}}));
    EXPECT_EQ(field->explosions, 1);
    EXPECT_EQ(field->removed.size(), 6u) << "five gathered and the plain pivot";
    EXPECT_TRUE(field->toGoal->numChildren() == 0 && field->items->numChildren() == 0) << "nothing of the jar stays on screen";
}

TEST_F(Jar, IcedAndHamsterPivotsCountOnlyWhatTheyGatherAndStay)
{
    {
        auto field = std::make_shared<FakeJarField>(std::vector<std::string>{"r"});
        MatchOfFiveCollecter jar(field, 1);
        bool done = false;
        jar.Start(0, 0, [&] { done = true; });
        // The callback runs inside Start here, so a caller must be ready for it before Start
        // returns. No credit is made at all, not even one of 0.
        EXPECT_TRUE(done) << "an iced pivot with nothing to gather ends at once";
        EXPECT_TRUE(field->credits.empty());
        EXPECT_EQ(field->items->numChildren(), 0);
    }
    {
        auto field = std::make_shared<FakeJarField>(std::vector<std::string>{"1RR"});
        field->jarMarks = {{1, 0}, {2, 0}};
        MatchOfFiveCollecter jar(field, 3);
        bool done = false;
        jar.Start(0, 0, [&] { done = true; });
        // A hamster pivot is not gathered, so the counter starts from nothing and ends at the two
        // berries beside it.
        EXPECT_EQ(jar.CounterValue(), 0);
        Play(jar, done);
        ASSERT_TRUE(done);
        EXPECT_EQ(field->credits, (std::vector<std::pair<int, int>>{{Item::FIRST_BERRY, 2}}));
        // The jar leaves this cell alone and does not hide the piece, because it still has to be
        // collected later.
        EXPECT_EQ(field->ItemType(0, 0), Item::FIRST_HAMSTER) << "the hamster is the collecter's, afterwards";
        EXPECT_EQ(field->hidden.count({0, 0}), 0u);
    }
    {
        // A plain pivot counts itself even without a jar mark: multiplier 4 + 1 gives the credit
        // of 5, with no flight at all.
        auto field = std::make_shared<FakeJarField>(std::vector<std::string>{"R"});
        field->multipliers = {{{0, 0}, 4}};
        MatchOfFiveCollecter jar(field, 1);
        bool done = false;
        jar.Start(0, 0, [&] { done = true; });
        EXPECT_FALSE(done) << "a plain pivot alone still plays its jar";
        Play(jar, done);
        EXPECT_EQ(field->credits, (std::vector<std::pair<int, int>>{{Item::FIRST_BERRY, 5}}));
    }
}
