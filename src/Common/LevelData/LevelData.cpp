/*
 * Builds the model of one level out of its XML. The constructor creates the parts that each level
 * has, InitFromXML reads the plain numbers and then lets each part read its own elements from the
 * same root, and Delete empties and releases the parts. A value that a part refuses ends the
 * reading in a fatal error, with the parts after it still unread.
 */
#include "Common/LevelData/LevelData.h"

#include "Common/Constants/GamePlayConstants.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/UtilFunctions.h"

namespace Common::LevelData {

// These parts exist from the start, so InitFromXML can call them without a null test. The spawn
// and grass grids are left null until the file is seen to have them.
LevelData::LevelData()
    : mGoalsData(std::make_shared<GoalsData>()),
      mStartLevelData(std::make_shared<StartLevelData>()),
      mItemsProbability(std::make_shared<ItemsProbability>()),
      mAllMatchesConfig(std::make_shared<AllShapesConfig>()),
      mAllMolesProperties(std::make_shared<AllMolesProperties>()),
      mAllFoxesProperties(std::make_shared<AllFoxesProperties>()),
      mAllWallsProperties(std::make_shared<AllWallsProperties>()),
      mAllFiresProperties(std::make_shared<AllFiresProperties>()),
      mAllGingersProperties(std::make_shared<AllGingersProperties>()),
      mAllHamstersProperties(std::make_shared<AllHamstersProperties>())
{
}

// Every table of the board is 8 wide; another size would overflow them or divide by zero.
int LevelData::ReadSide(const pugi::xml_node& root, const char* name, int levelNumber) const
{
    // With a limit of 8, sides 1 and 8 pass while 0 and 9 are fatal. The level number is passed in
    // for the message only.
    const int value = XmlValues::ElementInt(root, name);
    if (value < 1 || value > GamePlayConstants::MAX_POSSIBLE_LEVEL_SIZE) {
        UtilFunctions::FatalError("LevelData::InitFromXML - wrong " + std::string(name) + " of level " + std::to_string(levelNumber) +
                                  ": " + std::to_string(value) + " (must be 1 to " + std::to_string(GamePlayConstants::MAX_POSSIBLE_LEVEL_SIZE) + ")");
    }
    return value;
}

void LevelData::InitFromXML(const pugi::xml_node& level, int levelNumber)
{
    UtilFunctions::DebugLog("LevelData - inited from XML");
    pugi::xml_node root = XmlValues::Root(level);

    mLevelNumber = levelNumber;
    // The sides come first, so a level with an impossible board is refused before any part reads
    // its data.
    mLevelWidth = ReadSide(root, "width", levelNumber);
    mLevelHeight = ReadSide(root, "height", levelNumber);
    mMoves = XmlValues::ElementInt(root, "moves");
    mMaxLevelScore = XmlValues::ElementInt(root, "maxLevelScore");
    mThreeStarsScore = XmlValues::ElementInt(root, "threeStarsScore");
    mTwoStarsScore = XmlValues::ElementInt(root, "twoStarsScore");
    mOneStarScore = XmlValues::ElementInt(root, "oneStarScore");
    mTutorialID = XmlValues::ElementText(root, "tutorial");

    // Created only when the element is there, so that null tells callers the level has no such
    // grid. A second read of a file without it would keep the old grid, one reason to read only
    // once per model.
    if (root.child("spawnCells")) {
        mSpawnCells = std::make_shared<SpawnCells>();
        mSpawnCells->InitFromXML(root);
    }
    if (root.child("grass")) {
        mGrassCells = std::make_shared<GrassCells>();
        mGrassCells->InitFromXML(root);
    }

    mGoalsData->InitFromXML(root);
    mStartLevelData->InitFromXML(root);
    mItemsProbability->InitFromXML(root);
    // Takes nothing from the file; it sets the built-in priorities again.
    mAllMatchesConfig->InitFromXML(root);

    mAllMolesProperties->InitFromXML(root);
    mAllFoxesProperties->InitFromXML(root);
    mAllWallsProperties->InitFromXML(root);
    mAllFiresProperties->InitFromXML(root);
    mAllGingersProperties->InitFromXML(root);
    mAllHamstersProperties->InitFromXML(root);
}

void LevelData::Delete()
{
    // Delete comes before reset because others may share the part: they keep a valid pointer, but
    // to an emptied object. The null test covers the optional grids and a second call of Delete.
    // Afterwards the part getters return null, so the model cannot be read again, while the plain
    // numbers keep their values.
    auto drop = [](auto& part) {
        if (part) part->Delete();
        part.reset();
    };
    drop(mGoalsData);
    drop(mStartLevelData);
    drop(mSpawnCells);
    drop(mGrassCells);
    drop(mItemsProbability);
    drop(mAllMatchesConfig);
    drop(mAllMolesProperties);
    drop(mAllFoxesProperties);
    drop(mAllWallsProperties);
    drop(mAllFiresProperties);
    drop(mAllGingersProperties);
    drop(mAllHamstersProperties);
}

}  // namespace Common::LevelData
