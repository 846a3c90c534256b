#pragma once

#include "Common/Interfaces/IDeleteable.h"

// At rest: no moves left with goals undone ends the level through its road.
class OnMovesRunOuTester : public IDeleteable {
public:
    bool Test();
    void Delete() override {}
};
