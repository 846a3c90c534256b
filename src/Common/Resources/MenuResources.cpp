/*
 * Queues the menu page's sheets, position files and scenery description in the shared resource
 * manager, and hands them out by name once they are loaded. EnqueueResources only queues; the
 * loading is started elsewhere, and the getters look up what has arrived. The bonus location's
 * picture takes another path: LoadBonusPicture reads it from disk at once, outside the queue.
 * RemoveResources drops that picture together with the map sheet, the positions and the level
 * thumbnails.
 */
#include "Common/Resources/MenuResources.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/Resources/GamePlayResourceGetters/TextureCatalogue.h"
#include "Common/Resources/LevelThumbnailResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PercentEncoding.h"

#include <algorithm>
#include <cmath>

namespace {
// Stems that get the world number appended: for world 2 the first one queues
// Menu/MapConfig/LevelPinsPositions_w2.xml, which is later looked up and removed as
// LevelPinsPositions_w2, without folder or extension.
const char* const POSITION_FILES[] = {"LevelPinsPositions_w", "AvatarsOnMapPositions_w"};
// Bounds both the queueing and the removal of position files, so raising it requires a file of
// each kind for the new world.
constexpr int WORLDS = 3;
// The winter location, the one bonus location: its checkpoints, friends' piles and picture.
const char* const BONUS_POSITION_FILES[] = {"LevelPinsPositions_b1", "AvatarsOnMapPositions_b1"};
const char* const BONUS_PICTURE = "Menu/MapBackground/Bonus1/ca_map_bg.jpg";
} // namespace

MenuResources::MenuResources(std::shared_ptr<Resources> resources)
    : ResourcesGroup(std::move(resources), {{"Map", "Menu/SpriteSheets/"}, {"MapAnimations", "Menu/Animations/"}})
    , mLevelThumbnailResources(std::make_shared<LevelThumbnailResources>(mResources))
{
}

MenuResources::~MenuResources() = default;

void MenuResources::EnqueueResources()
{
    // Only the mobile start page shows it; the web variant opens on the map and has no way back
    // to the start page, so its 1704-pixel square would only take texture memory.
    if (ZestrelGame::IsMobile())
        Manager()->Enqueue(UpdateAssets::getAssetUrl("Menu/splashScreen.jpg"));
    EnqueueSheets();
    for (const char* file : POSITION_FILES)
        for (int world = 1; world <= WORLDS; ++world)
            Manager()->Enqueue(UpdateAssets::getAssetUrl("Menu/MapConfig/" + std::string(file) + std::to_string(world) + ".xml"));
    for (const char* file : BONUS_POSITION_FILES)
        Manager()->Enqueue(UpdateAssets::getAssetUrl("Menu/MapConfig/" + std::string(file) + ".xml"));
    Manager()->Enqueue(UpdateAssets::getAssetUrl("Menu/animations.json"));
}

void MenuResources::RemoveResources()
{
    Manager()->RemoveTexture("splashScreen");
    RemoveSheets("Map");
    for (const char* file : POSITION_FILES)
        for (int world = 1; world <= WORLDS; ++world)
            Manager()->RemoveXml(file + std::to_string(world));
    for (const char* file : BONUS_POSITION_FILES)
        Manager()->RemoveXml(file);
    Manager()->RemoveTexture("ca_map_bg");
    mLevelThumbnailResources->RemoveResources();
}

void MenuResources::LoadBonusPicture()
{
    // A picture already held is kept, so repeated calls do not read the file again. After
    // RemoveResources has dropped it, the next call loads it anew.
    if (GetTexture("ca_map_bg"))
        return;
    const auto& assets = Manager()->Assets();
    std::string path = UpdateAssets::getAssetUrl(BONUS_PICTURE);
    if (path.rfind("file://", 0) == 0)
        path = engine::percentDecode(path.substr(7));
    else if (!path.empty() && path[0] != '/' && !assets->baseFolder().empty())
        path = assets->baseFolder() + "/" + path;
    // A picture that cannot be read costs a warning, not the page. Nothing is registered under the
    // name then, so the next call tries again.
    try {
        assets->addTexture("ca_map_bg", engine::Texture::fromFile(path, assets->scaleFactor(), assets->useMipMaps()));
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("MenuResources: ") + error.what());
    }
}

std::shared_ptr<const pugi::xml_document> MenuResources::GetXmlByName(const std::string& name) const
{
    return Manager()->GetXml(name);
}

std::vector<std::shared_ptr<engine::Texture>> MenuResources::GetAnimation(const std::string& prefix) const
{
    return Manager()->GetTextures(prefix);
}

std::shared_ptr<const nlohmann::json> MenuResources::GetObject(const std::string& name) const
{
    return Manager()->GetObject(name);
}

std::shared_ptr<const pugi::xml_document> MenuResources::GetLevelPinsPositionsXML(int world) const
{
    return GetXmlByName("LevelPinsPositions_w" + std::to_string(world));
}

std::shared_ptr<const pugi::xml_document> MenuResources::GetFriendsPositionsXML(int world) const
{
    return GetXmlByName("AvatarsOnMapPositions_w" + std::to_string(world));
}

std::shared_ptr<engine::Texture> MenuResources::LevelTriggerPassed() const
{
    // Rounding up maps a draw of 0.3 to 1.2 and so to frame 2, and 0.9 to 3.6 and so to frame 4. A
    // draw of exactly 0 would give frame 0, the closed pin's picture, hence the lower bound of 1.
    const int frame = std::max(1, static_cast<int>(std::ceil(4 * RandomSource::Cosmetic())));
    return GetTexture("check_points_" + std::to_string(frame));
}

std::vector<std::shared_ptr<engine::Texture>> MenuResources::LevelTriggerCurrent() const
{
    return UtilFunctions::GetTexturesVectorFromResources(5, 40, "check_points_");
}

std::vector<std::shared_ptr<engine::Texture>> MenuResources::LevelTriggerStars() const
{
    return {GetTexture("check_point_stars_0"), GetTexture("check_point_stars_1"), GetTexture("check_point_stars_2")};
}

std::vector<std::string> MenuResources::AllTextureNames()
{
    // The macro that generates the plain getters also supplies their names here, so a getter added
    // to it is listed without further work. Names that are put together at run time have to be
    // added by hand below.
    std::vector<std::string> names = {MENU_TEXTURES(ZESTREL_TEXTURE_NAME)};
    // Covers both the passed pins, frames 1 to 4, and the current pin, frames 5 to 40. Frame 0 is
    // already in the macro's list.
    for (int frame = 1; frame <= 40; ++frame)
        names.push_back("check_points_" + std::to_string(frame));
    for (int frame = 0; frame <= 2; ++frame)
        names.push_back("check_point_stars_" + std::to_string(frame));
    for (const char* name : {"ca_glow", "ca_level_open", "ca_level_closed", "ca_empty_star", "ca_full_star"})
        names.emplace_back(name);
    for (int k = 1; k <= 6; ++k)
        names.push_back("ca_level_" + std::to_string(k));
    for (int level = 1; level <= 10; ++level)
        names.push_back("number_" + std::to_string(level));
    return names;
}
