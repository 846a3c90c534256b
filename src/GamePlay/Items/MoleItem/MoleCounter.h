#pragma once

#include "GamePlay/Items/AnimalCounter.h"

// The moves left until the mole steals, in the top-right corner of its cell.
class MoleCounter : public AnimalCounter {
public:
    MoleCounter();
};
