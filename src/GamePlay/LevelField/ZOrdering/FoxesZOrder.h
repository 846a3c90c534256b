#pragma once

#include "Common/Interfaces/IDeleteable.h"

// Raises every fox, in reading order, above the other pieces and the moles.
class FoxesZOrder : public IDeleteable {
public:
    void Order();
    void Delete() override {}
};
