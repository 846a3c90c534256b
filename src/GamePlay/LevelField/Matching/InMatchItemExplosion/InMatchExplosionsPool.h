/*
 * Keeps idle particle rings in one stack per kind, together with the textures from which new rings
 * are made. Rings in use are not tracked here, so Delete reaches only those that have been
 * released first.
 */
#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemBigExplosion.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemSmallExplosion.h"

// Idle rings of both kinds; it only grows, to the most that ever ran at once.
class InMatchExplosionsPool : public IDeleteable {
public:
    InMatchExplosionsPool(std::shared_ptr<engine::Texture> smallParticle, std::shared_ptr<engine::Texture> bigParticle)
        : mSmallParticle(std::move(smallParticle)), mBigParticle(std::move(bigParticle))
    {
    }

    std::shared_ptr<IInMatchItemExplosion> GetSmallInstance();
    std::shared_ptr<IInMatchItemExplosion> GetBigInstance();
    // A ring released while still running stays active, and its Start raises a fatal error if it
    // is handed out again in that state.
    void ReleaseInstance(std::shared_ptr<IInMatchItemExplosion> explosion);
    int IdleCount() const { return static_cast<int>(mPoolSmall.size() + mPoolBig.size()); }
    void Delete() override;

private:
    std::shared_ptr<engine::Texture> mSmallParticle;
    std::shared_ptr<engine::Texture> mBigParticle;
    std::vector<std::shared_ptr<IInMatchItemExplosion>> mPoolSmall;
    std::vector<std::shared_ptr<IInMatchItemExplosion>> mPoolBig;
};
