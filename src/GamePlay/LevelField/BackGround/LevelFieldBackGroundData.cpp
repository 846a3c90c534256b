/*
 * Turns a level file into two flat grids, one of holes and one of grass, then deletes the level
 * model, so later queries need only the grids and the size. Both queries check their bounds
 * through IsHole before they index.
 */
#include "GamePlay/LevelField/BackGround/LevelFieldBackGroundData.h"

#include "Common/Items/Item.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/GrassCells.h"
#include "Common/LevelData/LevelData.h"
#include "Common/LevelData/StartLevelData.h"

LevelFieldBackGroundData::LevelFieldBackGroundData(const pugi::xml_node& levelXml, int level)
{
    Common::LevelData::LevelData model;
    model.InitFromXML(levelXml, level);
    mWidth = model.LevelWidth();
    mHeight = model.LevelHeight();
    mHoles.assign(static_cast<size_t>(mWidth * mHeight), false);
    mGrass.assign(static_cast<size_t>(mWidth * mHeight), false);
    const auto start = model.StartLevelDataInstance();
    const auto grass = model.GrassCellsInstance();
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            // Cells are stored row by row: on a board 9 wide, cell (2, 3) lands at 3 * 9 + 2 = 29.
            // The queries below use the same formula.
            const size_t i = static_cast<size_t>(y * mWidth + x);
            mHoles[i] = ItemsTypeConvertor::XMLTypeToNativeType_RAW(start->GetStartLevelDataCell(x, y)) == Item::LEVEL_GAP;
            mGrass[i] = grass && grass->IsGrassCell(x, y);
        }
    model.Delete();
}

bool LevelFieldBackGroundData::IsHole(int x, int y) const
{
    // Anything outside the board counts as a hole, so a caller can probe the neighbours of an edge
    // cell without a check of its own.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return true;
    return mHoles[static_cast<size_t>(y * mWidth + x)];
}

bool LevelFieldBackGroundData::IsGrass(int x, int y) const
{
    // The hole test must come first, as it also rejects outside coordinates that would index past
    // mGrass.
    return !IsHole(x, y) && mGrass[static_cast<size_t>(y * mWidth + x)];
}

void LevelFieldBackGroundData::Delete()
{
    mHoles.clear();
    mGrass.clear();
    LevelFieldCell01Texture.reset();
    LevelFieldCell02Texture.reset();
    LevelFieldGrassCellTexture.reset();
    BorderLineTexture.reset();
    BorderOuterCornerTexture.reset();
    BorderInnerCornerTexture.reset();
}
