#pragma once

#include "Common/Interfaces/IDeleteable.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObjectContainer;
}
class AvatarsGroup;
class GroupAvatarLoader;

// The friends' piles of one map: one group per entry of the world's positions file.
class AvatarsLayer : public IDeleteable {
public:
    struct Entry {
        std::string friends_position, friends_expand;
        double level = 0, x = 0, y = 0;
    };
    static std::vector<Entry> ReadEntries(const pugi::xml_node& root);

    AvatarsLayer();
    void init(std::vector<Entry> entries, int world, bool bonus = false);
    void updateGroup(int level);
    void Delete() override;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    std::vector<std::shared_ptr<AvatarsGroup>> avatar_groups;
    const std::shared_ptr<GroupAvatarLoader>& Loader() const { return mLoader; }

private:
    std::shared_ptr<AvatarsGroup> Build(size_t index) const;

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    // One picture atlas for every pile of the map.
    std::shared_ptr<GroupAvatarLoader> mLoader;
    std::vector<Entry> mEntries;
    int mWorld = 1;
    bool mBonus = false;
};
