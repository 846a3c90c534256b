/*
 * Builds one collect goal for each resource kind the level names and reports whether all are met.
 * InitFromXML walks a fixed list of item codes instead of the file, so a goal's index follows that
 * list. Progress lives in the shared ItemsCollectGoal objects, which callers reach through the two
 * getters.
 */
#include "Common/Goals/CollectResourcesGoal.h"

#include <cstddef>
#include <array>
#include <string>

#include "Common/Items/Item.h"
#include "Common/Items/ItemsOutsideName.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/UtilFunctions.h"

namespace {

// This order sets the goal indexes: a file listing the flower before berry 1 still gives berry 1
// index 0 and the flower index 1. A kind not listed here is ignored.
constexpr std::array<int, 9> KINDS = {1, 2, 3, 4, 5, 6, Item::HONEY, Item::ANY_HAMSTER, Item::FLOWER};

}  // namespace

void CollectResourcesGoal::InitFromXML(const pugi::xml_node& level)
{
    mToCollectItems.clear();
    pugi::xml_node element = XmlValues::Root(level).child("Goal").child("CollectResources");
    for (int type : KINDS) {
        pugi::xml_node kind = element.child(ItemsOutsideName::ItemOutsideName(type));
        if (kind) mToCollectItems.push_back(std::make_shared<ItemsCollectGoal>(XmlValues::AttributeInt(kind, "count"), type));
    }
}

bool CollectResourcesGoal::IsGoalAchieved() const
{
    for (const auto& kind : mToCollectItems) {
        if (!kind->IsGoalAchieved()) return false;
    }
    return true;
}

std::shared_ptr<ItemsCollectGoal> CollectResourcesGoal::GetItemCollectGoalRef(int index) const
{
    if (index < 0 || index >= GoalsCount()) {
        UtilFunctions::FatalError("CollectResourcesGoal::GetItemCollectGoalRef - wrong index: " + std::to_string(index));
    }
    return mToCollectItems[static_cast<size_t>(index)];
}

// Returns null for a kind the level does not ask for, whereas a wrong index in the getter above is
// fatal.
std::shared_ptr<ItemsCollectGoal> CollectResourcesGoal::GetItemCollectGoalRefByType(int type) const
{
    for (const auto& kind : mToCollectItems) {
        if (kind->Type() == type) return kind;
    }
    return nullptr;
}

std::shared_ptr<CollectResourcesGoal> CollectResourcesGoal::Clone() const
{
    auto copy = std::make_shared<CollectResourcesGoal>();
    for (const auto& kind : mToCollectItems) copy->mToCollectItems.push_back(kind->Clone());
    return copy;
}

void CollectResourcesGoal::Delete()
{
    for (auto& kind : mToCollectItems) kind->Delete();
    mToCollectItems.clear();
}
