#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/IntPoint.h"
#include "Common/Utils/Algorithms/QuickSort.h"

// A list of int points whose capacity is fixed at construction. The points are made once
// and reordered, never replaced, so references from GetElementRef follow their point.
class IntCoordsVector : public IDeleteable {
public:
    explicit IntCoordsVector(int capacity);

    void Clear() { mElementsCount = 0; }
    // Beyond the capacity this fails as an out-of-range access: the list never grows.
    void AddPos(int x, int y);
    void Shuffle();
    int Size() const { return mElementsCount; }
    int Capacity() const { return static_cast<int>(mElements.size()); }
    IntPoint& GetElementRef(int i);
    void SortByX(bool ascending = true);
    void SortByY(bool ascending = true);
    // Copies values into other's own points; both lists must have the same capacity.
    void CopyTo(IntCoordsVector& other) const;

    void Delete() override;

private:
    std::vector<std::shared_ptr<IntPoint>> mElements;
    int mElementsCount = 0;
    QuickSort mQuickSort;
};
