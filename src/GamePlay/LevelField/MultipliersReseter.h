#pragma once

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Interfaces/IDeleteable.h"

// Gives the berries' multipliers their life of one move: a swap clears them all except on
// the berries of the shapes it makes.
class MultipliersReseter : public IDeleteable {
public:
    void ResetAllMultipliers();
    void LockMultipliers(IntCoordsVector& cells);
    void UnlockAllMultipliers();
    void Delete() override {}
};
