#pragma once

namespace engine {
class DisplayObject;
}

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
    // Stretches an object, drawn at its own size, over the whole visible stage.
    static void StretchOver(engine::DisplayObject& object);

private:
    static int sWidth;
    static int sHeight;
};
