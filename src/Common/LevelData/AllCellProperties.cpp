/*
 * Holds the lookups of per-cell properties that treat a missing entry as fatal, and the reading of
 * the gingers with their spawn chance. The lists themselves are filled and searched by the base
 * class, through ReadList and Find.
 */
#include "Common/LevelData/AllCellProperties.h"

#include <cstddef>
#include <limits>

#include "Common/Utils/UtilFunctions.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "ZestrelGame.h"

std::shared_ptr<MoleProperties> AllMolesProperties::GetMolePropertiesByLevelCoords(int x, int y) const
{
    auto record = Find(x, y);
    // A mole on the board cannot do without its entry, unlike a wall, whose lookup may return
    // null.
    if (!record) {
        UtilFunctions::FatalError("AllMolesProperties::GetMolePropertiesByLevelCoords - Mole not exist on (" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    return record;
}

std::shared_ptr<FoxProperties> AllFoxesProperties::GetFoxPropertiesByLevelCoords(int x, int y) const
{
    auto record = Find(x, y);
    if (!record) {
        UtilFunctions::FatalError("AllFoxesProperties::GetFoxPropertiesByLevelCoords - Fox not exist on (" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    return record;
}

void AllGingersProperties::InitFromXML(const pugi::xml_node& level)
{
    pugi::xml_node list = ReadList(level, "GingersProperties");
    if (!list) {
        // Set here too, so that a second read does not keep the chance of an earlier level.
        mProbability = 0;
        return;
    }
    pugi::xml_attribute probability = list.attribute("probability");
    // Any ordered comparison with NaN is false, so a test such as "random < chance" fails for a
    // list without the attribute.
    mProbability = probability ? XmlValues::ToNumber(probability.value()) : std::numeric_limits<double>::quiet_NaN();
}

std::shared_ptr<GingerProperties> AllGingersProperties::GetGingerProperties(int index) const
{
    if (index < 0 || index >= Count()) {
        // The level number is only for the message; 0 stands in while there are no play
        // parameters.
        UtilFunctions::FatalError("AllGingersProperties::GetGingerProperties - wrong index: " + std::to_string(index) + ", level: " + std::to_string(ZestrelGame::GamePlayParametersInstance() ? ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum() : 0));
    }
    return mList[static_cast<size_t>(index)];
}
