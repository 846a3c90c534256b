#pragma once

#include "Common/Interfaces/IDeleteable.h"

// At rest: a hamster that left the board ends the level through its road.
class OnHamsterGoneTester : public IDeleteable {
public:
    bool Test();
    void Delete() override {}
};
