#include "GamePlay/Boosters/BoostersLogic.h"

#include "GamePlay/Boosters/OnLevelEnterBoostersActivator.h"

BoostersLogic::BoostersLogic()
    : mOnLevelEnterBoostersActivator(std::make_shared<OnLevelEnterBoostersActivator>())
{
}

void BoostersLogic::Delete()
{
    if (mOnLevelEnterBoostersActivator)
        mOnLevelEnterBoostersActivator->Delete();
    mOnLevelEnterBoostersActivator.reset();
}
