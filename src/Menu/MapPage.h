#pragma once

#include <memory>

namespace engine {
class DisplayObjectContainer;
}
class ChristmasLocation;
class Map;
class UserInterface;

// The map page's content: the world map alone.
class MapPageContent {
public:
    explicit MapPageContent(const std::shared_ptr<engine::DisplayObjectContainer>& loadingLayer);
    const std::shared_ptr<Map>& MapInstance() const { return mMap; }
    void OnResize();
    void OnNormalizeCoords();
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    void Delete();
    std::shared_ptr<Map> mMap;
};

// The world map page: the map, the bonus location's holder, the map bar and the layer of
// the map's loading screen, bottom to top.
class MapPage {
public:
    MapPage();
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    bool Attached() const;
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    void LoadBonusLocation(bool instant = false);
    void OnResize();
    void OnNormalizeCoords();
    void Delete();

    std::shared_ptr<MapPageContent> mMapPageContent;
    std::shared_ptr<UserInterface> mMapUserInterface;
    const std::shared_ptr<MapPageContent>& MapPageContentInstance() const { return mMapPageContent; }
    const std::shared_ptr<UserInterface>& MapUserInterfaceInstance() const { return mMapUserInterface; }
    const std::shared_ptr<ChristmasLocation>& BonusLocation() const { return mBonus; }

private:
    std::shared_ptr<engine::DisplayObjectContainer> mContainer, mBonusHolder, mLoadingLayer;
    std::shared_ptr<ChristmasLocation> mBonus;
};
