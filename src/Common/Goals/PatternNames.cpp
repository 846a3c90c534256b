/*
 * Translates between the pattern names of the level files and their integer codes, using one table
 * for kinds and one for colours. Names are found by a linear search, and codes are turned back
 * into names by indexing after a range check. An unknown name or a code out of range is fatal.
 */
#include "Common/Goals/PatternNames.h"

#include <cstddef>
#include <array>

#include "Common/Goals/PatternColor.h"
#include "Common/Goals/PatternType.h"
#include "Common/Utils/UtilFunctions.h"

namespace {

// Index k is the constant k; entry 0 is unused.
constexpr std::array<const char*, 8> TYPE_NAMES = {"", "threeInLine", "fourInLine", "fiveInLine", "g", "t", "cross", "random"};
// The order must follow the PatternColor constants: "orange" stands at index 5 because
// ORANGE_COLOR is 5.
constexpr std::array<const char*, 9> COLOR_NAMES = {"", "red", "white", "green", "blue", "orange", "violet", "random", "any"};

}  // namespace

int ExternalToInternalPatternsTypeMap::GetInternalTypeByExternal(const std::string& name)
{
    for (int t = PatternType::THREE_IN_LINE_PATTERN; t <= PatternType::RANDOM_PATTERN; ++t) {
        if (name == TYPE_NAMES[static_cast<size_t>(t)]) return t;
    }
    UtilFunctions::FatalError("ExternalToInternalPatternsTypeMap::GetInternalTypeByExternal - wrong type: " + name);
}

// The comparison is exact, including case. Starting at RED_COLOR, 1, keeps the unused entry 0 from
// matching an empty name.
int ExternalToInternalPatternsColorMap::GetInternalColorByExternal(const std::string& name)
{
    for (int c = PatternColor::RED_COLOR; c <= PatternColor::ANY_COLOR; ++c) {
        if (name == COLOR_NAMES[static_cast<size_t>(c)]) return c;
    }
    UtilFunctions::FatalError("ExternalToInternalPatternsColorMap::GetInternalColorByExternal - wrong color: " + name);
}

std::string ExternalPatternTypeProbabilityKeyNames::GetExternalNameByType(int type)
{
    if (type < PatternType::FIRST_NON_ABSTRACT_TYPE || type > PatternType::LAST_NON_ABSTRACT_TYPE) {
        UtilFunctions::FatalError("ExternalPatternTypeProbabilityKeyNames::GetExternalNameByType - wrong type: " + std::to_string(type));
    }
    return TYPE_NAMES[static_cast<size_t>(type)];
}

// Only the six real colours have a name here; random (7) and any (8) are fatal although the table
// holds them.
std::string ExternalPatternColorProbabilityKeyNames::GetExternalNameByType(int color)
{
    if (color < PatternColor::FIRST_NON_ABSTRACT_COLOR || color > PatternColor::LAST_NON_ABSTRACT_COLOR) {
        UtilFunctions::FatalError("ExternalPatternColorProbabilityKeyNames::GetExternalNameByType - wrong type: " + std::to_string(color));
    }
    return COLOR_NAMES[static_cast<size_t>(color)];
}
