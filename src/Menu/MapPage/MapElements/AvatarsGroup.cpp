/*
 * Shows a stack of avatars in one container and slides each between two stored positions, stacked
 * and in a row. init runs first, on an object already owned by a shared_ptr: it makes the entries,
 * computes both positions and requests pictures, which arrive later through placeAvatars. A tap or
 * the collapse timer leads to Start, which adds a frame listener; Animate then moves the avatars
 * until the time is up, removes the listener and flips mExpanded. Delete stops the timer and the
 * listeners, and late callbacks return early on mDeleted.
 */
#include "Menu/MapPage/MapElements/AvatarsGroup.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/Resources/MenuResources.h"
#include "Menu/MapPage/MapElements/Avatar.h"
#include "Menu/MapPlayerData.h"
#include "Model/SubLocationDates.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/input/Cursor.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/TextureAtlas.h"
#include "engine/timer/Timer.h"
#include "engine/timer/TimerScheduler.h"

namespace {
// Turns the scheduler's seconds into the milliseconds that mStartMs and ANIMATION_MS use.
double NowMs()
{
    return engine::TimerScheduler::instance()->now() * 1000.0;
}
} // namespace

AvatarsGroup::AvatarsGroup()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
{
}

void AvatarsGroup::init(int groupLevel, double x, double y, std::string friendsExpand, std::string friendsPosition,
    std::shared_ptr<GroupAvatarLoader> loader, bool bonus)
{
    mLoader = std::move(loader);
    level = groupLevel;
    friends_expand = std::move(friendsExpand);
    friends_position = std::move(friendsPosition);
    mContainer->setX(static_cast<float>(x));
    mContainer->setY(static_cast<float>(y));
    const auto friends = bonus ? SubLocationDates::getInstance()->getFriends(level) : MapPlayerData::getFriends(level);
    const auto resources = ZestrelGame::MenuResourcesInstance();
    const auto placeholder = resources ? resources->GetEmptyAvatar() : nullptr;
    for (size_t i = 0; i < friends.size() && i < MAX_AVATARS; ++i) {
        auto avatar = Avatar::Create(placeholder, friends[i].user_id);
        mContainer->addChild(avatar);
        mEntries.push_back({friends[i].user_id, avatar, {}, {}});
    }
    // A lone avatar has nothing to fan out, so it counts as expanded from the start, and OnTap
    // refuses groups of fewer than two. An empty group stays collapsed.
    if (mEntries.size() < 2) {
        for (auto& entry : mEntries)
            entry.avatar->Expanded(true);
        mExpanded = !mEntries.empty();
    }
    // Fills start and end of each entry, so it has to run before the avatars are placed on their
    // start points.
    Layout(mEntries, friends_expand, friends_position);
    for (auto& entry : mEntries) {
        entry.avatar->setX(entry.start.x);
        entry.avatar->setY(entry.start.y);
    }
    mContainer->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
        OnTouch(static_cast<engine::TouchEvent&>(event));
    });
    if (!mLoader || mEntries.empty())
        return;
    std::vector<std::string> ids;
    for (const auto& entry : mEntries)
        ids.push_back(entry.userId);
    // A picture may arrive after the group is gone, so the callback holds a weak pointer and does
    // not keep the group alive.
    std::weak_ptr<AvatarsGroup> self = weak_from_this();
    mLoader->getAvatars(ids, [self](const std::string& region) {
        if (const auto group = self.lock())
            group->placeAvatars(region);
    }, PICTURE_SIDE);
}

void AvatarsGroup::placeAvatars(const std::string& regionName)
{
    if (mDeleted || !mLoader || !mLoader->texture_atlas)
        return;
    // The key is rebuilt from user id and picture side and must equal the region name exactly; a
    // name that fits no entry changes nothing.
    for (const auto& entry : mEntries)
        if (GroupAvatarLoader::AvatarRegionKey(entry.userId, PICTURE_SIDE) == regionName) {
            entry.avatar->UpdateTexture(mLoader->texture_atlas->texture(regionName));
            return;
        }
}

void AvatarsGroup::Layout(std::vector<Entry>& entries, const std::string& expand, const std::string& position)
{
    // Any value but "right" fans towards smaller x, and any value but "bottom" stacks towards
    // smaller y, so an empty attribute gives both.
    const float d = expand == "right" ? 1.0f : -1.0f;
    const float v = position == "bottom" ? 1.0f : -1.0f;
    const auto count = static_cast<int>(entries.size());
    // k counts from the last entry. With three entries, "right" and "bottom", entry 2 has both
    // points at (0, 0), entry 1 goes from (1, 0.2) to (22, 0) and entry 0 from (2, 0.4) to (44,
    // 0).
    for (int k = 0; k < count; ++k) {
        Entry& entry = entries[static_cast<size_t>(count - 1 - k)];
        entry.start = engine::Point(static_cast<float>(k) * d, static_cast<float>(k) * 0.2f * v);
        entry.end = engine::Point(static_cast<float>(k * ROW_STEP) * d, 0);
    }
}

