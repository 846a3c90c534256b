/*
 * Builds one avatar group for each entry read from XML and keeps them in one container with a
 * shared picture loader. ReadEntries supplies the entries, init turns them into groups, and
 * updateGroup replaces a single group so that its friends are read anew. Group i belongs to entry
 * i, and updateGroup relies on that match. Delete closes the groups before the loader they share.
 */
#include "Menu/MapPage/MapElements/AvatarsLayer.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/Constants/MenuConstants.h"
#include "Menu/MapPage/MapElements/AvatarsGroup.h"
#include "engine/display/DisplayObjectContainer.h"

#include <cmath>

std::vector<AvatarsLayer::Entry> AvatarsLayer::ReadEntries(const pugi::xml_node& root)
{
    std::vector<Entry> entries;
    // A missing attribute reads as an empty string or 0, so an incomplete node still yields an
    // entry and the indices stay in step with the file.
    for (const auto& node : root.children("friend"))
        entries.push_back({node.attribute("friends_position").as_string(), node.attribute("friends_expand").as_string(),
            node.attribute("level").as_double(), node.attribute("x").as_double(), node.attribute("y").as_double()});
    return entries;
}

AvatarsLayer::AvatarsLayer()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mLoader(GroupAvatarLoader::Create(true, AvatarsGroup::PICTURE_SIDE))
{
}

std::shared_ptr<AvatarsGroup> AvatarsLayer::Build(size_t index) const
{
    const Entry& entry = mEntries[index];
    auto group = std::make_shared<AvatarsGroup>();
    // Entry levels count within a world, and the offset makes them global. The fraction is
    // dropped: in world 1 an entry level of 3.5 gives 0 + 3 = 3.
    const int level = (mWorld - 1) * MenuConstants::LEVELS_ON_WORLD + static_cast<int>(std::floor(entry.level));
    group->init(level, entry.x, entry.y, entry.friends_expand, entry.friends_position, mLoader, mBonus);
    group->AddToParent(mContainer);
    return group;
}

void AvatarsLayer::init(std::vector<Entry> entries, int world, bool bonus)
{
    mEntries = std::move(entries);
    mWorld = world;
    mBonus = bonus;
    // Groups are appended, so avatar_groups has to be empty here for group and entry indices to
    // agree.
    for (size_t i = 0; i < mEntries.size(); ++i)
        avatar_groups.push_back(Build(i));
}

void AvatarsLayer::updateGroup(int level)
{
    // The argument is a position in the list counted from 1, not the level stored in the entry: 1
    // rebuilds the first group. Values out of range are ignored.
    const int i = level - 1;
    if (avatar_groups.empty() || i < 0 || i >= static_cast<int>(avatar_groups.size()) || !avatar_groups[static_cast<size_t>(i)])
        return;
    avatar_groups[static_cast<size_t>(i)]->Delete();
    avatar_groups[static_cast<size_t>(i)] = Build(static_cast<size_t>(i));
}

void AvatarsLayer::Delete()
{
    for (const auto& group : avatar_groups)
        if (group)
            group->Delete();
    avatar_groups.clear();
    if (mLoader) {
        // Callbacks go first, so none is left registered while the loader shuts down.
        mLoader->deleteCallbacks();
        mLoader->Delete();
        mLoader.reset();
    }
    mContainer->removeFromParent();
}

void AvatarsLayer::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mContainer);
}

void AvatarsLayer::RemoveFromParent()
{
    mContainer->removeFromParent();
}
