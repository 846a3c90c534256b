#pragma once

#include "Common/GameOptions/MixedItemsScore.h"
#include "Common/GameOptions/PatternsDefaultScoreConstants.h"
#include "Common/GameOptions/ResourcesParameters.h"
#include "Common/GameOptions/SoundsCountConstants.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

// The game constants, the screen definition and a few run-wide flags.
class CommonParameters {
public:
    CommonParameters();

    // Reads the game constants document that the constants group loaded.
    void Init();
    // Reads the game constants from the file's root element.
    void InitFromXML(const pugi::xml_node& constants);

    static bool CanUseBackButton() { return sCanUseBackButton; }
    static void CanUseBackButton(bool value) { sCanUseBackButton = value; }
    static bool EnableLocalNotifications() { return sEnableLocalNotifications; }
    static void EnableLocalNotifications(bool value) { sEnableLocalNotifications = value; }

    const std::shared_ptr<ResourcesParameters>& ResourcesParametersInstance() const { return mResourcesParameters; }
    const std::shared_ptr<PatternsDefaultScoreConstants>& PatternsDefaultScoreConstantsInstance() const { return mPatternsDefaultScore; }
    const std::shared_ptr<SoundsCountConstants>& SoundsCountConstantsInstance() const { return mSoundsCount; }
    const std::shared_ptr<MixedItemsScore>& MixeItemsScoreInstance() const { return mMixedItemsScore; }

    int NumberOfLevels() const { return mNumberOfLevels; }
    void NumberOfLevels(int value) { mNumberOfLevels = value; }
    double LevelCellSize() const { return mLevelCellSize; }
    void LevelCellSize(double value) { mLevelCellSize = value; }
    bool OnlyOnePatternPerMatching() const { return mOnlyOnePatternPerMatching; }
    void OnlyOnePatternPerMatching(bool value) { mOnlyOnePatternPerMatching = value; }
    const std::string& UserId() const { return mUserId; }
    void UserId(const std::string& value) { mUserId = value; }
    bool ConnectingToFaceBookFromGame() const { return mConnectingToFaceBookFromGame; }
    void ConnectingToFaceBookFromGame(bool value) { mConnectingToFaceBookFromGame = value; }
    bool UserEnterFirstTime() const { return mUserEnterFirstTime; }
    void UserEnterFirstTime(bool value) { mUserEnterFirstTime = value; }
    bool UserEnteredAtLeastOnceInGamePlay() const { return mUserEnteredAtLeastOnceInGamePlay; }
    void UserEnteredAtLeastOnceInGamePlay(bool value) { mUserEnteredAtLeastOnceInGamePlay = value; }
    bool UserExitedAtLeastOnceToMenu() const { return mUserExitedAtLeastOnceToMenu; }
    void UserExitedAtLeastOnceToMenu(bool value) { mUserExitedAtLeastOnceToMenu = value; }
    int HamsterMovesInterval() const { return mHamsterMovesInterval; }
    void HamsterMovesInterval(int value) { mHamsterMovesInterval = value; }

private:
    static bool sCanUseBackButton;
    static bool sEnableLocalNotifications;

    std::shared_ptr<ResourcesParameters> mResourcesParameters;
    std::shared_ptr<PatternsDefaultScoreConstants> mPatternsDefaultScore;
    std::shared_ptr<SoundsCountConstants> mSoundsCount;
    std::shared_ptr<MixedItemsScore> mMixedItemsScore;
    int mNumberOfLevels = 0;
    double mLevelCellSize = 0;
    bool mOnlyOnePatternPerMatching = false;
    std::string mUserId;
    bool mConnectingToFaceBookFromGame = false;
    bool mUserEnterFirstTime = false;
    bool mUserEnteredAtLeastOnceInGamePlay = false;
    bool mUserExitedAtLeastOnceToMenu = false;
    int mHamsterMovesInterval = 0;
};
