/*
 * Hands out the ginger returned last, or a new one when none is idle, and resets each on its
 * return rather than on its next use.
 */
#include "GamePlay/LevelField/Gingers/GingersPool.h"

#include "GamePlay/Items/Ginger.h"

std::shared_ptr<Ginger> GingersPool::GetInstanceFromPool()
{
    if (mPool.empty())
        return std::make_shared<Ginger>();
    auto ginger = mPool.back();
    mPool.pop_back();
    return ginger;
}

void GingersPool::ReleaseToPool(const std::shared_ptr<Ginger>& ginger)
{
    ginger->Reset();
    mPool.push_back(ginger);
}

void GingersPool::Delete()
{
    for (const auto& ginger : mPool)
        ginger->Delete();
    mPool.clear();
}
