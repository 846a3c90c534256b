#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"

class FoxesZOrder;
class MolesZOrder;

// Puts the animals back on top of the items layer after swaps and falls moved pieces up.
class ZOrdering : public IDeleteable {
public:
    ZOrdering();
    void OrderLevel();
    void Delete() override;

private:
    std::shared_ptr<MolesZOrder> mMolesZOrder;
    std::shared_ptr<FoxesZOrder> mFoxesZOrder;
};
