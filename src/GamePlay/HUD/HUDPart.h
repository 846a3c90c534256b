#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/HUD/IHUD.h"

namespace engine {
class DisplayObjectContainer;
class Quad;
class TextField;
}

// What the plain HUD parts share: a container, a wooden plate behind them and a text line
// or two; each part lays itself out in the margin that the level screen keeps free.
class HUDPart {
public:
    HUDPart();
    virtual ~HUDPart() = default;

    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }

protected:
    // Puts the plate at (x, y) with the size, in stage units.
    void Place(double x, double y, double width, double height);
    void AttachTo(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index);
    void Detach();
    std::shared_ptr<engine::DisplayObjectContainer> Parent() const;
    void Release();
    void Snap();
    static std::shared_ptr<engine::TextField> NewText(float size, std::uint32_t color, bool bold);
    void SetShown(float alpha);
    void FadeIn(std::function<void()> onComplete);

    enum class Slot { Score, Moves, Goals };
    struct Box {
        double x, y, width, height;
    };
    // Where a part stands in the margins of the variant and orientation now in force.
    static Box SlotBox(Slot slot);

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::Quad> mPlate;
    std::shared_ptr<engine::Quad> mPlateFace;
};

// The shared side of a HUD part's interface: display tree, snapping, release and a short
// fade-in when the level shows.
template <class Interface>
class HUDPartOf : public Interface, public HUDPart {
public:
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override { AttachTo(parent, -1); }
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override
    {
        AttachTo(parent, index);
    }
    void RemoveFromParent() override { Detach(); }
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override { return Parent(); }
    void OnNormalizeCoords() override { Snap(); }
    void PrepareForLevelShowing() override { SetShown(0); }
    void OnShowingLevel(std::function<void()> onComplete) override { FadeIn(std::move(onComplete)); }
    void Delete() override { Release(); }
};
