#pragma once

#include "LoadingScreens/ILoadingScreen.h"

#include <memory>
#include <string>

namespace engine {
class Clock;
class DisplayObject;
class Quad;
class Texture;
class Tween;
}
class ResourceManager;

// What the three loading screens share: their container with the black cover on top, the
// two callbacks, and the fades of the cover on the engine's root clock.
class LoadingScreenBase : public ILoadingScreen {
public:
    static constexpr double FADE_TIME = 0.5;

    ~LoadingScreenBase() override;

    void CallBackOnShowed(std::function<void()> callback) override { mOnShowed = std::move(callback); }
    void CallBackOnHided(std::function<void()> callback) override { mOnHided = std::move(callback); }
    // Values outside [0, 1] are taken to the nearest end; only a value that is no number
    // is fatal.
    void SetProgress(double ratio) override;
    void Hide(double fadeTime = FADE_TIME) override;
    void Show(double fadeTime = FADE_TIME) override;
    void ShowInstant() override;
    void SetParentSprite(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override { mParent = parent; }
    void OnNormalizeCoords() override;
    void Delete() override;

    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    const std::shared_ptr<engine::Quad>& Cover() const { return mCover; }
    bool IsShown() const;
    double Progress() const { return mProgress; }

protected:
    LoadingScreenBase();
    // Adds the background and foreground below the cover.
    void AddContent(const std::shared_ptr<engine::DisplayObject>& object);
    virtual void OnShowStarting() {}
    virtual void OnProgress(double /*ratio*/) {}
    // Every show starts with no progress drawn.
    virtual void OnResetProgress() {}
    // Objects snapped after the container, in order.
    virtual void NormalizeContent() {}

    // Loads a class's own group once; later calls complete at once.
    static void LoadOwnGroup(std::shared_ptr<ResourceManager>& manager, bool& loaded, double scale, bool mipMaps,
        const std::string& group, const std::string& folder, const std::string& extraFile,
        std::function<void(double)> onProgress, std::function<void()> completion);

private:
    void AttachContainer();
    void FadeTo(double target, double time, bool showing);

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<engine::Quad> mCover;
    std::weak_ptr<engine::DisplayObjectContainer> mParent;
    std::function<void()> mOnShowed;
    std::function<void()> mOnHided;
    std::shared_ptr<engine::Tween> mFade;
    std::weak_ptr<engine::Clock> mFadeClock;
    double mProgress = 0;
};
