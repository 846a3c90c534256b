/*
 * Finds the texture names that the game's getters can ask for but an asset tree does not supply
 * for a given definition. List sets the root up as a game of that definition, loads the sheet
 * catalogue first and then the resource groups into one manager, and looks up each name that
 * NamesOf collects. AllNames gives the same kind of list without loading anything. List changes
 * global state while it runs, which SlotsGuard puts back at the end.
 */
#include "Common/Resources/MissingTextures.h"

#include "Common/Resources/CharactersResources.h"
#include "Common/Resources/ConstantsResources.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayWellDoneMessages_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/LevelThumbnailResources.h"
#include "Common/Resources/MapUIResources.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SharedResources.h"
#include "ZestrelGame.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/storage/StorageDirectories.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// The position in the table is the version number: HD is 2, WEB is 3. ScaleOf indexes its own
// table with it and IsWeb takes 3 and above as web, so the order must stay the same in all three
// places. An unknown name throws before any global state is touched.
int VersionOf(const std::string& definition)
{
    static const std::array<const char*, 5> names = {"LD", "SD", "HD", "WEB", "WEB_RETINA"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (definition == names[i])
            return static_cast<int>(i);
    throw std::invalid_argument("unknown definition \"" + definition + "\" (LD, SD, HD, WEB or WEB_RETINA)");
}

double ScaleOf(int version)
{
    // In the order of VersionOf's names. WEB comes to 650 / 320 = 2.03125 and WEB_RETINA to twice
    // that, 4.0625.
    static const std::array<double, 5> scales = {1, 2, 3, 650.0 / 320, 2 * 650.0 / 320};
    return scales[static_cast<std::size_t>(version)];
}

bool IsWeb(int version)
{
    return version >= 3;
}

// Loads what the manager has queued, polling as the main loop would.
void LoadAll(ResourceManager& manager)
{
    bool done = false;
    // Once a ratio of 1 has been reported, done stays true whatever is reported later. If
    // LoadQueue reports it before returning, the loop is not entered at all.
    manager.LoadQueue([&done](double ratio) { done = done || ratio >= 1; });
    while (!done) {
        engine::MainThreadPoll::pollAll();
        if (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<std::string> Unique(const std::vector<std::vector<std::string>>& lists)
{
    // Keeps the first occurrence of each name and the order of the lists, so a texture that
    // several groups use is reported once.
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& list : lists)
        for (const std::string& name : list)
            if (seen.insert(name).second)
                names.push_back(name);
    return names;
}

std::vector<std::string> NamesOf(const std::shared_ptr<Resources>& resources, int version, int wallPiecesTracks)
{
    // AllNames passes null resources, so these getters serve here only to list names and not to
    // fetch textures. Only the HUD of the chosen variant is included, as a tree need not hold the
    // other one's pictures.
    const GamePlayFX_ResourceGetters fx(resources);
    const GamePlayWellDoneMessages_ResourceGetters praise(resources);
    const GamePlayHUD_MOB_ResourceGetters hudMob(resources);
    const GamePlayHUD_WEB_ResourceGetters hudWeb(resources);
    return Unique({GamePlayLevelField_ResourceGetters::AllTextureNames(wallPiecesTracks), IsWeb(version) ? hudWeb.AllTextureNames() : hudMob.AllTextureNames(),
        fx.AllTextureNames(), praise.AllTextureNames(), MenuResources::AllTextureNames(),
        LevelThumbnailResources::AllTextureNames(), PopupsResources::AllTextureNames(),
        PopupAssetsResources::AllTextureNames()});
}

// Puts the root's slots and switches back as they were.
class SlotsGuard {
public:
    SlotsGuard()
        : mSlots(ZestrelGame::Slots())
        , mMobile(ZestrelGame::IsMobile())
        , mRoot(ResourceManager::AssetRoot())
        , mStorage(engine::StorageDirectories::applicationStorageDirectory())
    {
    }
    // Runs on an exception too, so a failed load does not leave the root pointing at the examined
    // tree.
    ~SlotsGuard()
    {
        ZestrelGame::Slots() = mSlots;
        ZestrelGame::SetIsMobile(mMobile);
        ResourceManager::SetAssetRoot(mRoot);
        engine::StorageDirectories::setApplicationStorageDirectory(mStorage);
    }

private:
    ZestrelGame::Services mSlots;
    bool mMobile;
    std::string mRoot;
    std::filesystem::path mStorage;
};

} // namespace

std::vector<std::string> MissingTextures::AllNames(const std::string& definition, int wallPiecesTracks)
{
    return NamesOf(nullptr, VersionOf(definition), wallPiecesTracks);
}

std::vector<std::string> MissingTextures::List(const std::string& assetRoot, const std::string& definition)
{
    const int version = VersionOf(definition);
    const std::string catalogue = IsWeb(version) ? ConstantsResources::WEB_ASSET_FOLDER + "spriteSheetsFiles.xml" : "spriteSheetsFiles.xml";
    // Checked before the guard and the first change to the root, so a wrong folder is reported
    // with nothing to undo.
    if (!std::filesystem::exists(std::filesystem::path(assetRoot) / catalogue))
        throw std::runtime_error("no sprite-sheet catalogue at " + (std::filesystem::path(assetRoot) / catalogue).string());

    SlotsGuard guard;
    // Only the tree itself counts: no downloaded overrides.
    engine::StorageDirectories::setApplicationStorageDirectory(std::filesystem::path(assetRoot) / ".no-overrides");
    // Must precede the menu group's enqueue, which asks this switch whether to queue the splash
    // picture.
    ZestrelGame::SetIsMobile(!IsWeb(version));
    ResourceManager::SetAssetRoot(assetRoot);
    auto& slots = ZestrelGame::Slots();
    // Starts from empty slots so that no service of the running game takes part. The resources
    // slot is then filled before the groups are built.
    slots = ZestrelGame::Services();
    const auto resources = std::make_shared<Resources>(version, ScaleOf(version), IsWeb(version));
    slots.resources = resources;
    slots.constantsResources = std::make_shared<ConstantsResources>(resources);
    const auto& manager = resources->ResManager();
    // The catalogue under the asset name the groups read, and the shared animations that
    // number the wall pieces.
    manager->Enqueue(catalogue);
    manager->Enqueue("Shared/SimpleAnimations.xml");
    // Has to finish before the groups below enqueue, because they find their sheets through the
    // catalogue.
    LoadAll(*manager);

    const auto menu = std::make_shared<MenuResources>(resources);
    slots.menuResources = menu;
    // The temporary groups may go at once, since what they queue is held by the shared manager.
    // Groups without a name list in NamesOf are loaded as well: a name counts as present whichever
    // group's sheet brings it.
    GamePlayResources(resources).EnqueueResources();
    menu->EnqueueResources();
    menu->LevelThumbnailResourcesInstance()->EnqueueResources();
    SharedResources(resources).EnqueueResources();
    PopupsResources(resources).EnqueueResources();
    PopupAssetsResources(resources).EnqueueResources();
    CharactersResources(resources).EnqueueResources();
    MapUIResources(resources).EnqueueResources();
    LoadAll(*manager);

    std::vector<std::string> missing;
    // The track count is asked only now because it depends on the shared animations loaded above;
    // AllNames has to be given it by its caller.
    for (const std::string& name : NamesOf(resources, version, GamePlayLevelField_ResourceGetters::WallPiecesTrackCount()))
        if (!manager->GetTexture(name))
            missing.push_back(name);
    return missing;
}
