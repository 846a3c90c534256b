#pragma once

// Scale of a component's display object; 1 is natural size.
class IScaleable {
public:
    virtual ~IScaleable() = default;
    virtual void ScaleX(double value) = 0;
    virtual void ScaleY(double value) = 0;
    virtual double ScaleX() const = 0;
    virtual double ScaleY() const = 0;
};
