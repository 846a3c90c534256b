/*
 * Turns the eight spawn weights of a level into running sums indexed by item code, and draws items
 * from them. A draw scales a random number to the ruler's length and returns the first code whose
 * sum lies above it, so a larger weight means a wider stretch. The weights must be loaded before a
 * draw: on an all-zero ruler no sum is above 0 and the draw ends in the fatal error.
 */
#include "Common/Items/ItemsProbability.h"

#include <cstddef>
#include <cmath>
#include <string>

#include "Common/Items/ItemsOutsideName.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"

namespace {

// The order of the incoming weights. Beehive must stay last, because its sum is taken as the
// total.
constexpr std::array<int, 8> WEIGHTED_TYPES = {1, 2, 3, 4, 5, 6, Item::HONEYCOMB, Item::BEEHIVE};

}  // namespace

void ItemsProbability::InitFromXML(const pugi::xml_node& level)
{
    pugi::xml_node root = XmlValues::Root(level);
    std::array<double, 8> weights{};
    for (size_t i = 0; i < WEIGHTED_TYPES.size(); ++i) {
        std::string name = std::string(ItemsOutsideName::ItemOutsideName(WEIGHTED_TYPES[i])) + "_Probability";
        weights[i] = XmlValues::ElementNumber(root, name.c_str());
    }
    InitFromWeights(weights);
}

void ItemsProbability::InitFromWeights(const std::array<double, 8>& weights)
{
    mRuler.fill(0);
    double sum = 0;
    for (size_t i = 0; i < WEIGHTED_TYPES.size(); ++i) {
        // A negative or non-numeric weight would break the ruler's order: it counts as 0.
        double w = weights[i];
        if (!(w > 0) || !std::isfinite(w)) w = 0;
        sum += w;
        // Weights 2, 0, 3 give sums 2, 2, 5: x = 1 draws red, x = 2 draws green, and white is
        // never drawn.
        mRuler[static_cast<size_t>(WEIGHTED_TYPES[i])] = sum;
    }
    mMaxProbabilityOnRuler = mRuler[Item::BEEHIVE];
}

bool ItemsProbability::CanSpawn(int code) const
{
    double below = 0;
    for (const int type : WEIGHTED_TYPES) {
        const double upTo = mRuler[static_cast<size_t>(type)];
        // A weight of 0 leaves the sum equal to the one before it.
        if (type == code) return upTo > below;
        below = upTo;
    }
    return false;
}

int ItemsProbability::GetRandomBerryType() const
{
    // Scaled to the last berry's sum, which leaves out honeycomb and beehive but keeps the
    // colours' odds among themselves.
    double x = RandomSource::Next() * mRuler[Item::LAST_BERRY];
    for (int k = Item::FIRST_BERRY; k <= Item::LAST_BERRY; ++k) {
        if (x < mRuler[static_cast<size_t>(k)]) return k;
    }
    UtilFunctions::FatalError("GetRandomBerryType - Wrong items probabilities");
}

int ItemsProbability::GetRandomBerryIceType() const
{
    // Carries the colour over by its offset, so the third berry becomes the third iced berry.
    return Item::FIRST_BERRY_ICE + (GetRandomBerryType() - Item::FIRST_BERRY);
}

int ItemsProbability::GetRandomItem() const
{
    double x = RandomSource::Next() * mMaxProbabilityOnRuler;
    for (int k = Item::FIRST_BERRY; k <= Item::LAST_BERRY; ++k) {
        if (x < mRuler[static_cast<size_t>(k)]) return k;
    }
    if (x < mRuler[Item::HONEYCOMB]) return Item::HONEYCOMB;
    if (x < mRuler[Item::BEEHIVE]) return Item::BEEHIVE;
    UtilFunctions::FatalError("GetRandomItem - Wrong items probabilities");
}

void ItemsProbability::Delete()
{
    mRuler.fill(0);
    mMaxProbabilityOnRuler = 0;
}
