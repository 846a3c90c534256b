/*
 * Declares the pool that lends matchers by shape type and takes them back by kind. A borrower
 * holds the matcher until it hands it back with ReleaseToPool or ReleaseItemsVector.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeMatcher.h"

// Idle matchers of the level, one stack per shape kind.
class ShapeMatcherPool : public IDeleteable {
public:
    ShapeMatcherPool(std::shared_ptr<IMatchField> field, int width, int height, std::shared_ptr<engine::Clock> clock);

    std::shared_ptr<ShapeMatcher> GetInstanceFromPool(int shapeType);
    void ReleaseToPool(std::shared_ptr<ShapeMatcher> matcher);
    void ReleaseItemsVector(std::vector<std::shared_ptr<ShapeMatcher>>& matchers, int count);
    static int MapShapeTypeToGenericType(int shapeType);
    void Delete() override;

private:
    std::shared_ptr<ShapeMatcher> Make(int kind) const;

    std::weak_ptr<IMatchField> mField;
    int mWidth;
    int mHeight;
    std::weak_ptr<engine::Clock> mClock;
    // Keyed by generic kind, not by the shape type passed to GetInstanceFromPool, and holding idle
    // matchers only.
    std::map<int, std::vector<std::shared_ptr<ShapeMatcher>>> mPool;
};
