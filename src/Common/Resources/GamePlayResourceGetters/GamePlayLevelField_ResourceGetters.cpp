/*
 * Names and fetches the textures of the level field: items, hamsters, digits and the pieces of
 * destroyed things. Item type and state are turned into a texture name by static builders, which
 * the getters and the complete name list share. The number of wall and ice pieces is not fixed in
 * code: it follows from the tracks counted in the animation XML, and that count is passed into the
 * name list.
 */
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"

#include <cstring>

#include "Common/Resources/ConstantsResources.h"
#include "Common/Items/Item.h"
#include "Common/Resources/GamePlayResourceGetters/ColourNames.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

std::shared_ptr<engine::Texture> GamePlayLevelField_ResourceGetters::GetWallPiece_Texture(int n) const
{
    return Get("wallDestroyPieces_" + std::to_string(n));
}

std::shared_ptr<engine::Texture> GamePlayLevelField_ResourceGetters::GetIcePiece_Texture(int n) const
{
    return Get("iceDestroyPieces_" + std::to_string(n));
}

// Thorn pieces are numbered from 1 and have no underscore before the number, unlike the wall and
// ice pieces.
std::shared_ptr<engine::Texture> GamePlayLevelField_ResourceGetters::GetThornPieceTexture(int n) const
{
    return Get("thorn01Piece" + std::to_string(n));
}

// The offset from the first hamster picks a lower-case colour word, so FIRST_HAMSTER + 3 gives
// "hamsterBody_blue". The range check comes first because the offset is an array index.
std::string GamePlayLevelField_ResourceGetters::HamsterBodyName(int type)
{
    if (type < Item::FIRST_HAMSTER || type > Item::LAST_HAMSTER)
        UtilFunctions::FatalError(
            "GamePlayLevelField_ResourceGetters::GetHamsterBody_Texture - wrong hamster type: " + std::to_string(type));
    return std::string("hamsterBody_") + ColourNames::LOWER_WORDS[static_cast<std::size_t>(type - Item::FIRST_HAMSTER)];
}

std::shared_ptr<engine::Texture> GamePlayLevelField_ResourceGetters::GetHamsterBody_Texture(int type) const
{
    return Get(HamsterBodyName(type));
}

std::string GamePlayLevelField_ResourceGetters::ItemTextureName(int type, int state)
{
    // Big berries have one picture per colour, so the state is ignored for them.
    if (type >= Item::FIRST_BIG_BERRY && type <= Item::LAST_BIG_BERRY)
        return std::string("bigBerry") + ColourNames::WORDS[static_cast<std::size_t>(type - Item::FIRST_BIG_BERRY)];
    // A berry under ice shows the plain berry; the ice is drawn over it.
    if (Item::IsBerryWithoutIce(type))
        return std::string("berry") + ColourNames::WORDS[static_cast<std::size_t>(type - Item::FIRST_BERRY)] + "_" +
            std::to_string(state);
    // Same names as for the plain berry; only the base of the offset differs, so that iced types
    // give the same 0 to 5.
    if (Item::IsBerryWithIce(type))
        return std::string("berry") + ColourNames::WORDS[static_cast<std::size_t>(type - Item::FIRST_BERRY_ICE)] + "_" +
            std::to_string(state);
    if (type == Item::WALL)
        return "wallItem01_" + std::to_string(state);
    // Flower pictures are numbered against the state: 0 gives "flower_state3", 1 gives
    // "flower_state2" and 2 gives "flower_state1". Other states fall through to the fatal error.
    if (type == Item::FLOWER && state >= 0 && state <= 2)
        return "flower_state" + std::to_string(3 - state);
    UtilFunctions::FatalError("GamePlayLevelField_ResourceGetters::GetItemTexture - texture no exist: " +
        std::to_string(type) + ", " + std::to_string(state));
}

std::shared_ptr<engine::Texture> GamePlayLevelField_ResourceGetters::GetItemTexture(int type, int state) const
{
    return Get(ItemTextureName(type, state));
}

