/*
 * Gives a board piece its presence on screen: a container sprite, tweens, touch routing and a
 * place on the gameplay clock. Position, scale, rotation and alpha live in the sprite itself, so
 * the accessors read and write it directly and narrow doubles to float. Touches pass through one
 * long-lived sprite listener that looks up the current route at each event. A piece can be Reset
 * and used again many times, while Delete is final and takes it off the clock.
 */
#include "GamePlay/Items/VisibleItem.h"

#include "Common/AnimationUtils/AnimatedMoveParameters.h"
#include "Common/AnimationUtils/AnimatedScalingParameters.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/Items/Displacementer.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Event.h"
#include "engine/input/TouchEvent.h"

VisibleItem::VisibleItem(int type)
    : Item(type)
    , mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mDisplacementer(std::make_shared<Displacementer>(mSprite))
{
    // A plain piece has no picture; only kinds that mark an image touchable take touches.
    mSprite->setTouchable(false);
}

VisibleItem::~VisibleItem() = default;

// Needs a shared_ptr that already owns the piece, because shared_from_this throws before then.
// That is why joining happens after construction and not in the constructor.
void VisibleItem::JoinClock()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(shared_from_this());
}

void VisibleItem::advanceTime(double seconds)
{
    if (mDisplacementer)
        mDisplacementer->advanceTime(seconds);
}

// Brings the piece back to a neutral state for its next use: full size, opaque, detached and deaf
// to touches. It stays on the clock, and its position, rotation and board cell are left as they
// were.
void VisibleItem::Reset()
{
    mSwappedInLastMove = false;
    mFalledInLastMove = false;
    SetUniformScale(1);
    SetAlpha(1);
    RemoveFromParent();
    // A pooled piece keeps its sprite's listener for its next cell: only the route goes.
    mOnTouchCallback = nullptr;
    if (mSprite)
        mSprite->setTouchable(false);
}

void VisibleItem::OnNormalizeCoords()
{
    if (mSprite)
        CoordinatesNormalization::NormalizeCoords(mSprite);
}

void VisibleItem::Delete()
{
    // The shared empty piece is deleted once per empty cell when the field goes.
    if (mDeleted)
        return;
    // Set before the rest, so a call that comes back here during the teardown returns at once.
    mDeleted = true;
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    if (mDisplacementer) {
        mDisplacementer->Delete();
        mDisplacementer.reset();
    }
    // The listener is removed while the sprite is still intact, before dispose. The sprite pointer
    // itself is kept, so the null checks on mSprite do not tell a deleted piece from a live one;
    // IsDeleted does.
    RemoveCallbackOnTouch();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
    Item::Delete();
}

void VisibleItem::X(double value) { mSprite->setX(static_cast<float>(value)); }
void VisibleItem::Y(double value) { mSprite->setY(static_cast<float>(value)); }
double VisibleItem::X() const { return mSprite->x(); }
double VisibleItem::Y() const { return mSprite->y(); }

void VisibleItem::SetPos(double x, double y)
{
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
}

double VisibleItem::ScaleX() const { return mSprite->scaleX(); }
double VisibleItem::ScaleY() const { return mSprite->scaleY(); }

void VisibleItem::SetScale(double sx, double sy)
{
    mSprite->setScaleX(static_cast<float>(sx));
    mSprite->setScaleY(static_cast<float>(sy));
}

double VisibleItem::Rotation() const { return mSprite->rotation(); }
void VisibleItem::Rotation(double radians) { mSprite->setRotation(static_cast<float>(radians)); }
double VisibleItem::Alpha() const { return mSprite->alpha(); }
void VisibleItem::SetAlpha(double alpha) { mSprite->setAlpha(static_cast<float>(alpha)); }

void VisibleItem::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent)
        parent->addChild(mSprite);
}

void VisibleItem::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (parent)
        parent->addChildAt(mSprite, index);
}

void VisibleItem::RemoveFromParent()
{
    if (mSprite)
        mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> VisibleItem::GetParent() const
{
    return mSprite ? mSprite->parent() : nullptr;
}

void VisibleItem::GetGlobalPosition(engine::Point& out) const
{
    out = mSprite->localToGlobal(engine::Point(0, 0));
}

// Converts the stage point into the parent's space, since the sprite's x and y are relative to its
// parent. A piece without a parent takes the stage values as they are.
void VisibleItem::SetGlobalPosition(const engine::Point& stagePoint)
{
    const auto parent = GetParent();
    if (!parent) {
        SetPos(stagePoint.x, stagePoint.y);
        return;
    }
    mHelperPoint = parent->globalToLocal(stagePoint);
    SetPos(mHelperPoint.x, mHelperPoint.y);
}

void VisibleItem::CallbackOnTouch(TouchCallback callback)
{
    // Replaces an earlier route; the listener is not added twice, because ListenTouches returns
    // when it already has an id.
    mOnTouchCallback = std::move(callback);
    mSprite->setTouchable(true);
    ListenTouches();
}

void VisibleItem::ListenTouches()
{
    // An id of 0 stands for no listener. RemoveCallbackOnTouch puts it back to 0, so a later
    // CallbackOnTouch adds a fresh one.
    if (mTouchListener != 0 || !mSprite)
        return;
    // The sprite holds the listener and the piece holds the sprite, so a shared_ptr here would
    // form a cycle and keep the piece alive. The lock also keeps the piece alive while its route
    // runs.
    std::weak_ptr<VisibleItem> self = weak_from_this();
    mTouchListener = mSprite->addEventListener(engine::Event::TOUCH, [self](engine::Event& event) {
        const auto item = self.lock();
        if (!item || !item->mOnTouchCallback)
            return;
        // A copy: the route may replace itself from inside.
        const TouchCallback callback = item->mOnTouchCallback;
        callback(static_cast<engine::TouchEvent&>(event), item);
    });
}

void VisibleItem::RemoveCallbackOnTouch()
{
    mOnTouchCallback = nullptr;
    if (!mSprite)
        return;
    mSprite->setTouchable(false);
    if (mTouchListener != 0) {
        mSprite->removeEventListener(engine::Event::TOUCH, mTouchListener);
        mTouchListener = 0;
    }
}

// Scales both axes to the same value over the given time. Without a gameplay clock no tween is
// made and onComplete is not called, so a caller must not count on it then.
void VisibleItem::AnimatedScaling(const AnimatedScalingParameters& parameters)
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    if (!clock)
        return;
    auto tween = clock->tween(mSprite, parameters.Time, parameters.Transition);
    tween->animate(engine::Tween::Property::ScaleX, parameters.DestinationScale);
    tween->animate(engine::Tween::Property::ScaleY, parameters.DestinationScale);
    if (parameters.onComplete)
        tween->setOnComplete(parameters.onComplete);
}

void VisibleItem::AnimatedMove(const AnimatedMoveParameters& parameters)
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    // With no clock or no destination the piece stays where it is and onComplete is not called.
    if (!clock || !parameters.DestinationPos)
        return;
    engine::Point target = *parameters.DestinationPos;
    // A global target is converted once, at the start; if the parent moves during the tween, the
    // piece still heads for the same local point. Without a parent the global point is used
    // unchanged.
    if (parameters.GlobalSpace && mSprite->parent())
        target = mSprite->parent()->globalToLocal(target);
    auto tween = clock->tween(mSprite, parameters.Time, parameters.Transition);
    tween->animate(engine::Tween::Property::X, target.x);
    tween->animate(engine::Tween::Property::Y, target.y);
    if (parameters.onComplete)
        tween->setOnComplete(parameters.onComplete);
}
