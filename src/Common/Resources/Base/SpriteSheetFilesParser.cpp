/*
 * Turns a group name into file or asset names by walking Files, then the group, then the
 * definition, then its File elements. The lookups by group fetch the catalogue and definition from
 * the game and pass them to the plain readers, which need no game state.
 */
#include "Common/Resources/Base/SpriteSheetFilesParser.h"

#include "Common/Resources/ConstantsResources.h"
#include "Common/Resources/Resources.h"
#include "ZestrelGame.h"

#include <algorithm>

std::vector<std::string> SpriteSheetFilesParser::FileNames(const pugi::xml_node& catalogue, const std::string& group,
    const std::string& definition)
{
    std::vector<std::string> files;
    // A missing element gives an empty range, so an unknown group or definition yields an empty
    // list, not an error.
    for (const pugi::xml_node groupNode : catalogue.child("Files").children(group.c_str()))
        for (const pugi::xml_node definitionNode : groupNode.children(definition.c_str()))
            for (const pugi::xml_node file : definitionNode.children("File"))
                files.emplace_back(file.child_value());
    return files;
}

std::vector<std::string> SpriteSheetFilesParser::AssetNames(const std::vector<std::string>& files)
{
    std::vector<std::string> names;
    for (const std::string& file : files) {
        // "berries.png" and "berries.xml" both become "berries", listed once; a name without a dot
        // stays whole.
        const auto dot = file.find_last_of('.');
        std::string name = dot == std::string::npos ? file : file.substr(0, dot);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> SpriteSheetFilesParser::GetFileNamesForEqueuing(const std::string& group)
{
    const auto constants = ZestrelGame::ConstantsResourcesInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    if (!constants || !resources)
        return {};
    const auto catalogue = constants->GetSpriteSheetsFilesXML();
    if (!catalogue)
        return {};
    return FileNames(*catalogue, group, resources->AssetsDefinition());
}

// Works from the definition in force now, not the one at queuing time.
std::vector<std::string> SpriteSheetFilesParser::GetFileNamesForRemoving(const std::string& group)
{
    return AssetNames(GetFileNamesForEqueuing(group));
}
