#pragma once

// What the tests of the desktop web window share: settings for the run, and the map up.
#include "../Menu/MapRun.h"

#include "Model/GameDates.h"

#include <cstdlib>
#include <string>

namespace zestrel::test {

// A setting of the process for the scope of a test.
struct ScopedEnv {
    ScopedEnv(const char* name, const std::string& value) : name(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    const char* name;
};

// The map shows, with a player on it.
inline bool WebMapLoaded()
{
    const auto& model = GameDates::getInstance();
    return TheMap() != nullptr && model->user && MapReady();
}

} // namespace zestrel::test
