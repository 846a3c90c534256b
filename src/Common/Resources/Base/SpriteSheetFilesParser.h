#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

// Reads the sprite-sheet catalogue: which files form a group at the current definition.
// The catalogue is taken from the constants group afresh on every call.
class SpriteSheetFilesParser {
public:
    SpriteSheetFilesParser() = delete;
    // File names relative to the group's folder, in document order, duplicates included.
    static std::vector<std::string> GetFileNamesForEqueuing(const std::string& group);
    // Asset names (file names without their last extension), each once, in first-seen order.
    static std::vector<std::string> GetFileNamesForRemoving(const std::string& group);

    // The same readings of a given catalogue document at a given definition.
    static std::vector<std::string> FileNames(const pugi::xml_node& catalogue, const std::string& group,
        const std::string& definition);
    static std::vector<std::string> AssetNames(const std::vector<std::string>& files);
};
