#pragma once

#include "Common/PopupLibrary/PopupArgs.h"
#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <utility>

// Makes a display object that builds its children after construction.
template <class T, class... Args>
std::shared_ptr<T> MakeBuilt(Args&&... args)
{
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    object->Build();
    return object;
}

// What the popup manager drives: every hook does nothing unless a popup overrides it.
class PopupBase : public engine::DisplayObjectContainer {
public:
    // Builds the display; children can be added only once the object is shared.
    virtual void Build() {}

    virtual void AlignToStageCenter(float /*dx*/ = 0, float /*dy*/ = 0) {}
    virtual void OnResize() { AlignToStageCenter(); }
    virtual void OnNormalizeCoords() {}
    virtual void OnTapOnScreen(float /*x*/, float /*y*/) {}
    virtual void ReInitPopup(const PopupArgs& /*args*/) {}
    virtual void OnShowing() {}
    virtual void OnShowed() {}
    virtual void OnHiding() {}
    virtual void OnHided() {}
};
