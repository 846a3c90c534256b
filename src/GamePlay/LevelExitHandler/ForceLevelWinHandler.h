#pragma once

#include "Common/Interfaces/IDeleteable.h"

// A test aid: credits every goal and completes the level.
class ForceLevelWinHandler : public IDeleteable {
public:
    void WinLevel();
    void Delete() override {}
};
