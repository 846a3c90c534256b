#pragma once

#include <memory>
#include <vector>

#include "engine/geom/Point.h"

namespace engine {
class DisplayObjectContainer;
class Texture;
}

// What a match-of-five jar needs of the level: the pieces and their layers, the goal that
// wants its colour, the big explosion and the textures. Positions are in the field's layers
// unless they say otherwise.
class IMatchOfFiveField {
public:
    virtual ~IMatchOfFiveField() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int ItemType(int x, int y) const = 0;
    virtual int Multiplier(int x, int y) const = 0;
    virtual bool IsItemMarkedForMatchOfFive(int x, int y) const = 0;
    virtual engine::Point PiecePosition(int x, int y) const = 0;
    virtual void SetPiecePosition(int x, int y, const engine::Point& position) = 0;
    virtual void BringPieceToFront(int x, int y) = 0;
    // The piece leaves the display but keeps its cell until the jar ends.
    virtual void HidePiece(int x, int y) = 0;
    virtual void RemoveBerry(int x, int y) = 0;

    virtual std::shared_ptr<engine::DisplayObjectContainer> ItemsLayer() const = 0;
    virtual std::shared_ptr<engine::DisplayObjectContainer> TopEffectsLayer() const = 0;
    virtual std::shared_ptr<engine::DisplayObjectContainer> ToGoalLayer() const = 0;
    virtual engine::Point FieldToGoalLayer(const engine::Point& fieldPosition) const = 0;
    // The centre of the bounds of the goal slot that wants the colour, in the fly-to-goal layer.
    virtual engine::Point GoalCentre(int colour) const = 0;
    virtual void AddInstantCollected(int colour, int count) = 0;
    virtual void AddBigExplosion(const engine::Point& fieldPosition) = 0;
    virtual bool IsMobile() const = 0;

    virtual std::shared_ptr<engine::Texture> BerryTexture(int colour) const = 0;
    // Ten textures, digit d at index d; the list lives as long as the field.
    virtual const std::vector<std::shared_ptr<engine::Texture>>& Digits(int colour) const = 0;
    virtual std::vector<std::shared_ptr<engine::Texture>> ShineFrames() const = 0;
    virtual std::shared_ptr<engine::Texture> JarTexture() const = 0;
    virtual std::shared_ptr<engine::Texture> JarGlowTexture() const = 0;
    virtual std::shared_ptr<engine::Texture> JarStarTexture() const = 0;
};
