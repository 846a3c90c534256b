#include "Common/GameOptions/CommonParameters.h"

#include "Common/GameOptions/GameConstantsValue.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Resources/ConstantsResources.h"
#include "ZestrelGame.h"
#include "engine/core/Log.h"

bool CommonParameters::sCanUseBackButton = true;
bool CommonParameters::sEnableLocalNotifications = true;

CommonParameters::CommonParameters()
    : mResourcesParameters(std::make_shared<ResourcesParameters>())
    , mPatternsDefaultScore(std::make_shared<PatternsDefaultScoreConstants>())
    , mSoundsCount(std::make_shared<SoundsCountConstants>())
    , mMixedItemsScore(std::make_shared<MixedItemsScore>())
{
}

void CommonParameters::InitFromXML(const pugi::xml_node& constants)
{
    mNumberOfLevels = GameConstantsValue::Read(constants, "numberOfLevels");
    mOnlyOnePatternPerMatching = true;
    mHamsterMovesInterval = GameConstantsValue::Read(constants, "HamsterMovesInterval");
    mPatternsDefaultScore->InitFromXML(constants);
    mSoundsCount->InitFromXML(constants);
    mMixedItemsScore->InitFromXML(constants);
    MenuParameters::available_locations = GameConstantsValue::Read(constants, "availableLocations");
}

void CommonParameters::Init()
{
    const auto constants = ZestrelGame::ConstantsResourcesInstance();
    const auto document = constants ? constants->GetGameConstantsXML() : nullptr;
    if (!document) {
        engine::Log::warning("CommonParameters: no game constants loaded; every constant is 0");
        InitFromXML(pugi::xml_node());
        return;
    }
    InitFromXML(document->child("constants"));
}
