#pragma once

// Position of a component's display object in its parent's coordinates.
class IPositionable {
public:
    virtual ~IPositionable() = default;
    virtual void X(double value) = 0;
    virtual void Y(double value) = 0;
    virtual double X() const = 0;
    virtual double Y() const = 0;
};
