#include "Common/Resources/Base/SpriteSheetFilesParser.h"

#include "Common/Resources/ConstantsResources.h"
#include "Common/Resources/Resources.h"
#include "ZestrelGame.h"

#include <algorithm>

std::vector<std::string> SpriteSheetFilesParser::GetFileNamesForEqueuing(const std::string& group)
{
    std::vector<std::string> files;
    const auto constants = ZestrelGame::ConstantsResourcesInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    if (!constants || !resources)
        return files;
    const auto catalogue = constants->GetSpriteSheetsFilesXML();
    if (!catalogue)
        return files;
    const std::string definition = resources->AssetsDefinition();
    for (const pugi::xml_node groupNode : catalogue->child("Files").children(group.c_str()))
        for (const pugi::xml_node definitionNode : groupNode.children(definition.c_str()))
            for (const pugi::xml_node file : definitionNode.children("File"))
                files.emplace_back(file.child_value());
    return files;
}

std::vector<std::string> SpriteSheetFilesParser::GetFileNamesForRemoving(const std::string& group)
{
    std::vector<std::string> names;
    for (const std::string& file : GetFileNamesForEqueuing(group)) {
        const auto dot = file.find_last_of('.');
        const std::string name = dot == std::string::npos ? file : file.substr(0, dot);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}
