#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"

// Fire counters and spread. The board holds no fire pieces yet, so it never has work.
class FireInfectingHandler : public IDeleteable {
public:
    bool StartInfecting(std::function<void()> onComplete)
    {
        (void)onComplete;
        return false;
    }
    void Delete() override {}
};
