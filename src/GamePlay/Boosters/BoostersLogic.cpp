/*
 * Creates a level's two booster helpers together; Delete lets each clean up before dropping it,
 * and a second Delete finds both pointers empty.
 */
#include "GamePlay/Boosters/BoostersLogic.h"

#include "GamePlay/Boosters/BoostersData.h"
#include "GamePlay/Boosters/OnLevelEnterBoostersActivator.h"

BoostersLogic::BoostersLogic()
    : mBoostersData(std::make_shared<BoostersData>())
    , mOnLevelEnterBoostersActivator(std::make_shared<OnLevelEnterBoostersActivator>())
{
}

void BoostersLogic::Delete()
{
    if (mBoostersData)
        mBoostersData->Delete();
    if (mOnLevelEnterBoostersActivator)
        mOnLevelEnterBoostersActivator->Delete();
    mBoostersData.reset();
    mOnLevelEnterBoostersActivator.reset();
}
