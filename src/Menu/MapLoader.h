#pragma once

#include "Common/Interfaces/IDeleteable.h"

#include <functional>
#include <memory>

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
class Texture;
}
class ILoadingScreen;

// Brings one world's fourteen background pictures into memory behind a loading screen and
// reports twice: when the textures are ready and when the screen has gone.
class MapLoader : public IDeleteable, public std::enable_shared_from_this<MapLoader> {
public:
    // True from the start of a world's picture load until its loading screen has hidden.
    static bool MapIsLoading() { return sMapIsLoading; }
    static void SetMapIsLoading(bool loading) { sMapIsLoading = loading; }

    MapLoader();
    ~MapLoader() override;

    void SetParentSprite(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void OnComplete(std::function<void()> hook) { mOnComplete = std::move(hook); }
    void OnHided(std::function<void()> hook) { mOnHided = std::move(hook); }
    void loadMapBackground(int world, const std::shared_ptr<engine::DisplayObject>& partToHide);
    // Part k + 1 (k from 0); none when it failed to load.
    std::shared_ptr<engine::Texture> GetTexture(int k) const;
    bool TexturesReady() const { return mTexturesReady; }
    // Parts that failed to load in the last load.
    int MissingParts() const { return mMissingParts; }
    void OnResize();
    void Delete() override;
    const std::shared_ptr<ILoadingScreen>& LoadingScreen() const { return mLoadingScreen; }

private:
    void OnLoaded();
    void ShowPart();

    static bool sMapIsLoading;
    std::shared_ptr<ILoadingScreen> mLoadingScreen;
    std::weak_ptr<engine::DisplayObject> mPart;
    int mWorld = 0;
    bool mTexturesReady = false;
    bool mDeleted = false;
    bool mLoading = false;
    int mMissingParts = 0;
    std::function<void()> mOnComplete;
    std::function<void()> mOnHided;
};
