/*
 * Parses a level node into a model of its own and releases it together with the textures. The null
 * check lets Delete run twice.
 */
#include "GamePlay/LevelField/Background/LevelFieldBackGroundData.h"

#include "Common/LevelData/LevelData.h"
#include "engine/render/Texture.h"

#include <pugixml.hpp>

LevelFieldBackGroundData::LevelFieldBackGroundData(const pugi::xml_node& level, int levelNumber)
    : mLevelData(std::make_shared<Common::LevelData::LevelData>())
{
    mLevelData->InitFromXML(level, levelNumber);
}

void LevelFieldBackGroundData::Delete()
{
    mCell01.reset();
    mCell02.reset();
    mGrass.reset();
    mLine.reset();
    mOuter.reset();
    mInner.reset();
    if (mLevelData) {
        mLevelData->Delete();
        mLevelData.reset();
    }
}
