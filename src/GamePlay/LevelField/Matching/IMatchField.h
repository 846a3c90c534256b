#pragma once

#include <functional>

class ShapeData;

// What the match rules need of the level around them: the pieces in the cells, the
// collecter, the effects, the HUD and the sounds. The level field implements it; the rules
// reach the display only through these calls and the callbacks they hand over, so they run
// and are tested without a stage. Coordinates are board cells (column, row).
class IMatchField {
public:
    using Done = std::function<void()>;
    // true when the hit took the piece's last layer.
    using LayerDone = std::function<void(bool last)>;

    virtual ~IMatchField() = default;

    // The pieces as they stand on the visible grid: INVALID_ITEM outside the board.
    virtual int ItemType(int x, int y) const = 0;
    virtual int Multiplier(int x, int y) const = 0;
    virtual bool SwappedInLastMove(int x, int y) const = 0;
    virtual bool FalledInLastMove(int x, int y) const = 0;
    virtual int LayersCount(int x, int y) const = 0;
    virtual bool IsThornInDestroying(int x, int y) const = 0;

    // Hits.
    virtual void JamVisuallyMultiply(int x, int y, int direction, bool allowed, Done onDone) = 0;
    virtual void IncMultiplierTextureAndData(int x, int y) = 0;
    virtual void StartByFourInfectedFX(int x, int y, Done onDone) = 0;
    virtual void AddFastPlusOne(int x, int y) = 0;
    virtual void DestroyTopMostLayer(int x, int y, LayerDone onDone) = 0;
    virtual void ExtinguishTopMostLayer(int x, int y, LayerDone onDone) = 0;
    virtual void RemoveWall(int x, int y) = 0;
    virtual void RemoveFire(int x, int y) = 0;
    // Tells the extinguish-fires goal display, when the level has one.
    virtual void FireExtinguished() = 0;
    virtual void DestroyThorn(int x, int y, Done onDone) = 0;
    virtual void RemoveThorn(int x, int y) = 0;
    virtual void IncDestroyedThornsFromLastMatch() = 0;
    virtual void Stun(int x, int y) = 0;
    // A jam splash on the border beyond the cell, after the delay.
    virtual void AddJamOnBorder(int x, int y, double delay, int direction) = 0;

    // Pushes: forces add up until the motion starts; preset 1 or 2.
    virtual void AddForce(int x, int y, double fx, double fy) = 0;
    virtual void StartDisplacement(int x, int y, double delay, int preset) = 0;
    virtual bool IsDisplacementComplete(int x, int y) const = 0;

    // Collapse: slides the piece of one cell onto the pivot's piece.
    virtual void StartCollapseMove(int fromX, int fromY, int pivotX, int pivotY, Done onArrived) = 0;
    // Empties the cell on the grid and the board, the piece back to its pool.
    virtual void RemoveHoneycomb(int x, int y) = 0;
    virtual void RemoveBeehive(int x, int y) = 0;
    // A new piece on the grid, drawn at its cell, and the same type on the board.
    virtual void SetNewItem(int x, int y, int type) = 0;
    virtual void StartSpawnAnimation(int x, int y, Done onSpawned) = 0;

    // Collecting.
    virtual void ResetMarkedItemsForCollecting() = 0;
    virtual void MarkItemForCollecting(int x, int y) = 0;
    virtual void MarkMatchOfFivePivotItemIfNotExist(int x, int y) = 0;
    virtual void CollectMarkedItems(Done onDone) = 0;

    // Presentations; each calls back once when its last animation has ended.
    virtual void StartAngularShapeEffects(ShapeData& shape, Done onDone) = 0;
    virtual void StartFiveLineEffects(ShapeData& shape, Done onDone) = 0;
    virtual void StartByFiveInfectedFX(int x, int y, Done onDone) = 0;

    // Score, praise, HUD, sounds, play counters.
    virtual void AddScore(int score) = 0;
    virtual void UpdateScoreBar() = 0;
    // At the mean of the shape's cells, in board units.
    virtual void ShowMatchFlyingScore(int score, int colour, double cellX, double cellY) = 0;
    virtual void IncrementCascadesCount() = 0;
    virtual void IncrementMatchesCount() = 0;
    virtual void IncrementBerriesCount(int count) = 0;
    virtual void PlayMatchChainSound(int number) = 0;
    virtual int MatchChainSoundsCount() const = 0;
    // An accepted swap was made in the current turn.
    virtual bool WasSwapUsed() const = 0;
    // One shape of the first cascade after a swap, by its oriented type.
    virtual void CountShapeForPlayStatistics(int shapeType) = 0;

    // The pattern goal display; only asked when the level has a collect-patterns goal.
    virtual bool HasCollectPatternsGoal() const = 0;
    virtual int PatternTypeNeededNow() const = 0;
    virtual bool NeedShapeNow(ShapeData& shape) const = 0;
    virtual void TakeShape(ShapeData& shape, Done onDone) = 0;

    // Whether the level's collect-resources goal lets a hit raise a berry of this type.
    virtual bool IsMultiplyAllowed(int berryType) const = 0;

    // Busy and idle reports to the level screen, counted per reporter.
    virtual void OnComponentBecomeActive(const void* reporter) = 0;
    virtual void OnComponentBecomeIdle(const void* reporter) = 0;
};
