#pragma once

#include "Common/Interfaces/IDeleteable.h"

// Raises every mole, in reading order, above the other pieces.
class MolesZOrder : public IDeleteable {
public:
    void Order();
    void Delete() override {}
};
