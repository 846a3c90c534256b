/*
 * Carries one gift taken from an inbox answer, enabled by default.
 */
#pragma once

#include <string>

// An inbox gift.
struct Gift {
    std::string id;
    double value = 0;
    std::string from;
    std::string type;
    bool enabled = true;
};
