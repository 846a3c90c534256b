#pragma once

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

// The level documents of the world, read from the levels archive once per run.
class LevelsXMLResources {
public:
    // Fills the level table and calls back; a second call is fatal.
    void LoadLevels(std::function<void()> callback);
    // The document of level n (the designer's level in designer mode); fatal when missing.
    pugi::xml_node GetLevelXML(int level);
    pugi::xml_node GetBonusLevelXML(int /*level*/) { return {}; }
    int LevelCount() const { return static_cast<int>(mLevels.size()); }

    // Reads the levels 1 to count from ZIP bytes.
    void ReadLevels(const std::string& bytes, int count);
    static std::string PackagedArchivePath();

private:
    std::map<std::string, std::shared_ptr<pugi::xml_document>> mLevels;
    std::shared_ptr<pugi::xml_document> mDesignerLevel;
    bool mLoadedOnce = false;
};
