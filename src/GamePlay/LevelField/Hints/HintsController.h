#pragma once

#include "Common/Interfaces/IDeleteable.h"

// Counts the idle time after which a hint would show; no hint is drawn yet.
class HintsController : public IDeleteable {
public:
    void Disable()
    {
        mEnabled = false;
        mIdleTime = 0;
    }
    void Enable()
    {
        mEnabled = true;
        mIdleTime = 0;
    }
    bool IsEnabled() const { return mEnabled; }
    void Delete() override {}

private:
    bool mEnabled = false;
    double mIdleTime = 0;
};
