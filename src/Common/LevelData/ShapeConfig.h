/*
 * Holds one integer priority, 0 unless given, that can be read and replaced; Delete has nothing to
 * release.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"

// The priority of one shape kind.
class ShapeConfig : public IDeleteable {
public:
    explicit ShapeConfig(int priority = 0) : mPriority(priority) {}
    int Priority() const { return mPriority; }
    void Priority(int value) { mPriority = value; }
    void Delete() override {}

private:
    int mPriority;
};
