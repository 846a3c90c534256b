/*
 * A HUD part that reports the pattern kind needed, checks shapes against it and takes them.
 */
#pragma once

#include <functional>

#include "Common/Interfaces/HUD/IHUD.h"

class ShapeData;

class IPatternsGoalHUD : public IHUD {
public:
    virtual int PatternTypeNeededNow() const = 0;
    virtual bool NeedShapeNow(ShapeData& shape) const = 0;
    virtual void TakeShape(ShapeData& shape, std::function<void()> onComplete) = 0;
};
