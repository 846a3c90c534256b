#pragma once

#include <string>
#include <vector>

// Reads the sprite-sheet catalogue: which files form a group at the current definition.
class SpriteSheetFilesParser {
public:
    SpriteSheetFilesParser() = delete;
    static std::vector<std::string> GetFileNamesForEqueuing(const std::string& group);
    static std::vector<std::string> GetFileNamesForRemoving(const std::string& group);
};
