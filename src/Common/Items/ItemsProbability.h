#pragma once

#include <array>
#include <cstddef>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Items/Item.h"

// The spawn weights of one level as a ruler of running sums indexed by item code, and
// the draws made from them.
class ItemsProbability : public IDeleteable {
public:
    // Reads the eight "<outside name>_Probability" elements of a level file's root.
    void InitFromXML(const pugi::xml_node& level);
    // The same from the weights in the order red .. violet, honeycomb, beehive.
    void InitFromWeights(const std::array<double, 8>& weights);

    int GetRandomBerryType() const;
    int GetRandomBerryIceType() const;
    int GetRandomItem() const;
    // True when refills can bring this piece: a plain-berry colour, honeycomb or beehive.
    bool CanSpawn(int code) const;
    double MaxProbabilityOnRuler() const { return mMaxProbabilityOnRuler; }

    void Delete() override;

private:
    std::array<double, Item::BEEHIVE + 1> mRuler{};
    double mMaxProbabilityOnRuler = 0;
};
