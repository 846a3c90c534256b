#pragma once

#include "Common/Items/Item.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Sound;
class Texture;
}

// The bonus mode's pictures and sound variants, looked up once when the level is built:
// their names are made from colour, multiplier or number, and building them while the
// mode plays would allocate. A picture the sheets lacked then is asked for again by name.
// Sounds may still be loading when a level is built: their names are made once instead.
class BonusResources {
public:
    void Fill();
    std::shared_ptr<engine::Texture> SmallScore(int berryType, int multiplier) const;
    std::shared_ptr<engine::Texture> BigScore(int bigBerryType) const;
    std::shared_ptr<engine::Texture> BigBerry(int bigBerryType) const;
    // One of the sparkle's numbered sounds, picked at random, through a slot.
    void PlaySparkleStart(int slot) const;
    void PlayItemAppear(int slot) const;

    // A pooled picture takes another texture as a new one would: its own size, centred.
    static void Retexture(engine::Image& image, const std::shared_ptr<engine::Texture>& texture);

private:
    static constexpr int COLOURS = Item::LAST_BERRY - Item::FIRST_BERRY + 1;
    static constexpr int MULTIPLIERS = 5;

    // The names of a numbered sound family, from 1.
    using Variants = std::vector<std::string>;
    static void FillVariants(Variants& variants, const char* prefix, int count);
    static void Play(const Variants& variants, int count, int slot);

    std::array<std::shared_ptr<engine::Texture>, COLOURS * MULTIPLIERS> mSmallScores;
    std::array<std::shared_ptr<engine::Texture>, COLOURS> mBigScores;
    std::array<std::shared_ptr<engine::Texture>, COLOURS> mBigBerries;
    Variants mSparkleStart, mItemAppear;
};
