/*
 * Answers the match rules' questions and carries out their orders on a plain board, so that the
 * rules can be tested by reading state and log afterwards. Queries are answered from the board or
 * from maps and sets that a test can fill by hand. Orders change that state first and then report
 * back in one of three ways: inside the call, after a delay on the clock, or when the test runs a
 * held callback. Delayed answers come only as the clock advances.
 */
#pragma once

// A level around the match rules without a stage: the logical board stands for the grid,
// every piece operation is written to a log, and animations end at once unless held.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Common/Items/Item.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "engine/anim/Clock.h"
#include "unit/GamePlay/LevelTestSupport.h"

class FakeMatchField : public IMatchField {
public:
    using Cell = std::pair<int, int>;

    explicit FakeMatchField(const std::vector<std::string>& rows)
        : field(rows), clock(std::make_shared<engine::Clock>())
    {
        LevelTestSupport::Draw(*field.board, rows);
    }

    LevelTestSupport::Field field;
    std::shared_ptr<engine::Clock> clock;
    std::vector<std::string> log;
    // A missing entry counts as 0 in the queries. Multipliers stop at 4; layers have to be set by
    // the test before a layer is destroyed, since each hit just subtracts one.
    std::map<Cell, int> multipliers, layers;
    // The first three answer queries; marked is consumed by CollectMarkedItems, while pivots is
    // only recorded for a test to read.
    std::set<Cell> swapped, fallen, thornsInDestroying, marked, pivots;
    std::set<int> allowedBerries;  // empty: every berry may be raised
    int score = 0;
    int scoreBarUpdates = 0;
    int busy = 0;
    bool swapUsed = true;
    bool holdCollapseMoves = false;
    std::vector<Done> heldCollapseMoves;
    // Pushes: the time at which each started piece is back at rest.
    std::map<Cell, std::pair<double, double>> forces;
    std::map<Cell, double> restAt;
    // Patterns.
    bool patternsGoal = false;
    int neededPattern = 8;
    std::vector<std::string> takenPatterns;
    std::vector<std::pair<int, int>> flyingScores;  // score, colour
    std::vector<int> chainSounds;
    // When each cell took its first board-crossing line's hit, and each jam's delay.
    std::map<Cell, double> lineHitAt;
    std::map<Cell, double> jamDelay;

