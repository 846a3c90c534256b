#pragma once

#include <string>

// The kind and colour names of patterns in level files; the weight elements of random
// patterns use the same words.
class ExternalToInternalPatternsTypeMap {
public:
    ExternalToInternalPatternsTypeMap() = delete;
    static int GetInternalTypeByExternal(const std::string& name);
};

class ExternalToInternalPatternsColorMap {
public:
    ExternalToInternalPatternsColorMap() = delete;
    static int GetInternalColorByExternal(const std::string& name);
};

class ExternalPatternTypeProbabilityKeyNames {
public:
    ExternalPatternTypeProbabilityKeyNames() = delete;
    static std::string GetExternalNameByType(int type);
};

class ExternalPatternColorProbabilityKeyNames {
public:
    ExternalPatternColorProbabilityKeyNames() = delete;
    static std::string GetExternalNameByType(int color);
};
