#pragma once

// Layout against the visible stage, always followed by snapping to the pixel grid.
class IPlacementUpdater {
public:
    virtual ~IPlacementUpdater() = default;
    virtual void OnResize() = 0;
    virtual void OnNormalizeCoords() = 0;
};
