#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"

class IMatchField;
class ShapeData;

// The presentation of a G, T or cross shape: deformation, shine and arrows.
class AngularShape : public IDeleteable, public std::enable_shared_from_this<AngularShape> {
public:
    static constexpr double ANIMATION_SPREAD_SPEED = 0.1;
    static constexpr double TIME_TO_START_INFECTING_LINE = 0.15;

    explicit AngularShape(std::shared_ptr<IMatchField> field) : mField(field) {}

    // Shapes of other kinds leave it inactive.
    void Start(ShapeData& shape);
    void advanceTime(double) {}
    bool IsComplete() const { return !mIsActive; }
    void Delete() override;

private:
    std::weak_ptr<IMatchField> mField;
    bool mIsActive = false;
    int mGeneration = 0;
};