    double Now() const { return clock->elapsedTime(); }
    void Advance(double seconds, int frames = 1)
    {
        // The time given is the length of one frame: Advance(0.1, 5) moves the clock by 0.5 in
        // five ticks, so a callback started in one tick can finish in a later one.
        for (int i = 0; i < frames; ++i) clock->advanceTime(seconds);
    }
    void Say(const std::string& text) { log.push_back(text); }
    static std::string At(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
    std::vector<std::string> Picture() const { return LevelTestSupport::Picture(*field.board); }

    int ItemType(int x, int y) const override { return field.board->GetType(x, y); }
    int Multiplier(int x, int y) const override
    {
        auto it = multipliers.find({x, y});
        return it == multipliers.end() ? 0 : it->second;
    }
    bool SwappedInLastMove(int x, int y) const override { return swapped.count({x, y}) > 0; }
    bool FalledInLastMove(int x, int y) const override { return fallen.count({x, y}) > 0; }
    int LayersCount(int x, int y) const override
    {
        auto it = layers.find({x, y});
        return it == layers.end() ? 0 : it->second;
    }
    bool IsThornInDestroying(int x, int y) const override { return thornsInDestroying.count({x, y}) > 0; }

    void JamVisuallyMultiply(int x, int y, int direction, bool allowed, Done onDone) override
    {
        Say("jam" + At(x, y) + " d" + std::to_string(direction) + (allowed ? " +1" : ""));
        // emplace keeps an existing entry, so hits at 0.2 and 0.5 leave 0.2 as the cell's first
        // hit.
        lineHitAt.emplace(Cell{x, y}, Now());
        // Raised before onDone runs, so a callback that asks for the multiplier sees the new
        // value. From 0 it goes to 1, and 4 stays 4.
        if (allowed) multipliers[{x, y}] = std::min(4, Multiplier(x, y) + 1);
        onDone();
    }
    void IncMultiplierTextureAndData(int x, int y) override
    {
        Say("inc" + At(x, y));
        multipliers[{x, y}] = std::min(4, Multiplier(x, y) + 1);
    }
    void StartByFourInfectedFX(int x, int y, Done onDone) override
    {
        Say("byFour" + At(x, y));
        onDone();
    }
    void AddFastPlusOne(int x, int y) override { Say("plusOne" + At(x, y)); }
    void DestroyTopMostLayer(int x, int y, LayerDone onDone) override
    {
        Say("destroyLayer" + At(x, y));
        // With two layers the first call leaves 1 and reports false, the second leaves 0 and
        // reports true. The cell on the board isn't touched; emptying it is a separate order.
        const int left = --layers[{x, y}];
        onDone(left == 0);
    }
    void ExtinguishTopMostLayer(int x, int y, LayerDone onDone) override
    {
        Say("extinguish" + At(x, y));
        const int left = --layers[{x, y}];
        onDone(left == 0);
    }
    void RemoveWall(int x, int y) override { Remove("removeWall", x, y); }
    void RemoveFire(int x, int y) override { Remove("removeFire", x, y); }
    void FireExtinguished() override { Say("fireExtinguished"); }
    void DestroyThorn(int x, int y, Done onDone) override
    {
        // The thorn stays on the board here; RemoveThorn is the call that empties the cell.
        Say("destroyThorn" + At(x, y));
        onDone();
    }
    void RemoveThorn(int x, int y) override { Remove("removeThorn", x, y); }
    void IncDestroyedThornsFromLastMatch() override { Say("thornsDestroyed+1"); }
    void Stun(int x, int y) override { Say("stun" + At(x, y)); }
    void AddJamOnBorder(int x, int y, double delay, int direction) override
    {
        // The delay is logged in rounded hundredths so that floating-point error can't change the
        // text: 0.29 * 100 comes out just under 29, and adding 0.5 before the cut still gives t29.
        Say("border" + At(x, y) + " d" + std::to_string(direction) + " t" + std::to_string(static_cast<int>(delay * 100 + 0.5)));
        jamDelay[{x, y}] = delay;
    }

    void AddForce(int x, int y, double fx, double fy) override
    {
        // Pushes add up until StartDisplacement uses them. Two opposite ones sum to zero but the
        // entry remains, so the piece still counts as pushed.
        auto& f = forces[{x, y}];
        f.first += fx;
        f.second += fy;
    }
    void StartDisplacement(int x, int y, double delay, int preset) override
    {
        auto it = forces.find({x, y});
        if (it == forces.end()) return;
        // Started at time 1.0 with a delay of 0.1, preset 1 is at rest at 1.7 and any other preset
        // at 1.8.
        restAt[{x, y}] = Now() + delay + (preset == 1 ? 0.6 : 0.7);
        Say("push" + At(x, y) + " p" + std::to_string(preset));
        // Using up the force makes a second start without a new push do nothing, not even write a
        // log line.
        forces.erase(it);
    }
    bool IsDisplacementComplete(int x, int y) const override
    {
        auto it = restAt.find({x, y});
        // A cell that was never pushed is at rest. The small margin covers rounding from adding up
        // many frame times.
        return it == restAt.end() || Now() >= it->second - 1e-9;
    }

    void StartCollapseMove(int fromX, int fromY, int pivotX, int pivotY, Done onArrived) override
    {
        Say("slide" + At(fromX, fromY) + "->" + At(pivotX, pivotY));
        if (holdCollapseMoves) {
            // While held, the piece hasn't arrived: the test must run these callbacks itself to
            // let the collapse go on.
            heldCollapseMoves.push_back(std::move(onArrived));
        } else {
            onArrived();
        }
    }
    void RemoveHoneycomb(int x, int y) override { Remove("removeHoneycomb", x, y); }
    void RemoveBeehive(int x, int y) override { Remove("removeBeehive", x, y); }
    void SetNewItem(int x, int y, int type) override
    {
        Say("new" + At(x, y) + " " + LevelTestSupport::CharOf(type));
        field.board->SetItem(x, y, type);
    }
    void StartSpawnAnimation(int x, int y, Done onSpawned) override
    {
        Say("spawn" + At(x, y));
        onSpawned();
    }

    void ResetMarkedItemsForCollecting() override
    {
        marked.clear();
        pivots.clear();
    }
    void MarkItemForCollecting(int x, int y) override { marked.insert({x, y}); }
    void MarkMatchOfFivePivotItemIfNotExist(int x, int y) override { pivots.insert({x, y}); }
    // Marked pieces leave the board; the answer comes on the next tick, as the collecter's does.
    void CollectMarkedItems(Done onDone) override
    {
        for (auto [x, y] : marked) {
            const int type = ItemType(x, y);
            // An iced berry loses its ice and stays as the plain berry of its colour; anything
            // else leaves an empty cell. The multiplier goes in both cases.
            field.board->SetItem(x, y, Item::IsBerryWithIce(type) ? Item::GetGenericBerryType(type) : Item::EMPTY_ITEM);
            multipliers.erase({x, y});
        }
        marked.clear();
        Say("collect");
        clock->delayCall(std::move(onDone), 0);
    }

    void StartAngularShapeEffects(ShapeData& shape, Done onDone) override
    {
        Say("angularFX " + std::to_string(shape.ShapeType()));
        clock->delayCall(std::move(onDone), 0.5);
    }
    void StartFiveLineEffects(ShapeData& shape, Done onDone) override
    {
        Say("fiveFX " + std::to_string(shape.ShapeType()));
        clock->delayCall(std::move(onDone), 0.5);
    }
    void StartByFiveInfectedFX(int x, int y, Done onDone) override
    {
        Say("byFive" + At(x, y));
        clock->delayCall(std::move(onDone), 0.3);
    }

    void AddScore(int value) override { score += value; }
    void UpdateScoreBar() override { ++scoreBarUpdates; }
    void ShowMatchFlyingScore(int value, int colour, double, double) override { flyingScores.push_back({value, colour}); }
    void IncrementCascadesCount() override {}
    void IncrementMatchesCount() override {}
    void IncrementBerriesCount(int) override {}
    void PlayMatchChainSound(int number) override { chainSounds.push_back(number); }
    int MatchChainSoundsCount() const override { return 8; }
    bool WasSwapUsed() const override { return swapUsed; }
    void CountShapeForPlayStatistics(int shapeType) override { Say("count " + std::to_string(shapeType)); }

    bool HasCollectPatternsGoal() const override { return patternsGoal; }
    int PatternTypeNeededNow() const override { return neededPattern; }
    bool NeedShapeNow(ShapeData&) const override { return true; }
    void TakeShape(ShapeData& shape, Done onDone) override
    {
        takenPatterns.push_back(std::to_string(shape.ShapeType()));
        // Answers after a full second, longer than the 0.5 and 0.3 of the effects above, so a
        // taken shape reports last when they all start together.
        clock->delayCall(std::move(onDone), 1.0);
    }

    bool IsMultiplyAllowed(int berryType) const override { return allowedBerries.empty() || allowedBerries.count(berryType) > 0; }

    // The component's pointer is ignored, so busy tells how many are at work but not which.
    void OnComponentBecomeActive(const void*) override { ++busy; }
    void OnComponentBecomeIdle(const void*) override { --busy; }

private:
    void Remove(const std::string& what, int x, int y)
    {
        Say(what + At(x, y));
        field.board->MakeCellEmpty(x, y);
    }
};
