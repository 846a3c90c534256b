#pragma once

#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/geom/Point.h"

class VisibleItem;

// One kind of piece's touches and removal. Turns the touch phases into a tap or a drag
// beyond half a cell, and takes a piece of its kind off the board.
class ItemHandlerBase : public IDeleteable {
public:
    ~ItemHandlerBase() override = default;

    void OnTouchBegan(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item);
    void OnTouchMoved(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item);
    void OnTouchEnded(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item);
    void OnTouchHover(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item)
    {
        OnHover(globalX, globalY, item);
    }
    void Delete() override {}

protected:
    using KindTest = bool (*)(int type);
    // forwards: taps and drags go to the swap rules (the kinds that can be swapped).
    ItemHandlerBase(KindTest kind, std::string notKindText, bool forwards)
        : mKind(kind), mNotKindText(std::move(notKindText)), mForwards(forwards)
    {
    }

    virtual void OnHover(double, double, const std::shared_ptr<VisibleItem>&) {}
    virtual void OnClick(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item);
    virtual void OnSwap(double globalX, double globalY, int direction, const std::shared_ptr<VisibleItem>& item);

    // Empties the visible cell, and the board cell too with updateBoard; returns the piece to
    // the pool with releaseToPool. Fatal when the cell holds another kind.
    std::shared_ptr<VisibleItem> Remove(int x, int y, bool releaseToPool, bool updateBoard, bool releaseGinger = true);

private:
    KindTest mKind;
    std::string mNotKindText;
    bool mForwards;
    bool mWasTouched = false;
    bool mTryingToDrag = false;
    engine::Point mBeginTouchedPoint;
    engine::Point mDragVector;
};
