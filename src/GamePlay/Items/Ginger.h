#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPositionable.h"
#include "Common/Interfaces/IScaleable.h"
#include "Common/Interfaces/ISpriteChild.h"

namespace engine {
class Image;
}

// The small ginger picture that rides on a berry for the ginger goal.
class Ginger : public IDeleteable, public ISpriteChild, public IPositionable, public IScaleable {
public:
    Ginger();

    void X(double value) override;
    void Y(double value) override;
    double X() const override;
    double Y() const override;
    void ScaleX(double value) override;
    void ScaleY(double value) override;
    double ScaleX() const override;
    double ScaleY() const override;

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    const std::shared_ptr<engine::Image>& Image() const { return mImage; }

    void Reset();
    void Delete() override;

private:
    std::shared_ptr<engine::Image> mImage;
};
