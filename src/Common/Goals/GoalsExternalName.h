#pragma once

#include <string>

// The element names of the goal kinds in a level file.
class GoalsExternalName {
public:
    GoalsExternalName() = delete;

    static std::string GetGoalExternalName(int kind);
};
