#pragma once

#include "GamePlay/Items/AnimalCounter.h"

// The moves left before the fox wakes, at the cell's bottom-right corner.
class FoxCounter : public AnimalCounter {
public:
    FoxCounter();
};
