#pragma once

namespace engine {

enum class CursorShape { Arrow, Hand };

// The mouse pointer's shape. Without a video device (headless runs) the shape is only
// remembered.
class Cursor {
public:
    static void set(CursorShape shape);
    static CursorShape current();
    // Frees the system cursors (the video device is going away).
    static void release();
};

} // namespace engine