double AvatarsGroup::Ease(double t, double s)
{
    // u runs from -1 to 0, so the result is 0 at the start and 1 at the end for any s. Halfway, at
    // 400 ms, u is -0.5: s = 3 gives 0.25 * 1 + 1 = 1.25, past the target, while s = 0 gives 0.875
    // and does not overshoot.
    const double u = t / ANIMATION_MS - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

void AvatarsGroup::OnTouch(engine::TouchEvent& event)
{
    const bool on = event.interactsWith(*mContainer);
    engine::Cursor::set(on ? engine::CursorShape::Hand : engine::CursorShape::Arrow);
    const auto single = Avatar::SingleTouch(event);
    if (!single || single->phase() != engine::TouchPhase::Ended)
        return;
    const auto hit = mContainer->stage() ? mContainer->stage()->hitTest({single->globalX(), single->globalY()}) : nullptr;
    bool inside = false;
    // The hit may be an image inside an avatar, so the search climbs through the parents to the
    // container. A finger lifted outside the group finds no match and is no tap.
    for (auto object = hit; object; object = object->parent())
        if (object == mContainer) {
            inside = true;
            break;
        }
    if (inside)
        OnTap();
}

void AvatarsGroup::OnTap()
{
    // mRunning covers the gap between Start and the first frame, when mAnimating is still false. A
    // tap during a move is dropped and does not reverse it.
    if (mAnimating || mRunning || mEntries.size() < 2)
        return;
    Start();
}

void AvatarsGroup::Start()
{
    mStartMs = NowMs();
    mRunning = true;
    // A handle of 0 means no listener is attached, so two can't drive the same move.
    if (!mFrameListener)
        mFrameListener = mContainer->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) {
            Animate(NowMs());
        });
}

void AvatarsGroup::Animate(double nowMs)
{
    if (!mRunning || mDeleted)
        return;
    mAnimating = true;
    const double t = nowMs - mStartMs;
    // mExpanded keeps the old state until the move ends: false here means opening, which
    // overshoots, and true means folding, which does not.
    const double s = mExpanded ? 0 : 3;
    // The last frame rarely falls exactly on the end, so the avatars are set on their exact
    // targets before the state flips.
    if (t > ANIMATION_MS) {
        for (auto& entry : mEntries) {
            const engine::Point& to = mExpanded ? entry.start : entry.end;
            entry.avatar->setX(to.x);
            entry.avatar->setY(to.y);
            entry.avatar->Expanded(!mExpanded);
        }
        if (mFrameListener)
            mContainer->removeEventListener(engine::Event::ENTER_FRAME, mFrameListener);
        mFrameListener = 0;
        mRunning = false;
        mExpanded = !mExpanded;
        mAnimating = false;
        if (mExpanded) {
            if (mCollapse)
                mCollapse->stop();
            // If a tap has already folded the group, or a move is in progress when the timer
            // fires, the checks below make it do nothing. Start is called directly, with the same
            // steps as after a tap.
            std::weak_ptr<AvatarsGroup> self = weak_from_this();
            mCollapse = engine::Timer::delay(COLLAPSE_MS / 1000.0, [self]() {
                const auto group = self.lock();
                if (group && !group->mDeleted && !group->mAnimating && !group->mRunning && group->mExpanded)
                    group->Start();
            });
            mCollapse->start();
        }
        return;
    }
    const double e = Ease(t, s);
    for (auto& entry : mEntries) {
        const engine::Point& from = mExpanded ? entry.end : entry.start;
        const engine::Point& to = mExpanded ? entry.start : entry.end;
        entry.avatar->setX(static_cast<float>(from.x + e * (to.x - from.x)));
        entry.avatar->setY(static_cast<float>(from.y + e * (to.y - from.y)));
    }
}

engine::Point AvatarsGroup::currentPosition() const
{
    return {mContainer->x(), mContainer->y()};
}

engine::Point& AvatarsGroup::getPoint(engine::Point& p) const
{
    p.x = mContainer->x();
    p.y = mContainer->y();
    return p;
}

engine::Rectangle& AvatarsGroup::getRect(engine::Rectangle& r)
{
    // Measured on the first call, then shifted from the container's own coordinates by its
    // position. Later calls return that same rectangle, whether the group is open or folded.
    if (!mMeasured) {
        mContainer->getBounds(mContainer.get(), mRect, true);
        mRect.x += mContainer->x();
        mRect.y += mContainer->y();
        mMeasured = true;
    }
    r = mRect;
    return r;
}

void AvatarsGroup::SetVisible(bool visible)
{
    mContainer->setVisible(visible);
}

void AvatarsGroup::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mContainer);
}

void AvatarsGroup::RemoveFromParent()
{
    mContainer->removeFromParent();
}

void AvatarsGroup::Delete()
{
    // Set before the teardown so that a picture, frame or timer callback that still comes finds
    // the group closed.
    mDeleted = true;
    if (mCollapse)
        mCollapse->stop();
    mCollapse.reset();
    mContainer->removeEventListeners();
    mFrameListener = 0;
    for (auto& entry : mEntries)
        entry.avatar->RemoveFromParent();
    mEntries.clear();
    mLoader.reset();
    mContainer->removeFromParent();
}
