#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "IUIUpdater.h"

#include <functional>
#include <memory>

namespace engine {
class Clock;
class DisplayObjectContainer;
}
class LevelExitHandler;
class PageBackdrop;

// The level page. It shows the level's background and number until the level screen's
// components exist.
class GamePlay : public IUIUpdater, public IDeleteable {
public:
    GamePlay();

    static std::shared_ptr<LevelExitHandler> LevelExitHandlerInstance();

    void CallBackOnMenuEnter(std::function<void()> callback);
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer);
    void RemoveFromParent();
    void Delete() override;
    void OnResize();
    void OnNormalizeCoords() {}
    bool CanUseBackSystemButton() const;

    void UpdateLife() override {}
    void UpdateCash() override {}
    void UpdateCoins() override {}
    void UpdateButtons() override {}
    void UpdateInbox() override {}

    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mSprite; }
    // The page's own clock, hung on the gameplay clock.
    const std::shared_ptr<engine::Clock>& LevelFieldJuggler() const { return mLevelFieldJuggler; }

private:
    static std::shared_ptr<LevelExitHandler>& Handler();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<PageBackdrop> mBackdrop;
    std::shared_ptr<engine::Clock> mLevelFieldJuggler;
};
