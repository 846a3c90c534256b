#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "Common/LevelData/CellProperties.h"
#include "Common/LevelData/PropertiesList.h"

class AllWallsProperties : public PropertiesList<WallProperties> {
public:
    void InitFromXML(const pugi::xml_node& level) { ReadList(level, "WallProperties"); }
    // Null without an entry: the wall then has 1 layer.
    std::shared_ptr<WallProperties> GetWallPropertiesByLevelCoords(int x, int y) const { return Find(x, y); }
};

class AllFiresProperties : public PropertiesList<FireProperties> {
public:
    void InitFromXML(const pugi::xml_node& level) { ReadList(level, "FireProperties"); }
    std::shared_ptr<FireProperties> GetFirePropertiesByLevelCoords(int x, int y) const { return Find(x, y); }
};

class AllMolesProperties : public PropertiesList<MoleProperties> {
public:
    void InitFromXML(const pugi::xml_node& level) { ReadList(level, "MoleProperties"); }
    // Fatal without an entry.
    std::shared_ptr<MoleProperties> GetMolePropertiesByLevelCoords(int x, int y) const;
};

class AllFoxesProperties : public PropertiesList<FoxProperties> {
public:
    void InitFromXML(const pugi::xml_node& level) { ReadList(level, "FoxProperties"); }
    // Fatal without an entry.
    std::shared_ptr<FoxProperties> GetFoxPropertiesByLevelCoords(int x, int y) const;
};

class AllGingersProperties : public PropertiesList<GingerProperties> {
public:
    void InitFromXML(const pugi::xml_node& level);
    std::shared_ptr<GingerProperties> GetGingerPropertiesByLevelCoords(int x, int y) const { return Find(x, y); }
    // The chance of a ginger on a refilled berry: 0 without the element, NaN (never)
    // without the attribute.
    double Probability() const { return mProbability; }
    int GetGingersCount() const { return Count(); }
    std::shared_ptr<GingerProperties> GetGingerProperties(int index) const;

private:
    double mProbability = 0;
};
