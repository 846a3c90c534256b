/*
 * Owns the two booster helpers from construction until Delete and hands them out by reference.
 * After Delete both accessors give null pointers, so copy the pointer to hold a helper for longer.
 */
#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"

class BoostersData;
class OnLevelEnterBoostersActivator;

// The level's view of the booster stock and the level-start extra moves.
class BoostersLogic : public IDeleteable {
public:
    BoostersLogic();
    const std::shared_ptr<BoostersData>& BoostersDataInstance() const { return mBoostersData; }
    const std::shared_ptr<OnLevelEnterBoostersActivator>& OnLevelEnterBoostersActivatorInstance() const
    {
        return mOnLevelEnterBoostersActivator;
    }
    void Delete() override;

private:
    std::shared_ptr<BoostersData> mBoostersData;
    std::shared_ptr<OnLevelEnterBoostersActivator> mOnLevelEnterBoostersActivator;
};