// Takes the track count as a parameter, so the list can be built without the animation XML at
// hand.
std::vector<std::string> GamePlayLevelField_ResourceGetters::AllTextureNames(int wallPiecesTracks)
{
    std::vector<std::string> names = {GAMEPLAY_LEVEL_FIELD_TEXTURES(ZESTREL_TEXTURE_NAME)};
    // Wall and ice pieces: one number for every two tracks of the shared animation.
    const int count = (wallPiecesTracks + 1) / 2;
    // With 7 tracks the count is 4 and the pieces run from 0 to 3. An odd track is rounded up to a
    // number of its own; no tracks give a count of 0.
    AddFrames(names, "wallDestroyPieces_", 0, count - 1);
    AddFrames(names, "iceDestroyPieces_", 0, count - 1);
    AddFrames(names, "thorn01Piece", 1, 3);
    AddFrames(names, "fireItem01_", 0, 5);
    AddFrames(names, "itemsCounterFont_", 0, 9);
    for (int colour = 0; colour < 6; ++colour)
        names.push_back(HamsterBodyName(Item::FIRST_HAMSTER + colour));
    for (int colour = 0; colour < 6; ++colour)
        names.push_back(ItemTextureName(Item::FIRST_BIG_BERRY + colour));
    // Plain berries only: iced ones resolve to these same names.
    for (int colour = 0; colour < 6; ++colour)
        for (int multiplier = 0; multiplier <= 4; ++multiplier)
            names.push_back(ItemTextureName(Item::FIRST_BERRY + colour, multiplier));
    for (int layer = 0; layer <= 2; ++layer)
        names.push_back(ItemTextureName(Item::WALL, layer));
    for (int layer = 0; layer <= 2; ++layer)
        names.push_back(ItemTextureName(Item::FLOWER, layer));
    for (const char* colour : ColourNames::WORDS)
        AddFrames(names, std::string("ItemDigit_") + colour + "_", 0, 9);
    AddFrames(names, "ShapeOfFiveShine_", 0, 9);
    return names;
}

std::vector<std::shared_ptr<engine::Texture>> GamePlayLevelField_ResourceGetters::GetItemDigits_Textures(int berryType) const
{
    // Reduced to the generic berry first, so that variants of a colour share its digits.
    const int colour = Item::GetGenericBerryType(berryType) - Item::FIRST_BERRY;
    std::vector<std::shared_ptr<engine::Texture>> digits;
    // The position in the result equals the digit, so callers can index by it.
    for (int d = 0; d <= 9; ++d)
        digits.push_back(Get(std::string("ItemDigit_") + ColourNames::WORDS[static_cast<size_t>(colour)] + "_" + std::to_string(d)));
    return digits;
}

std::vector<std::shared_ptr<engine::Texture>> GamePlayLevelField_ResourceGetters::GetShapeOfFiveShine_Textures() const
{
    std::vector<std::shared_ptr<engine::Texture>> frames;
    for (int n = 0; n <= 9; ++n)
        frames.push_back(Get("ShapeOfFiveShine_" + std::to_string(n)));
    return frames;
}

// Returns 0 when the constants, the animation document or the WallPieces group is missing.
int GamePlayLevelField_ResourceGetters::WallPiecesTrackCount()
{
    const auto constants = ZestrelGame::ConstantsResourcesInstance();
    const auto animations = constants ? constants->GetSimpleAnimationsXML() : nullptr;
    if (!animations)
        return 0;
    // Takes the first match in document order; later groups of that name are not counted.
    pugi::xml_node group = animations->find_node([](const pugi::xml_node& node) {
        return std::string(node.name()) == "MSA" && std::string(node.attribute("swcName").as_string()) == "WallPieces";
    });
    if (!group)
        return 0;
    // Every SSA element below the group, at any depth; a walk, as a query would bring pugixml's
    // whole XPath engine into the browser build.
    struct TrackCounter : pugi::xml_tree_walker {
        int count = 0;
        bool for_each(pugi::xml_node& node) override
        {
            // The comparison adds 1 or 0. Text and comment nodes fail the type test.
            count += node.type() == pugi::node_element && std::strcmp(node.name(), "SSA") == 0;
            // Returning false would end the walk early and give too low a count.
            return true;
        }
    } counter;
    // The walk visits descendants only, not the group element itself.
    group.traverse(counter);
    return counter.count;
}
