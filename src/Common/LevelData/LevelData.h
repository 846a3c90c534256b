/*
 * Declares the model that holds everything read from one level file: the plain numbers by value
 * and the larger parts behind shared pointers. It is created, filled once by InitFromXML, then
 * queried through the getters until Delete. Before the read the numbers are 0 and the parts are
 * present but not yet filled from a file.
 */
#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "Common/Goals/GoalsData.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Items/ItemsProbability.h"
#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/AllHamstersProperties.h"
#include "Common/LevelData/AllShapesConfig.h"
#include "Common/LevelData/GrassCells.h"
#include "Common/LevelData/SpawnCells.h"
#include "Common/LevelData/StartLevelData.h"

namespace Common::LevelData {

// The level model: one parsed level file. Unchanged during play except for the progress
// counters of its goals.
class LevelData : public IDeleteable {
public:
    // Creates the parts but reads nothing.
    LevelData();

    // Reads a whole level file (document or its root element). Called once per model.
    void InitFromXML(const pugi::xml_node& level, int levelNumber);

    // The number given to InitFromXML, not one taken from the file.
    int LevelNumber() const { return mLevelNumber; }
    // Width and height are each 1 to MAX_POSSIBLE_LEVEL_SIZE after a successful read.
    int LevelWidth() const { return mLevelWidth; }
    int LevelHeight() const { return mLevelHeight; }
    // Cells of the full rectangle, so a 7 by 8 board gives 56 even if some cells are gaps.
    int ItemsCount() const { return mLevelWidth * mLevelHeight; }
    // Stored as read: the range of the moves and the rising order of the scores are tested by
    // LevelFileCheck::Problem, not by this class.
    int Moves() const { return mMoves; }
    int MaxLevelScore() const { return mMaxLevelScore; }
    int ThreeStarScore() const { return mThreeStarsScore; }
    int TwoStarScore() const { return mTwoStarsScore; }
    int OneStarScore() const { return mOneStarScore; }
    const std::string& TutorialID() const { return mTutorialID; }

    // This and the getters below share ownership: a caller sees later changes to the part, and
    // sees it emptied once Delete has run. After Delete they return null.
    std::shared_ptr<GoalsData> GoalsDataInstance() const { return mGoalsData; }
    std::shared_ptr<StartLevelData> StartLevelDataInstance() const { return mStartLevelData; }
    std::shared_ptr<ItemsProbability> ItemsProbabilityInstance() const { return mItemsProbability; }
    std::shared_ptr<AllShapesConfig> AllMatchesConfigInstance() const { return mAllMatchesConfig; }
    std::shared_ptr<AllMolesProperties> AllMolesPropertiesInstance() const { return mAllMolesProperties; }
    std::shared_ptr<AllFoxesProperties> AllFoxesPropertiesInstance() const { return mAllFoxesProperties; }
    std::shared_ptr<AllWallsProperties> AllWallsPropertiesInstance() const { return mAllWallsProperties; }
    std::shared_ptr<AllFiresProperties> AllFiresPropertiesInstance() const { return mAllFiresProperties; }
    std::shared_ptr<AllGingersProperties> AllGingersPropertiesInstance() const { return mAllGingersProperties; }
    std::shared_ptr<AllHamstersProperties> AllHamstersPropertiesInstance() const { return mAllHamstersProperties; }
    // Null when the file has no such grid.
    std::shared_ptr<SpawnCells> SpawnCellsInstance() const { return mSpawnCells; }
    // Also null without its element, so test it before asking about a cell.
    std::shared_ptr<GrassCells> GrassCellsInstance() const { return mGrassCells; }

    // Empties the parts for other holders too, so call it only when the level is no longer in use.
    void Delete() override;

private:
    // Reads "width" or "height" and is fatal outside the allowed range.
    int ReadSide(const pugi::xml_node& root, const char* name, int levelNumber) const;

    // Delete leaves the plain values from here to the tutorial ID as they are.
    int mLevelNumber = 0;
    int mLevelWidth = 0;
    int mLevelHeight = 0;
    int mMoves = 0;
    int mMaxLevelScore = 0;
    int mThreeStarsScore = 0;
    int mTwoStarsScore = 0;
    int mOneStarScore = 0;
    std::string mTutorialID;
    // The two optional grids, the only parts the constructor does not create.
    std::shared_ptr<SpawnCells> mSpawnCells;
    std::shared_ptr<GrassCells> mGrassCells;
    // From here on each part is set by the constructor and non-null until Delete.
    std::shared_ptr<GoalsData> mGoalsData;
    std::shared_ptr<StartLevelData> mStartLevelData;
    std::shared_ptr<ItemsProbability> mItemsProbability;
    std::shared_ptr<AllShapesConfig> mAllMatchesConfig;
    std::shared_ptr<AllMolesProperties> mAllMolesProperties;
    std::shared_ptr<AllFoxesProperties> mAllFoxesProperties;
    std::shared_ptr<AllWallsProperties> mAllWallsProperties;
    std::shared_ptr<AllFiresProperties> mAllFiresProperties;
    std::shared_ptr<AllGingersProperties> mAllGingersProperties;
    std::shared_ptr<AllHamstersProperties> mAllHamstersProperties;
};

}  // namespace Common::LevelData
