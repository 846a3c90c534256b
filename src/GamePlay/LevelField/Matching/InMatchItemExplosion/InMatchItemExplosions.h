#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchExplosionsPool.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Clock;
class DisplayObjectContainer;
}

// The level's particle rings: fire and forget, each back in the pool in the tick it ends.
class InMatchItemExplosions : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<InMatchItemExplosions> {
public:
    InMatchItemExplosions(std::shared_ptr<engine::Texture> smallParticle, std::shared_ptr<engine::Texture> bigParticle,
                          std::shared_ptr<engine::Clock> clock);

    // Joins the clock; apart from construction, which cannot hand out itself.
    void Init();
    void AddSmallExplosion(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double minRadius, double maxRadius,
                           double scaleBase, double delay);
    void AddBigExplosion(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double minRadius, double maxRadius,
                         double scaleBase, double delay);
    int RunningCount() const { return static_cast<int>(mExplosions.size()); }
    // Makes idle rings of both kinds up front.
    void Reserve(int small, int big);
    const InMatchExplosionsPool& Pool() const { return mInMatchExplosionsPool; }

    void advanceTime(double seconds) override;
    void Delete() override;

private:
    std::weak_ptr<engine::Clock> mClock;
    InMatchExplosionsPool mInMatchExplosionsPool;
    std::vector<std::shared_ptr<IInMatchItemExplosion>> mExplosions;
};
