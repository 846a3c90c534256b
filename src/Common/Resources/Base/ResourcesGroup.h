#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Texture;
}
class Resources;
class ResourceManager;

// A getter per (method, texture name) pair of a list.
#define ZESTREL_GROUP_TEXTURE_GETTER(method, textureName) \
    std::shared_ptr<engine::Texture> method() const { return GetTexture(textureName); }

// Catalogue groups of sprite sheets, each queued from its folder into the main asset
// manager, served by texture name, and removable as a whole.
class ResourcesGroup {
public:
    // Pairs of catalogue group and folder.
    using Sheets = std::vector<std::pair<std::string, std::string>>;
    ResourcesGroup(std::shared_ptr<Resources> resources, Sheets sheets);
    virtual ~ResourcesGroup() = default;

    std::shared_ptr<engine::Texture> GetTexture(const std::string& name) const;

protected:
    // Queues every file of the groups at the current definition.
    void EnqueueSheets();
    // Removes the atlas and then the texture of every sheet of the groups.
    void RemoveSheets();
    void RemoveSheets(const std::string& group);
    // Queues once; a second time is fatal with the given text.
    void EnqueueOnce(const std::string& fatalText);
    const std::shared_ptr<ResourceManager>& Manager() const;

    std::shared_ptr<Resources> mResources;

private:
    Sheets mSheets;
    bool mEnqueued = false;
};
