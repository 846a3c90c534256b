/*
 * Keeps a cloud of drifting motes alive by recycling them. advanceTime adds motes at random up to
 * MAX_MOTES, then ages and moves the live ones; a mote past its age goes to the pool and Spawn
 * sends out a replacement. The pool and the texture cache are static and shared by all instances,
 * without locks, so they belong to one thread.
 */
#include "Menu/MapPage/Animations/DustParticles.h"

#include "Common/Resources/MenuResources.h"
#include "Common/Utils/RandomSource.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
std::vector<DustParticles::Particle>& Pool()
{
    static std::vector<DustParticles::Particle> pool;
    return pool;
}

// Looked up by name once per resource group: a mote is born every few frames.
std::shared_ptr<engine::Texture> MoteTexture()
{
    // Weak handles, so the cache does not keep a dropped group or its textures in memory; a
    // changed group or an expired texture causes a new lookup.
    static std::weak_ptr<MenuResources> group;
    static std::weak_ptr<engine::Texture> white, yellow;
    const auto resources = ZestrelGame::MenuResourcesInstance();
    if (!resources)
        return nullptr;
    if (group.lock() != resources || white.expired() || yellow.expired()) {
        group = resources;
        white = resources->GetTextureByName("dust_particle_white");
        yellow = resources->GetTextureByName("dust_particle_yellow");
    }
    return (RandomSource::Cosmetic() < 0.5 ? white : yellow).lock();
}

DustParticles::Particle NewMote()
{
    DustParticles::Particle mote;
    if (const auto texture = MoteTexture()) {
        mote.image = engine::Image::create(texture);
        mote.image->setPivotX(mote.image->width() / 2);
        mote.image->setPivotY(mote.image->height() / 2);
    }
    return mote;
}
} // namespace

DustParticles::DustParticles()
{
    setTouchable(false);
    mLive.reserve(MAX_MOTES + 1);
    static bool filled = false;
    // The pool is filled once, by the first instance that finds a texture; until then each new
    // instance tries again.
    if (!filled && MoteTexture()) {
        filled = true;
        Pool().reserve(MAX_MOTES * 2);
        for (int i = 0; i < MAX_MOTES; ++i)
            Pool().push_back(NewMote());
    }
}

size_t DustParticles::PoolSize()
{
    return Pool().size();
}

// Fades in from age 1 to 2 and out from 38 to 40: ages 1.5 and 39 both give 0.5, and below 1 the
// mote is unseen.
double DustParticles::OpacityAt(double t)
{
    if (t > 38)
        return (40 - t) / 2;
    if (t < 2)
        return std::max(0.0, t - 1);
    return 1;
}

void DustParticles::Spawn()
{
    Particle mote;
    if (!Pool().empty()) {
        mote = std::move(Pool().back());
        Pool().pop_back();
        if (mote.image) {
            mote.image->setRotation(0);
            mote.image->setScale(1);
            if (const auto texture = MoteTexture())
                mote.image->setTexture(texture);
        }
    } else {
        mote = NewMote();
    }
    // Without an image no mote joins, so code that walks mLive can use the image unchecked.
    if (!mote.image)
        return;
    mote.total_time = 0;
    mote.angle = RandomSource::Cosmetic() * 2 * std::numbers::pi;
    mote.image->setAlpha(0);
    mote.image->setX(static_cast<float>(RandomSource::Cosmetic() * 400));
    mote.image->setY(static_cast<float>(RandomSource::Cosmetic() * 180));
    mote.image->setVisible(true);
    // A mote that died here is still a hidden child: taking it off the display and back
    // costs the display list an allocation each time.
    if (mote.image->parent().get() != this)
        addChild(mote.image);
    mLive.push_back(std::move(mote));
}

void DustParticles::advanceTime(double dt)
{
    // mSpawned counts only the births made here; replacements for dead motes go straight to Spawn.
    if (RandomSource::Cosmetic() > 0.9 && mSpawned < MAX_MOTES) {
        ++mSpawned;
        Spawn();
    }
    for (size_t i = 0; i < mLive.size();) {
        Particle& mote = mLive[i];
        // With dt in seconds, age runs at four units a second, so a life of 40 lasts ten seconds.
        mote.total_time += dt * 4;
        // The sine swings the scale between 0.15 and 0.25.
        mote.image->setScale(static_cast<float>(0.15 + 0.1 * (1 + std::sin(mote.total_time)) / 2));
        mote.image->setX(static_cast<float>(mote.image->x() + 0.1 * std::cos(mote.angle)));
        mote.image->setY(static_cast<float>(mote.image->y() + 0.1 * std::sin(mote.angle)));
        mote.image->setAlpha(static_cast<float>(OpacityAt(mote.total_time)));
        if (mote.total_time > 40) {
            mote.image->setVisible(false);
            Pool().push_back(std::move(mote));
            // After this the reference no longer names the dead mote. Erasing before Spawn keeps
            // the live count within MAX_MOTES.
            mLive.erase(mLive.begin() + static_cast<std::ptrdiff_t>(i));
            // The replacement joins the end of the list and takes its first step this tick.
            Spawn();
            // The next mote has slid into slot i, so i stays.
            continue;
        }
        ++i;
    }
}

void DustParticles::Delete()
{
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->remove(this);
    // Live motes come off this display and return to the pool for other instances to use.
    while (!mLive.empty()) {
        mLive.back().image->removeFromParent();
        Pool().push_back(std::move(mLive.back()));
        mLive.pop_back();
    }
    removeFromParent();
}
