#pragma once

// The goal of the level being played as the web side panel lays itself out by it.
struct HUDGoalLayout {
    // Resource counters of a collect-resources goal, 0 for another goal kind.
    int resourceKinds = 0;
    bool patterns = false;

    static HUDGoalLayout FromCurrentLevel();
};
