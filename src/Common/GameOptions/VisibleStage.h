#pragma once

// The logical stage size in stage units, written at start and at every resize.
class VisibleStage {
public:
    VisibleStage() = delete;

    static int Width() { return sWidth; }
    static void Width(int value) { sWidth = value; }
    static int Height() { return sHeight; }
    static void Height(int value) { sHeight = value; }
    // A square stage counts as landscape.
    static bool IsLandscape() { return sWidth >= sHeight; }
    static bool IsPortrait() { return !IsLandscape(); }

private:
    static int sWidth;
    static int sHeight;
};
