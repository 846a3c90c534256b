/*
 * Declares what a loader needs of a screen: callbacks to set before a show, progress to report,
 * and the fades in and out.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"

#include <functional>
#include <memory>

namespace engine {
class DisplayObjectContainer;
}

// A screen that covers the stage while resource groups load.
class ILoadingScreen : public IDeleteable, public IPlacementUpdater {
public:
    virtual void CallBackOnShowed(std::function<void()> callback) = 0;
    virtual void CallBackOnHided(std::function<void()> callback) = 0;
    virtual void SetProgress(double ratio) = 0;
    // Default arguments follow the static type of the call, so an override should repeat the same
    // value.
    virtual void Hide(double fadeTime = 0.5) = 0;
    virtual void Show(double fadeTime = 0.5) = 0;
    virtual void ShowInstant() = 0;
    virtual void SetParentSprite(const std::shared_ptr<engine::DisplayObjectContainer>& parent) = 0;
};
