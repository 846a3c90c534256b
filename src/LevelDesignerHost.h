#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

class ExitLevelParams;

// Stands in for a level-designer tool: hands the game one level file and a return function
// that receives the exit record when the level is left.
class LevelDesignerHost {
public:
    // Reads the level file and sets the designer switches; throws std::invalid_argument
    // naming the file when it cannot be read or is no level.
    static void HandOver(const std::string& levelFile, std::function<void(const std::shared_ptr<ExitLevelParams>&)> onReturn);
    static nlohmann::json ExitRecordToJson(const ExitLevelParams& record);
};
