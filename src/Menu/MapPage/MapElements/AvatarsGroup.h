#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObjectContainer;
class Timer;
class TouchEvent;
}
class Avatar;
class GroupAvatarLoader;

// The pile of friends' pictures at one level: a tap fans it out into a row, and it folds
// back by itself two seconds after it opened. Timed in wall-clock milliseconds.
class AvatarsGroup : public IDeleteable, public std::enable_shared_from_this<AvatarsGroup> {
public:
    static constexpr int MAX_AVATARS = 7;
    static constexpr double ANIMATION_MS = 800;
    static constexpr double COLLAPSE_MS = 2000;
    static constexpr double ROW_STEP = 22;
    static constexpr int PICTURE_SIDE = 64;

    struct Entry {
        std::string userId;
        std::shared_ptr<Avatar> avatar;
        engine::Point start, end;
    };

    AvatarsGroup();
    void init(int level, double x, double y, std::string friendsExpand, std::string friendsPosition,
        std::shared_ptr<GroupAvatarLoader> loader = nullptr, bool bonus = false);
    // One arrived picture, by its region name in the loader's atlas.
    void placeAvatars(const std::string& regionName);
    // The pile and the row of n avatars, last entry first (it stays on the anchor).
    static void Layout(std::vector<Entry>& entries, const std::string& expand, const std::string& position);
    // The back-eased share of the way at t ms, with overshoot s.
    static double Ease(double t, double s);

    engine::Point currentPosition() const;
    engine::Rectangle& getRect(engine::Rectangle& r);
    engine::Point& getPoint(engine::Point& p) const;
    void SetVisible(bool visible);
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    void Delete() override;

    // A single touch ended on the group.
    void OnTap();
    // One frame of the fan animation at wall-clock ms.
    void Animate(double nowMs);
    bool Expanded() const { return mExpanded; }
    bool Animating() const { return mAnimating; }
    int level = 0;
    std::string friends_expand, friends_position;
    const std::vector<Entry>& Entries() const { return mEntries; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }

private:
    void Start();
    void OnTouch(engine::TouchEvent& event);

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<GroupAvatarLoader> mLoader;
    std::vector<Entry> mEntries;
    bool mExpanded = false, mAnimating = false, mRunning = false, mDeleted = false;
    double mStartMs = 0;
    std::shared_ptr<engine::Timer> mCollapse;
    engine::Rectangle mRect;
    bool mMeasured = false;
    std::uint64_t mFrameListener = 0;
};
