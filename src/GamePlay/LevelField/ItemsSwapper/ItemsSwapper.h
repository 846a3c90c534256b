#pragma once

#include <memory>

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

class ShapeData;
class VisibleItem;

// Turns taps and drags into swaps: a swap is tried on the board and accepted only when a
// line of three then exists somewhere; a refused one bounces back and costs nothing.
class ItemsSwapper : public IDeleteable {
public:
    explicit ItemsSwapper(int itemsCount);

    void OnClick(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item);
    void OnSwap(double globalX, double globalY, int direction, const std::shared_ptr<VisibleItem>& item);
    bool WasUsed() const { return mWasUsed; }
    void ResetUsedState() { mWasUsed = false; }
    bool IsActive() const { return mIsActive; }
    int LastSelectedX() const { return mLastSelectedX; }
    int LastSelectedY() const { return mLastSelectedY; }
    void Delete() override;

private:
    void Select(int x, int y);
    void ClearSelection();
    void OnAcceptedSwapAnimated(int x1, int y1, int x2, int y2);
    void LockShapeAt(int x, int y);

    int mLastSelectedX = -1;
    int mLastSelectedY = -1;
    bool mIsActive = false;
    bool mWasUsed = false;
    IntCoordsVector mHelperIntCoordsVector;
    std::shared_ptr<ShapeData> mHelperShapeData;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
