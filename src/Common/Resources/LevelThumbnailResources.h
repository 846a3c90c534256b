/*
 * Declares the level preview's pictures as a table of getter and texture name pairs, plus berries
 * and walls whose names are computed from a colour or a layer count. The table serves twice: the
 * class expands it into getters, and AllTextureNames expands it into strings.
 */
#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

#include <string>
#include <vector>

// A row added here gets its getter and its place in AllTextureNames together; berries and walls
// are left out because their names are computed.
#define LEVEL_THUMBNAIL_TEXTURES(X) \
    X(GetBackgroundTexture, "thumbnail_bk") \
    X(GetStarsBackgroundTexture, "thumbnail_stars_Bk") \
    X(GetEnabledStarTexture, "thumbnail_star_enabled") \
    X(GetDisabledStarTexture, "thumbnail_star_disabled") \
    X(GetBorderLineTexture, "thumbnail_border_line") \
    X(GetBorderExternCornerTexture, "thumbnail_border_externCorner") \
    X(GetBorderInternCornerTexture, "thumbnail_border_internCorner") \
    X(GetLevelFieldCell01Texture, "thumbnail_levelFieldCell01") \
    X(GetGrassLevelFieldCell01Texture, "thumbnail_grassLevelFieldCell01") \
    X(GetHoneycombTexture, "thumbnail_honeycomb") \
    X(GetBeehiveTexture, "thumbnail_beehive") \
    X(GetFoxTexture, "thumbnail_foxWhenRotating") \
    X(GetMoleTexture, "thumbnail_moleWhenGrabbing") \
    X(GetThorn01Texture, "thumbnail_thorn01") \
    X(GetWeedsTexture, "thumbnail_weeds01") \
    X(GetGingerTexture, "thumbnail_gingerItem")

// The pictures of the small level preview. They live in the main manager; only the web
// variant queues and drops a sheet of its own for them.
class LevelThumbnailResources : public ResourcesGroup {
public:
    // The group is given one sheet with its folder, which RemoveSheets works on; the web queueing
    // names the same sheet itself.
    explicit LevelThumbnailResources(std::shared_ptr<Resources> resources)
        : ResourcesGroup(std::move(resources), {{"LevelThumbnailElements", "Menu/SpriteSheets/"}})
    {
    }

    // Expands each row with the group's getter macro, so no getter is written by hand.
    LEVEL_THUMBNAIL_TEXTURES(ZESTREL_GROUP_TEXTURE_GETTER)
    std::shared_ptr<engine::Texture> GetBerryTexture(int type) const { return GetTexture(BerryTextureName(type)); }
    // A wall of one layer shows frame 0.
    std::shared_ptr<engine::Texture> GetWallTexture(int layers) const { return GetTexture(WallTextureName(layers)); }

    void EnqueueResources();
    void RemoveResources();

    static std::string BerryTextureName(int type);
    // Layers count from 1 and frames from 0: three layers give "thumbnail_wallItem01_2".
    static std::string WallTextureName(int layers) { return "thumbnail_wallItem01_" + std::to_string(layers - 1); }
    static std::vector<std::string> AllTextureNames();
};
