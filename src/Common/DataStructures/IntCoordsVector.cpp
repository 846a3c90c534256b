#include "Common/DataStructures/IntCoordsVector.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"
#include "Common/Utils/VectorUtils.h"

IntCoordsVector::IntCoordsVector(int capacity)
{
    mElements.reserve(static_cast<size_t>(capacity));
    for (int i = 0; i < capacity; ++i) {
        mElements.push_back(std::make_shared<IntPoint>());
    }
}

void IntCoordsVector::AddPos(int x, int y)
{
    mElements.at(static_cast<size_t>(mElementsCount))->SetTo(x, y);
    ++mElementsCount;
}

void IntCoordsVector::Shuffle()
{
    VectorUtils::Shuffle(mElements, mElementsCount);
}

IntPoint& IntCoordsVector::GetElementRef(int i)
{
    if (i < 0 || i >= mElementsCount) {
        UtilFunctions::FatalError("IntCoordsVector::GetElementRef - idx out of bounds, idx: " + std::to_string(i)
                                  + ", elementsCount: " + std::to_string(mElementsCount));
    }
    return *mElements[static_cast<size_t>(i)];
}

void IntCoordsVector::SortByX(bool ascending)
{
    using Ref = std::shared_ptr<IntPoint>;
    if (ascending) {
        mQuickSort.SortAll(mElements, mElementsCount, [](const Ref& a, const Ref& b) { return a->x - b->x; });
    } else {
        mQuickSort.SortAll(mElements, mElementsCount, [](const Ref& a, const Ref& b) { return b->x - a->x; });
    }
}

void IntCoordsVector::SortByY(bool ascending)
{
    using Ref = std::shared_ptr<IntPoint>;
    if (ascending) {
        mQuickSort.SortAll(mElements, mElementsCount, [](const Ref& a, const Ref& b) { return a->y - b->y; });
    } else {
        mQuickSort.SortAll(mElements, mElementsCount, [](const Ref& a, const Ref& b) { return b->y - a->y; });
    }
}

void IntCoordsVector::CopyTo(IntCoordsVector& other) const
{
    if (Capacity() != other.Capacity()) {
        UtilFunctions::FatalError(
            "IntCoordsVector::CopyTo - source and destination objects are not of the same size: source-"
            + std::to_string(Capacity()) + ", destination-" + std::to_string(other.Capacity()));
    }
    for (int i = 0; i < mElementsCount; ++i) {
        other.mElements[static_cast<size_t>(i)]->SetTo(mElements[static_cast<size_t>(i)]->x,
                                                       mElements[static_cast<size_t>(i)]->y);
    }
    other.mElementsCount = mElementsCount;
}

void IntCoordsVector::Delete()
{
    VectorUtils::NullifyVector(mElements, static_cast<int>(mElements.size()));
    mElements.clear();
    mElements.shrink_to_fit();
    mElementsCount = 0;
}
