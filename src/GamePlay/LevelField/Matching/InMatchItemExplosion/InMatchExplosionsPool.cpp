/*
 * Hands out idle rings from two stacks, last released first, and makes a new one when the wanted
 * stack is empty. A ring that has been taken is the caller's until it comes back through
 * ReleaseInstance.
 */
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchExplosionsPool.h"

namespace {

// The stack must not be empty; both getters check that before they call.
std::shared_ptr<IInMatchItemExplosion> Pop(std::vector<std::shared_ptr<IInMatchItemExplosion>>& stack)
{
    auto explosion = std::move(stack.back());
    stack.pop_back();
    return explosion;
}

}  // namespace

std::shared_ptr<IInMatchItemExplosion> InMatchExplosionsPool::GetSmallInstance()
{
    return mPoolSmall.empty() ? std::make_shared<InMatchItemSmallExplosion>(mSmallParticle) : Pop(mPoolSmall);
}

std::shared_ptr<IInMatchItemExplosion> InMatchExplosionsPool::GetBigInstance()
{
    return mPoolBig.empty() ? std::make_shared<InMatchItemBigExplosion>(mBigParticle) : Pop(mPoolBig);
}

void InMatchExplosionsPool::ReleaseInstance(std::shared_ptr<IInMatchItemExplosion> explosion)
{
    explosion->Reset();
    // The ring's own class picks the stack, so callers need not remember which getter it came
    // from.
    auto& stack = dynamic_cast<InMatchItemBigExplosion*>(explosion.get()) ? mPoolBig : mPoolSmall;
    stack.push_back(std::move(explosion));
}

void InMatchExplosionsPool::Delete()
{
    for (auto& explosion : mPoolSmall) explosion->Delete();
    for (auto& explosion : mPoolBig) explosion->Delete();
    mPoolSmall.clear();
    mPoolBig.clear();
}
