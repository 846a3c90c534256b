#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectedItems/InfectedItem.h"

// The hits of one shape matcher, at most one entry per board cell.
class InfectedItems : public IDeleteable {
public:
    InfectedItems(int width, int height, const std::shared_ptr<IMatchField>& field, const std::shared_ptr<engine::Clock>& clock);

    // Adds a hit or merges it into the cell's entry; true when a new entry started.
    bool AddIfNotExist(int x, int y, double delay, int kind, int direction);
    bool IsComplete() const { return mElementsCount == 0; }
    int Count() const { return mElementsCount; }
    const InfectedItem& Entry(int i) const { return *mElements[static_cast<size_t>(i)]; }
    void Delete() override;

private:
    void OnInfectedItemComplete();

    int mWidth;
    int mHeight;
    std::vector<std::shared_ptr<InfectedItem>> mElements;
    int mElementsCount = 0;
};
