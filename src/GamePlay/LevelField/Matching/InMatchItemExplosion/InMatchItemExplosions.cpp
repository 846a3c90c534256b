/*
 * Starts rings from the pool, advances the running ones on each clock step and returns the ended
 * ones. Init has to follow construction, since that is where the object joins the clock. A ring
 * moves between mExplosions and the pool, and Delete gathers them all in the pool before emptying
 * it.
 */
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosions.h"

#include "engine/anim/Clock.h"

InMatchItemExplosions::InMatchItemExplosions(std::shared_ptr<engine::Texture> smallParticle, std::shared_ptr<engine::Texture> bigParticle,
                                             std::shared_ptr<engine::Clock> clock)
    : mClock(clock), mInMatchExplosionsPool(std::move(smallParticle), std::move(bigParticle))
{
    mExplosions.reserve(32);
}

void InMatchItemExplosions::Init()
{
    // shared_from_this needs a shared_ptr that already owns this object, which is not yet the case
    // in the constructor.
    if (auto clock = mClock.lock()) clock->add(shared_from_this());
}

void InMatchItemExplosions::AddSmallExplosion(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double minRadius,
                                              double maxRadius, double scaleBase, double delay)
{
    auto explosion = mInMatchExplosionsPool.GetSmallInstance();
    mExplosions.push_back(explosion);
    // The callback does nothing because advanceTime finds ended rings through IsActive.
    explosion->Start(layer, x, y, minRadius, maxRadius, scaleBase, delay, [](IInMatchItemExplosion&) {});
}

void InMatchItemExplosions::AddBigExplosion(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double minRadius,
                                            double maxRadius, double scaleBase, double delay)
{
    auto explosion = mInMatchExplosionsPool.GetBigInstance();
    mExplosions.push_back(explosion);
    explosion->Start(layer, x, y, minRadius, maxRadius, scaleBase, delay, [](IInMatchItemExplosion&) {});
}

void InMatchItemExplosions::Reserve(int small, int big)
{
    std::vector<std::shared_ptr<IInMatchItemExplosion>> made;
    // The rings are held in made until all are taken; released one by one, the same ring would
    // come back from the next call.
    for (int i = 0; i < small; ++i) made.push_back(mInMatchExplosionsPool.GetSmallInstance());
    for (int i = 0; i < big; ++i) made.push_back(mInMatchExplosionsPool.GetBigInstance());
    for (auto& explosion : made) mInMatchExplosionsPool.ReleaseInstance(std::move(explosion));
    mExplosions.reserve(made.size());
}

void InMatchItemExplosions::advanceTime(double seconds)
{
    // Indexes: an explosion started during this walk joins the list's end.
    for (size_t i = 0; i < mExplosions.size(); ++i) mExplosions[i]->advanceTime(seconds);
    size_t kept = 0;
    for (size_t i = 0; i < mExplosions.size(); ++i) {
        if (mExplosions[i]->IsActive()) {
            // With A running, B ended and C running, C moves to slot 1 and kept ends at 2. While
            // kept equals i the shared_ptr is moved onto itself, which leaves it unchanged.
            mExplosions[kept++] = std::move(mExplosions[i]);
        } else {
            mInMatchExplosionsPool.ReleaseInstance(std::move(mExplosions[i]));
        }
    }
    mExplosions.resize(kept);
}

void InMatchItemExplosions::Delete()
{
    if (auto clock = mClock.lock()) clock->remove(this);
    // Running rings go in unstopped, so the pool's Delete must come afterwards to take their
    // sprites off the layer.
    for (auto& explosion : mExplosions) mInMatchExplosionsPool.ReleaseInstance(std::move(explosion));
    mExplosions.clear();
    mInMatchExplosionsPool.Delete();
}
