/*
 * Gives the rest of the game its parsed configuration documents, each through a getter that looks
 * up a fixed asset name in the shared resource manager. Queue the files once first.
 */
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>

class Resources;

// The configuration files, queued before anything else and kept for the run.
class ConstantsResources {
public:
    // The web asset host's files in the packaged tree.
    static const std::string WEB_ASSET_FOLDER;

    explicit ConstantsResources(std::shared_ptr<Resources> resources);

    void EnqueueResources();

    std::shared_ptr<const pugi::xml_document> GetGameConstantsXML() const { return Get("GameConstants"); }
    std::shared_ptr<const pugi::xml_document> GetSpriteSheetsFilesXML() const { return Get("spriteSheetsFiles"); }
    std::shared_ptr<const pugi::xml_document> GetItemsTypeXML() const { return Get("ItemsType"); }
    std::shared_ptr<const pugi::xml_document> GetOfflineProductsXML() const { return Get("offline_products"); }
    std::shared_ptr<const pugi::xml_document> GetSimpleAnimationsXML() const { return Get("SimpleAnimations"); }
    // Queued in local builds only.
    std::shared_ptr<const pugi::xml_document> GetLocalBuildConfigXML() const { return Get("LocalBuildConfig"); }

private:
    // Looks the document up on each call; nothing is cached here.
    std::shared_ptr<const pugi::xml_document> Get(const char* name) const;

    std::shared_ptr<Resources> mResources;
    // Set after the first queuing; a second attempt is a fatal error.
    bool mEnqueued = false;
};
