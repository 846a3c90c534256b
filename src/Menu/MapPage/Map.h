#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Menu/MapPage/MapElements/AvatarsLayer.h"
#include "engine/geom/Rectangle.h"

#include <memory>
#include <vector>

namespace engine {
class DelayedCall;
class DisplayObject;
class DisplayObjectContainer;
class Image;
class Quad;
class Tween;
}
class AvatarFXController;
class Lockers;
class MapAnimationsSummerTheme;
class LevelThumbnail;
class MapLevelTrigger;
class MapLoader;
class MovingAvatar;
class MovingSprite;
class SimpleButton;

// The world map of the menu page: one world's fourteen tiles with the gates, pins, friends'
// piles, the walking avatar and the scenery in a scrolling and zooming layer.
class Map : public IDeleteable, public std::enable_shared_from_this<Map> {
public:
    static constexpr int TILES = 14;
    static constexpr double TILE_WIDTH = 512;
    static constexpr double TILE_HEIGHT = 256;
    static constexpr double ARRIVAL_PAUSE = 0.5;
    static constexpr double WALK_STEP = 1.0;

    // Made through Create: the loader's and the clocks' reports hold a weak handle.
    static std::shared_ptr<Map> Create(const std::shared_ptr<engine::DisplayObjectContainer>& loadingLayer);
    explicit Map(const std::shared_ptr<engine::DisplayObjectContainer>& loadingLayer);
    ~Map() override;

    void updateLevelTriggers();
    void updateLocationLockers();
    void updateAvatars();
    void updateLocation();
    void BackToStage();
    void OnResize();
    void OnNormalizeCoords() {}
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    void Delete() override;

    int current_world_index = 1;
    int resource_world_index = 1;

    const std::shared_ptr<MovingSprite>& Scrolling() const { return mMoving; }
    const std::vector<std::shared_ptr<MapLevelTrigger>>& Pins() const { return mPins; }
    // The level preview of the web map; none on mobile.
    const std::shared_ptr<LevelThumbnail>& Thumbnail() const { return mThumbnail; }
    const std::shared_ptr<Lockers>& Gates() const { return mLockers; }
    const std::shared_ptr<AvatarsLayer>& Friends() const { return mAvatars; }
    const std::shared_ptr<MovingAvatar>& Walker() const { return mMovingAvatar; }
    const std::shared_ptr<AvatarFXController>& Trail() const { return mTrail; }
    const std::shared_ptr<SimpleButton>& ZoomInButton() const { return mZoomIn; }
    const std::shared_ptr<SimpleButton>& ZoomOutButton() const { return mZoomOut; }
    const std::shared_ptr<MapLoader>& Loader() const { return mLoader; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Root() const { return mRoot; }
    bool ArrivalDone() const { return mArrivalDone; }
    bool Walking() const { return mWalking; }
    bool HasTiles() const { return !mTiles.empty(); }
    // Tiles drawn as a plain fill because their picture did not load.
    int FilledTiles() const;

    // The per-frame culling; public for the benchmark and tests.
    void Cull();
    void ShowPreview(MapLevelTrigger& pin);
    void OnPinTapped(int level);

private:
    void Construct(const std::shared_ptr<engine::DisplayObjectContainer>& loadingLayer);
    void OnLoadComplete();
    void MakeTiles();
    // A length of map space in screen pixels at the largest scale the map rests at.
    double TilePixels(double units) const;
    void FirstView();
    void ReadPositions();
    void Arrival();
    void QueueArrivalPopups();
    void WatchPopups();
    void WalkStep();
    void SendFirstTimeEvent(const char* record, const char* event, const std::string& st3);
    void OnZoom(bool zoomedIn);

    std::shared_ptr<engine::DisplayObjectContainer> mRoot;
    std::shared_ptr<MovingSprite> mMoving;
    std::shared_ptr<engine::DisplayObjectContainer> mFixed;
    std::shared_ptr<engine::DisplayObjectContainer> mTileHolder, mGatesLayer, mPinsLayer, mAvatarLayer, mWalkLayer;
    std::shared_ptr<SimpleButton> mZoomIn, mZoomOut;
    std::shared_ptr<MapLoader> mLoader;
    std::vector<std::shared_ptr<engine::DisplayObject>> mTiles;
    std::vector<engine::Rectangle> mTileRects;
    std::vector<std::shared_ptr<MapLevelTrigger>> mPins;
    std::shared_ptr<LevelThumbnail> mThumbnail;
    struct PinPosition {
        int level;
        double x, y;
    };
    std::vector<PinPosition> mPinPositions;
    std::vector<AvatarsLayer::Entry> mFriendPositions;
    std::shared_ptr<Lockers> mLockers;
    std::shared_ptr<AvatarsLayer> mAvatars;
    std::shared_ptr<MovingAvatar> mMovingAvatar;
    std::shared_ptr<AvatarFXController> mTrail;
    std::shared_ptr<MapAnimationsSummerTheme> mScenery;
    bool mArrivalDone = false;
    bool mWatching = false;
    bool mWalking = false;
    bool mDeleted = false;
    bool mTouchLocked = false;
    struct Chosen {
        bool levelTaken = false, friendBeaten = false, friendPassed = false, ratePrompt = false, likeButton = false,
             invite = false, sendLife = false, goldBonus = false;
    } mChosen;
    engine::Rectangle mScratch;
    std::uint64_t mFrameListener = 0;
    std::uint64_t mRequester = 0;
};
