/*
 * Names the pictures of the level preview and, on the web, queues and drops their sheet. On mobile
 * both of those steps do nothing, while the lookups by name work the same way for either platform.
 */
#include "Common/Resources/LevelThumbnailResources.h"

#include "Common/GameOptions/StartParams.h"
#include "Common/Items/Item.h"
#include "Common/Resources/Base/SpriteSheetFilesParser.h"
#include "Common/Resources/GamePlayResourceGetters/ColourNames.h"
#include "Common/Resources/GamePlayResourceGetters/TextureCatalogue.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

std::string LevelThumbnailResources::BerryTextureName(int type)
{
    // The check comes first because the colour table is indexed with the offset from FIRST_BERRY.
    if (!Item::IsBerryWithoutIce(type))
        UtilFunctions::FatalError("LevelThumbnailResources::GetBerryTexture - wrong berry type");
    return std::string("thumbnail_berry") + ColourNames::WORDS[static_cast<std::size_t>(type - Item::FIRST_BERRY)];
}

void LevelThumbnailResources::EnqueueResources()
{
    if (ZestrelGame::IsMobile())
        return;
    // The web sheets come from the map's asset address, never from a downloaded override.
    for (const std::string& file : SpriteSheetFilesParser::GetFileNamesForEqueuing("LevelThumbnailElements"))
        Manager()->Enqueue(StartParams::MapAssetsURL() + "Menu/SpriteSheets/" + file);
}

void LevelThumbnailResources::RemoveResources()
{
    // Mirrors EnqueueResources: mobile queued no sheet here, so there is none to drop.
    if (!ZestrelGame::IsMobile())
        RemoveSheets();
}

std::vector<std::string> LevelThumbnailResources::AllTextureNames()
{
    // Each row expands to its name and a comma; the last comma is allowed in a braced list. With
    // six berries and three walls this makes 16 + 6 + 3 = 25 names.
    std::vector<std::string> names = {LEVEL_THUMBNAIL_TEXTURES(ZESTREL_TEXTURE_NAME)};
    for (int colour = 0; colour < 6; ++colour)
        names.push_back(BerryTextureName(Item::FIRST_BERRY + colour));
    // Walls have at most three layers.
    for (int layers = 1; layers <= 3; ++layers)
        names.push_back(WallTextureName(layers));
    return names;
}
