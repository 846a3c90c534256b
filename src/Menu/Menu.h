#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "IUIUpdater.h"

#include <memory>

namespace engine {
class DisplayObjectContainer;
}
class MainPage;
class MapPage;

// The menu page: the mobile start page and the world map.
class Menu : public IUIUpdater, public IDeleteable {
public:
    Menu();

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer);
    void RemoveFromParent();
    void Delete() override;
    void OnResize();
    void OnNormalizeCoords() {}

    void UpdateLife() override {}
    void UpdateCash() override {}
    void UpdateCoins() override {}
    void UpdateButtons() override {}
    void UpdateInbox() override {}

    const std::shared_ptr<MainPage>& GetMainPage();
    const std::shared_ptr<MapPage>& GetMapPage();
    bool HasMapPage() const { return mMapPage != nullptr; }
    // The start page's play: the open level's enter popup, until the map's pins take over.
    void OpenLevelEnterPopup();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;

private:
    std::shared_ptr<MainPage> mMainPage;
    std::shared_ptr<MapPage> mMapPage;
};
