#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Interfaces/IDeleteable.h"

// Collect pieces of given kinds, kept in the fixed order red .. violet berry, honey,
// hamster, flower whatever the order in the file.
class CollectResourcesGoal : public IDeleteable {
public:
    void InitFromXML(const pugi::xml_node& level);
    // Achieved when every kind is (also when there is none).
    bool IsGoalAchieved() const;
    int GoalsCount() const { return static_cast<int>(mToCollectItems.size()); }
    std::shared_ptr<ItemsCollectGoal> GetItemCollectGoalRef(int index) const;
    std::shared_ptr<ItemsCollectGoal> GetItemCollectGoalRefByType(int type) const;
    std::shared_ptr<CollectResourcesGoal> Clone() const;
    void Delete() override;

private:
    std::vector<std::shared_ptr<ItemsCollectGoal>> mToCollectItems;
};
