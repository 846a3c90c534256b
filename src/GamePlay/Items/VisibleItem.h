#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/IPositionable.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "Common/Items/Item.h"
#include "engine/anim/Animatable.h"
#include "engine/events/EventDispatcher.h"
#include "engine/geom/Point.h"

namespace engine {
class DisplayObjectContainer;
class TouchEvent;
}
class Displacementer;
struct AnimatedMoveParameters;
struct AnimatedScalingParameters;

// A piece on the level screen: an item code with its own container, board cell, push-out
// part and touch route. Plain instances stand for gaps, empty cells and cells off the board.
class VisibleItem : public Item,
                    public engine::Animatable,
                    public ISpriteChild,
                    public IPlacementUpdater,
                    public IPositionable,
                    public std::enable_shared_from_this<VisibleItem> {
public:
    using TouchCallback = std::function<void(engine::TouchEvent&, const std::shared_ptr<VisibleItem>&)>;

    explicit VisibleItem(int type);
    ~VisibleItem() override;
    VisibleItem(const VisibleItem&) = delete;
    VisibleItem& operator=(const VisibleItem&) = delete;

    // Makes a piece and puts it on the gameplay clock, where it stays until Delete.
    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args)
    {
        auto item = std::make_shared<T>(std::forward<Args>(args)...);
        item->JoinClock();
        item->ListenTouches();
        return item;
    }
    // A spare made ahead of need: ready for touches but off the clock until handed out, so
    // the clock's order is that of the pieces in play.
    template <class T, class... Args>
    static std::shared_ptr<T> MakeSpare(Args&&... args)
    {
        auto item = std::make_shared<T>(std::forward<Args>(args)...);
        item->ListenTouches();
        return item;
    }

    virtual void OnItemPlacedInLevel() {}
    void advanceTime(double seconds) override;
    virtual void Reset();
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;
    bool IsDeleted() const { return mDeleted; }

    int LevelX() const { return mLevelX; }
    int LevelY() const { return mLevelY; }
    void SetInLevelPos(int x, int y)
    {
        mLevelX = x;
        mLevelY = y;
    }
    bool SwappedInLastMove() const { return mSwappedInLastMove; }
    void SwappedInLastMove(bool value) { mSwappedInLastMove = value; }
    bool FalledInLastMove() const { return mFalledInLastMove; }
    void FalledInLastMove(bool value) { mFalledInLastMove = value; }

    void X(double value) override;
    void Y(double value) override;
    double X() const override;
    double Y() const override;
    void SetPos(double x, double y);
    double ScaleX() const;
    double ScaleY() const;
    void SetScale(double sx, double sy);
    void SetUniformScale(double s) { SetScale(s, s); }
    double Rotation() const;
    void Rotation(double radians);
    double Alpha() const;
    void SetAlpha(double alpha);
    const std::shared_ptr<engine::DisplayObjectContainer>& GetSprite() const { return mSprite; }

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void GetGlobalPosition(engine::Point& out) const;
    void SetGlobalPosition(const engine::Point& stagePoint);

    void CallbackOnTouch(TouchCallback callback);
    void RemoveCallbackOnTouch();
    bool HasTouchRoute() const { return static_cast<bool>(mOnTouchCallback); }

    void AnimatedScaling(const AnimatedScalingParameters& parameters);
    void AnimatedMove(const AnimatedMoveParameters& parameters);

    Displacementer& DisplacementerInstance() { return *mDisplacementer; }

protected:
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;

private:
    void JoinClock();
    // The sprite's listener is added once, when the piece is made (at level start for most),
    // so placing a piece in a cell only sets its route.
    void ListenTouches();

    std::shared_ptr<Displacementer> mDisplacementer;
    int mLevelX = 0;
    int mLevelY = 0;
    bool mSwappedInLastMove = false;
    bool mFalledInLastMove = false;
    bool mDeleted = false;
    TouchCallback mOnTouchCallback;
    engine::EventDispatcher::ListenerId mTouchListener = 0;
    engine::Point mHelperPoint;
};
