#include "Common/Resources/LevelsXMLResources.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/archive/ZipArchive.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string LevelsXMLResources::PackagedArchivePath()
{
    return (std::filesystem::path(ResourceManager::AssetRoot()) / "Shared/Audiences/Production/Levels.zip").string();
}

void LevelsXMLResources::LoadLevels(std::function<void()> callback)
{
    if (mLoadedOnce)
        UtilFunctions::FatalError("LevelsXMLResources::LoadLevels - levels loaded more than once");
    mLoadedOnce = true;
    if (!ZestrelGame::IsLevelDesigner()) {
        std::ifstream file(PackagedArchivePath(), std::ios::binary);
        if (file) {
            std::ostringstream bytes;
            bytes << file.rdbuf();
            const auto parameters = ZestrelGame::CommonParametersInstance();
            ReadLevels(bytes.str(), parameters ? parameters->NumberOfLevels() : 0);
        } else {
            engine::Log::warning("LevelsXMLResources: no levels archive at " + PackagedArchivePath());
        }
    }
    if (callback)
        callback();
}

void LevelsXMLResources::ReadLevels(const std::string& bytes, int count)
{
    std::string error;
    auto archive = engine::ZipArchive::openMemory(bytes, &error);
    if (!archive)
        UtilFunctions::FatalError("LevelsXMLResources::ReadLevels - unreadable levels archive: " + error);
    for (int level = 1; level <= count; ++level) {
        const std::string name = "Level" + std::to_string(level) + ".xml";
        const auto text = archive->read(name);
        if (!text)
            continue;
        auto document = std::make_shared<pugi::xml_document>();
        if (document->load_string(text->c_str()))
            mLevels["Level" + std::to_string(level)] = document;
    }
}

pugi::xml_node LevelsXMLResources::GetLevelXML(int level)
{
    if (ZestrelGame::IsLevelDesigner()) {
        if (!mDesignerLevel) {
            mDesignerLevel = std::make_shared<pugi::xml_document>();
            mDesignerLevel->load_string(ZestrelGame::GetLevelDesignerXML().c_str());
        }
        return mDesignerLevel->document_element();
    }
    const auto found = mLevels.find("Level" + std::to_string(level));
    if (found == mLevels.end())
        UtilFunctions::FatalError("LevelsXMLResources::GetLevelXML - no level " + std::to_string(level));
    return found->second->document_element();
}
