#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"

// The pieces' jump when the goals are done; not drawn yet, so it is done at once.
class OnGoalsCompleteItemsJumping : public IDeleteable {
public:
    void Start(std::function<void()> onComplete)
    {
        if (onComplete)
            onComplete();
    }
    void Delete() override {}
};
