#pragma once

#include <functional>

// What the after-match collecter needs of the level: the pieces, their goals, the ginger
// goal, the jars and the sound. The level field implements it; cells are board cells.
class ICollectingField {
public:
    using Done = std::function<void()>;

    virtual ~ICollectingField() = default;

    virtual int ItemType(int x, int y) const = 0;
    // Whether the level has a resource goals display at all, and a goal taking this type.
    virtual bool HasResourceGoals() const = 0;
    virtual bool HasResourceGoalFor(int type) const = 0;
    virtual bool HasGingerGoal() const = 0;
    virtual bool HasGinger(int x, int y) const = 0;
    // Detaches the berry's ginger and hands it to the ginger goal at its stage position.
    virtual void ReleaseGingerToGoal(int x, int y) = 0;

    virtual void DestroyIce(int x, int y, Done onDone) = 0;
    virtual void VanishBerry(int x, int y, Done onDone) = 0;
    virtual void VanishHamster(int x, int y, Done onDone) = 0;
    // The goal display takes the piece over; the cell is emptied without pooling the piece.
    virtual void AddItemToGoal(int x, int y) = 0;
    // Empties the cell, the piece and its ginger back to their pools.
    virtual void RemoveBerry(int x, int y) = 0;
    virtual void RemoveHamster(int x, int y) = 0;
    // Honey or a flower that no goal of the level takes: off the board, credited nowhere.
    virtual void RemoveWithoutGoal(int x, int y) = 0;
    virtual void SetNewBerry(int x, int y, int type, bool withGinger) = 0;
    virtual void PlayItemStartFlySound() = 0;

    // One match-of-five jar for the pivot's cell; calls back once, possibly at once.
    virtual void StartMatchOfFiveCollecter(int x, int y, Done onDone) = 0;
    virtual void AdvanceMatchOfFiveCollecters(double seconds) = 0;
    virtual void ReleaseMatchOfFiveCollecters() = 0;

    virtual void OnComponentBecomeActive(const void* reporter) = 0;
    virtual void OnComponentBecomeIdle(const void* reporter) = 0;
};
