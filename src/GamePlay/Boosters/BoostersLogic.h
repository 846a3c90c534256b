#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"

class OnLevelEnterBoostersActivator;

// The level's boosters data and the level-start booster activator.
class BoostersLogic : public IDeleteable {
public:
    BoostersLogic();
    const std::shared_ptr<OnLevelEnterBoostersActivator>& OnLevelEnterBoostersActivatorInstance() const
    {
        return mOnLevelEnterBoostersActivator;
    }
    void Delete() override;

private:
    std::shared_ptr<OnLevelEnterBoostersActivator> mOnLevelEnterBoostersActivator;
};
