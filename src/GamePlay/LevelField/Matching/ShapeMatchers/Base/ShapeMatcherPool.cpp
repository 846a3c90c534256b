/*
 * Lends out matchers and takes them back, so that a cascade seldom has to build one. The many
 * shape types are first mapped to six generic kinds, and each kind has its own stack.
 * GetInstanceFromPool pops from the stack or builds a new matcher when it is empty; ReleaseToPool
 * resets a matcher and pushes it back under its own GenericType. Matchers on loan are not tracked,
 * so Delete reaches only the idle ones.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeMatcherPool.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/CrossShapeMatcher.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/FiveLineShapeMatcher.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/FourLineShapeMatcher.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/GShapeMatcher.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/TShapeMatcher.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/ThreeLineShapeMatcher.h"

ShapeMatcherPool::ShapeMatcherPool(std::shared_ptr<IMatchField> field, int width, int height, std::shared_ptr<engine::Clock> clock)
    : mField(field), mWidth(width), mHeight(height), mClock(clock)
{
    // Made up front: a matcher carries a pending hit per cell, too much to build mid-cascade.
    constexpr int PREPARED_PER_KIND = 3;
    // Six kinds times three makes 18 matchers. A kind missing here would still work, but its first
    // matcher would be built on demand.
    for (const int kind : {ShapeType::THREE_LINE, ShapeType::FOUR_LINE, ShapeType::FIVE_LINE, ShapeType::G_SHAPED, ShapeType::T_SHAPED,
                           ShapeType::CROSS_SHAPED})
        for (int i = 0; i < PREPARED_PER_KIND; ++i) mPool[kind].push_back(Make(kind));
}

// The tests run in order and the first match wins; a type that none accepts is fatal.
int ShapeMatcherPool::MapShapeTypeToGenericType(int shapeType)
{
    if (ShapeType::IsThreeLine(shapeType)) return ShapeType::THREE_LINE;
    if (ShapeType::IsFourLine(shapeType)) return ShapeType::FOUR_LINE;
    if (ShapeType::IsFiveLine(shapeType)) return ShapeType::FIVE_LINE;
    if (ShapeType::IsG(shapeType)) return ShapeType::G_SHAPED;
    if (ShapeType::IsT(shapeType)) return ShapeType::T_SHAPED;
    if (ShapeType::IsCross(shapeType)) return ShapeType::CROSS_SHAPED;
    UtilFunctions::FatalError("ShapeMatcherPool::MapShapeTypeToGenericType - wrong shape type");
}

// The class built for a kind must return that same kind from GenericType, or a released matcher
// lands on the wrong stack and is later lent out for another shape.
std::shared_ptr<ShapeMatcher> ShapeMatcherPool::Make(int kind) const
{
    auto field = mField.lock();
    auto clock = mClock.lock();
    switch (kind) {
    case ShapeType::THREE_LINE: return std::make_shared<ThreeLineShapeMatcher>(field, mWidth, mHeight, clock);
    case ShapeType::FOUR_LINE: return std::make_shared<FourLineShapeMatcher>(field, mWidth, mHeight, clock);
    case ShapeType::FIVE_LINE: return std::make_shared<FiveLineShapeMatcher>(field, mWidth, mHeight, clock);
    case ShapeType::G_SHAPED: return std::make_shared<GShapeMatcher>(field, mWidth, mHeight, clock);
    case ShapeType::T_SHAPED: return std::make_shared<TShapeMatcher>(field, mWidth, mHeight, clock);
    case ShapeType::CROSS_SHAPED: return std::make_shared<CrossShapeMatcher>(field, mWidth, mHeight, clock);
    default: UtilFunctions::FatalError("ShapeMatcherPool::GetInstanceFromPool - Wrong shape type");
    }
}

std::shared_ptr<ShapeMatcher> ShapeMatcherPool::GetInstanceFromPool(int shapeType)
{
    const int kind = MapShapeTypeToGenericType(shapeType);
    auto& stack = mPool[kind];
    // The pool has no upper limit: with four three-lines at once the fourth is built here, and
    // after their release the stack holds four.
    if (stack.empty()) return Make(kind);
    auto matcher = std::move(stack.back());
    stack.pop_back();
    return matcher;
}

void ShapeMatcherPool::ReleaseToPool(std::shared_ptr<ShapeMatcher> matcher)
{
    if (!matcher) UtilFunctions::FatalError("ShapeMatcherPool::MapFromShapeMatcherToGenericType - wrong shape matcher");
    // Drops the shape and the callback, so an idle matcher keeps neither alive, and clears the
    // active flag, which would make the next start fatal.
    matcher->Reset();
    // The move is only a cast at this point; the pointer is emptied inside push_back, after
    // GenericType has been read.
    mPool[matcher->GenericType()].push_back(std::move(matcher));
}

// Releases the first count entries, which must exist and not be null. The vector keeps its length:
// released entries become null and those after them are untouched.
void ShapeMatcherPool::ReleaseItemsVector(std::vector<std::shared_ptr<ShapeMatcher>>& matchers, int count)
{
    for (int i = 0; i < count; ++i) {
        ReleaseToPool(std::move(matchers[static_cast<size_t>(i)]));
        matchers[static_cast<size_t>(i)] = nullptr;
    }
}

void ShapeMatcherPool::Delete()
{
    for (auto& [kind, stack] : mPool) {
        for (auto& matcher : stack) matcher->Delete();
    }
    mPool.clear();
}
