#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"

// The grass step of a player's move. Grass multipliers are not raised yet.
class GrassInfecting : public IDeleteable {
public:
    bool Infect(std::function<void()> onComplete)
    {
        (void)onComplete;
        return false;
    }
    void Delete() override {}
};
