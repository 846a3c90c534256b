/*
 * Runs the level map page: its tiles, pins, gates, friends' avatars, scenery and level preview.
 * Create calls Construct, which stacks the layers and starts the loader. When the pictures are in,
 * OnLoadComplete lays the tiles and centres the view; once the loader is hidden, Arrival gathers
 * facts, picks the popups and locks touch for a short pause. QueueArrivalPopups then shows them,
 * and a frame listener waits for them to close before WalkStep moves the player's avatar level by
 * level. Callbacks hold weak handles to the map, and mDeleted stops those that come after Delete.
 */
#include "Menu/MapPage/Map.h"
#include "Model/GameDates.h"
#include "Model/RankManager.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/Constants/MenuPage.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/LevelsXMLResources.h"
#include "Common/Resources/MapImagesResources.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/UtilFunctions.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage/Animations/MapAnimationsSummerTheme.h"
#include "Menu/MapPage/LevelThumbnail/LevelThumbnail.h"
#include "Menu/MapPage/MapArrival.h"
#include "Menu/MapPage/MapElements/AvatarsGroup.h"
#include "Menu/MapPage/MapElements/Lockers.h"
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"
#include "Menu/MapPage/MapElements/MovingAvatar.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Menu/MapPlayerData.h"
#include "Menu/MenuPopups.h"
#include "Server/Cookies.h"
#include "Server/kontagent/SessionList.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "TouchableRequests.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/app/Application.h"
#include "engine/display/Stage.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"
#include "engine/bridge/PageBridge.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/timer/TimerScheduler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

namespace {
// A tile whose picture failed to load: the meadow's own green, so the map still reads.
constexpr std::uint32_t TILE_FILL = 0x6CC23A;

// Wall clock time, because the value is stored as a stamp and compared on a later visit.
double NowMs()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

int OpenLevel()
{
    return MapPlayerData::level() + 1;
}
} // namespace

std::shared_ptr<Map> Map::Create(const std::shared_ptr<engine::DisplayObjectContainer>& loadingLayer)
{
    // Done in two steps because weak_from_this gives an empty handle until make_shared has
    // returned, and Construct hands such handles to its callbacks.
    auto map = std::make_shared<Map>(loadingLayer);
    map->Construct(loadingLayer);
    return map;
}

Map::Map(const std::shared_ptr<engine::DisplayObjectContainer>& /*loadingLayer*/)
    : mRoot(std::make_shared<engine::DisplayObjectContainer>())
    , mMoving(std::make_shared<MovingSprite>())
    , mFixed(std::make_shared<engine::DisplayObjectContainer>())
    , mTileHolder(std::make_shared<engine::DisplayObjectContainer>())
    , mGatesLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mPinsLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mAvatarLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mWalkLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mRequester(TouchableRequests::NewRequesterId())
{
}

Map::~Map() = default;

void Map::Construct(const std::shared_ptr<engine::DisplayObjectContainer>& loadingLayer)
{
    // Integer division: the last value below LEVELS_ON_WORLD still gives world 1, and
    // LEVELS_ON_WORLD itself gives world 2. The floor of 1 guards against a negative level.
    current_world_index = std::max(1, MapPlayerData::level() / MenuConstants::LEVELS_ON_WORLD + 1);
    // The callbacks below are stored in objects the map owns; a strong handle there would form a
    // cycle and keep the map alive for good.
    std::weak_ptr<Map> self = weak_from_this();
    mMoving->callBackSetZoom([self](bool zoomedIn) {
        if (const auto map = self.lock())
            map->OnZoom(zoomedIn);
    });
    mRoot->addChild(mMoving);
    mRoot->addChild(mFixed);
    const auto resources = ZestrelGame::MenuResourcesInstance();
    // Without both pictures there are no zoom buttons, so later code has to test the pointers.
    if (resources && resources->GetMapZoomInUp() && resources->GetMapZoomOutUp()) {
        mZoomIn = SimpleButton::Create(resources->GetMapZoomInUp(), resources->GetMapZoomInHover(),
            resources->GetMapZoomInDown(), nullptr, nullptr, false);
        mZoomOut = SimpleButton::Create(resources->GetMapZoomOutUp(), resources->GetMapZoomOutHover(),
            resources->GetMapZoomOutDown(), nullptr, nullptr, false);
        for (const auto& button : {mZoomIn, mZoomOut}) {
            mFixed->addChild(button);
            button->setVisible(false);
        }
        mZoomIn->addEventListener(engine::Event::TRIGGERED, [self](engine::Event&) {
            if (const auto map = self.lock()) {
                // Both buttons go away when the zoom starts; OnZoom brings back the one that fits
                // the new state.
                map->mZoomIn->setVisible(false);
                map->mZoomOut->setVisible(false);
                map->mMoving->zoomIn();
            }
        });
        mZoomOut->addEventListener(engine::Event::TRIGGERED, [self](engine::Event&) {
            if (const auto map = self.lock()) {
                map->mZoomIn->setVisible(false);
                map->mZoomOut->setVisible(false);
                map->mMoving->zoomOut();
            }
        });
    }
    // Places the buttons. The loader does not exist yet, which OnResize allows for.
    OnResize();
    // Two indexes from here on: this one picks the pictures and position files, while
    // current_world_index is the base for level numbers. They part when the alternative map is
    // shown off mobile.
    resource_world_index = current_world_index;
    if (!ZestrelGame::IsMobile() && StartParams::ShowAlternativeMap())
        resource_world_index = 2;
    ReadPositions();
    // The order of adding is the order of drawing: gates, pins, avatars, the walking avatar, then
    // the scenery. The tiles are slipped in below them all later.
    mMoving->addChild(mGatesLayer);
    mMoving->addChild(mPinsLayer);
    mMoving->addChild(mAvatarLayer);
    mMoving->addChild(mWalkLayer);
    mMovingAvatar = MovingAvatar::Create();
    mTrail = std::make_shared<AvatarFXController>(mMovingAvatar);
    // Added before the avatar, so the trail is drawn behind it.
    mWalkLayer->addChild(mTrail);
    mWalkLayer->addChild(mMovingAvatar);
    mMovingAvatar->Hide();
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->add(mTrail);
    // The exact opposite of the test that set resource_world_index to 2, so the summer decoration
    // is not laid over the alternative map.
    if (!StartParams::ShowAlternativeMap() || ZestrelGame::IsMobile()) {
        mScenery = MapAnimationsSummerTheme::Create();
        mScenery->setTouchable(false);
        mMoving->addChild(mScenery);
        if (const auto clock = ZestrelGame::MenuJuggler())
            clock->add(mScenery);
    }
    // Stays null on mobile; each use of the preview tests for that.
    if (!ZestrelGame::IsMobile())
        mThumbnail = std::make_shared<LevelThumbnail>();
    mMoving->setVisible(false);
    mLoader = std::make_shared<MapLoader>();
    mLoader->SetParentSprite(loadingLayer);
    // Both callbacks are in place before loading starts, so a load that finishes at once would
    // still be reported.
    mLoader->OnComplete([self]() {
        if (const auto map = self.lock())
            map->OnLoadComplete();
    });
    mLoader->OnHided([self]() {
        if (const auto map = self.lock())
            map->Arrival();
    });
    // Given ahead of the load, so that the size is known when the tile pictures are asked for.
    if (const auto images = ZestrelGame::MapImagesResourcesInstance())
        images->SetLargestDrawnSize(TilePixels(TILE_WIDTH), TilePixels(TILE_HEIGHT));
    mLoader->loadMapBackground(resource_world_index, mMoving);
    // Pins, gates and avatars are set up without waiting for the tiles; OnLoadComplete makes the
    // pins and avatars anew.
    updateLevelTriggers();
    updateLocationLockers();
    updateAvatars();
}

void Map::ReadPositions()
{
    // Cleared first, so missing resources leave empty lists: updateLevelTriggers then makes no
    // pins and FirstView falls back to a fixed point.
    mPinPositions.clear();
    mFriendPositions.clear();
    const auto resources = ZestrelGame::MenuResourcesInstance();
    if (!resources)
        return;
    // An attribute that is absent reads as 0.
    if (const auto pins = resources->GetLevelPinsPositionsXML(resource_world_index))
        for (const auto& pin : pins->document_element().children("Pin"))
            mPinPositions.push_back(
                {pin.attribute("level").as_int(), pin.attribute("x").as_double(), pin.attribute("y").as_double()});
    if (const auto friends = resources->GetFriendsPositionsXML(resource_world_index))
        mFriendPositions = AvatarsLayer::ReadEntries(friends->document_element());
}

double Map::TilePixels(double units) const
{
    // At rest, and whatever a mouse does, the map is at most at its near scale; only a pinch
    // on a touch screen passes it, until the map springs back.
    const auto app = engine::Application::current();
    const double pixelsPerUnit = app && app->stage() ? app->stage()->contentScaleFactor() : 1.0;
    // Units times map scale times pixel density: 512 units at scale 1 and density 2 need 1024
    // pixels. Without a stage the density counts as 1.
    return units * mMoving->scale_state_down() * pixelsPerUnit;
}

void Map::OnLoadComplete()
{
    if (mDeleted)
        return;
    // The first completion builds the tiles; later ones swap textures in the tiles that are there.
    if (mTiles.empty()) {
        MakeTiles();
    } else {
        // A tile that began as a plain quad fails the cast and stays a quad, even if its texture
        // has come in since.
        for (int k = 0; k < TILES; ++k)
            if (const auto image = std::dynamic_pointer_cast<engine::Image>(mTiles[static_cast<size_t>(k)]))
                if (const auto texture = mLoader->GetTexture(k))
                    image->setTexture(texture);
    }
    // On the first load FirstView has already run inside MakeTiles, using the positions read in
    // Construct.
    ReadPositions();
    updateLevelTriggers();
    updateAvatars();
}

void Map::MakeTiles()
{
    // The tiles are the bottom layer of the map, so they are drawn without blending.
    mTileHolder->setBlendMode(engine::BlendMode::NONE);
    for (int k = 0; k < TILES; ++k) {
        // Two columns of seven, filled downwards: tile 9 goes to the right column, row 9 % 7 = 2.
        const float x = k < 7 ? 0.0f : static_cast<float>(TILE_WIDTH);
        const float y = static_cast<float>(TILE_HEIGHT * (k % 7));
        std::shared_ptr<engine::DisplayObject> tile;
        if (const auto texture = mLoader->GetTexture(k)) {
            auto image = engine::Image::create(texture);
            // The size is forced to the grid, so the texture's resolution does not affect the
            // layout.
            image->setWidth(static_cast<float>(TILE_WIDTH));
            image->setHeight(static_cast<float>(TILE_HEIGHT));
            tile = image;
        } else {
            tile = engine::Quad::create(static_cast<float>(TILE_WIDTH), static_cast<float>(TILE_HEIGHT), TILE_FILL);
        }
        tile->setX(x);
        tile->setY(y);
        tile->setTouchable(true);
        mTileHolder->addChild(tile);
        mTiles.push_back(tile);
        // Kept in step with mTiles, since Cull pairs the two lists by index.
        mTileRects.emplace_back(x, y, static_cast<float>(TILE_WIDTH), static_cast<float>(TILE_HEIGHT));
    }
    // Index 0 puts the tiles under the layers that Construct added.
    mMoving->addChildAt(mTileHolder, 0);
    mMoving->InitListeners();
    // Must come before FirstView, which reads the scale to work out the position.
    mMoving->InitScale();
    std::weak_ptr<Map> self = weak_from_this();
    // The handle is kept so that Delete can take the listener off. It culls on every frame and,
    // while mWatching is set, also checks whether the popups have closed.
    mFrameListener = mMoving->addEventListener(engine::Event::ENTER_FRAME, [self](engine::Event&) {
        if (const auto map = self.lock()) {
            map->Cull();
            if (map->mWatching)
                map->WatchPopups();
        }
    });
    FirstView();
}

int Map::FilledTiles() const
{
    // A tile that is no Image is one of the coloured quads standing in for a picture.
    return static_cast<int>(std::count_if(mTiles.begin(), mTiles.end(),
        [](const auto& tile) { return std::dynamic_pointer_cast<engine::Image>(tile) == nullptr; }));
}

void Map::FirstView()
{
    const int open = OpenLevel();
    double fx = 512, fy = 896;
    if (!mPinPositions.empty()) {
        // Picks the open level's pin by its place in the list, held within it. In world 1 with 40
        // pins, open level 12 gives index 11 and open level 41 gives index 39.
        const size_t index = std::min(mPinPositions.size(), static_cast<size_t>(std::max(1, open - (current_world_index - 1) * MenuConstants::LEVELS_ON_WORLD))) - 1;
        fx = mPinPositions[index].x;
        fy = mPinPositions[index].y;
    }
    const double s = mMoving->Scale();
    const double w = VisibleStage::Width(), h = VisibleStage::Height();
    // The pin goes to the middle of what the bar leaves free.
    const double top = mMoving->TopInset();
    // With w = 800, fx = 512 and s = 0.5, x comes to 400 - 256 = 144, which the first limit cuts
    // to 0 so that no gap opens at the left.
    double x = w / 2 - fx * s, y = top + (h - top) / 2 - fy * s;
    x = std::min(x, 0.0);
    // Keeps the right edge covered. As the later limit it wins when the map is narrower than the
    // view.
    x = std::max(x, w - MovingSprite::MAP_WIDTH * s);
    // With a bar at the top the map may rest at RestTop instead of at 0.
    y = std::min(y, top > 0 ? mMoving->RestTop() : 0.0);
    y = std::max(y, h - MovingSprite::MAP_HEIGHT * s);
    mMoving->SetPosition(x, y);
}

void Map::Cull()
{
    const double s = mMoving->Scale(), lx = mMoving->X(), ly = mMoving->Y();
    const double w = VisibleStage::Width(), h = VisibleStage::Height();
    // Takes a rectangle from map units to the stage and tests it for overlap. Touching an edge
    // does not count: x = 0, width 512, scale 0.5 and lx = -256 give right = 0, which is hidden.
    auto visible = [&](const engine::Rectangle& r) {
        const double left = r.x * s + lx, top = r.y * s + ly;
        const double right = left + r.width * s, bottom = top + r.height * s;
        return left < w && right > 0 && top < h && bottom > 0;
    };
    for (size_t k = 0; k < mTiles.size(); ++k)
        mTiles[k]->setVisible(visible(mTileRects[k]));
    // One scratch rectangle serves all pins and groups, so its content lasts only until the next
    // getRect.
    for (const auto& pin : mPins)
        pin->SetVisible(visible(pin->getRect(mScratch)));
    if (mAvatars)
        for (const auto& group : mAvatars->avatar_groups)
            if (group)
                group->SetVisible(visible(group->getRect(mScratch)));
}

void Map::updateLevelTriggers()
{
    // Pins are rebuilt from nothing, so every change of progress or unlocking goes through the
    // same rules below.
    for (const auto& pin : mPins)
        pin->Delete();
    mPins.clear();
    if (mPinPositions.empty())
        return;
    // Levels of locations that are not available yet get no pin, even if the file has a position
    // for them.
    const size_t count = std::min(mPinPositions.size(),
        static_cast<size_t>(std::max(0, MenuConstants::LEVELS_PER_LOCATION * MenuParameters::available_locations)));
    const int S = MapPlayerData::ScoresCount();
    std::weak_ptr<Map> self = weak_from_this();
    for (size_t i = 0; i < count; ++i) {
        const PinPosition& position = mPinPositions[i];
        // Positions are numbered within a world; this adds the levels of the worlds before it.
        const int L = (current_world_index - 1) * MenuConstants::LEVELS_ON_WORLD + position.level;
        int state = L < S ? MenuConstants::LEVEL_PASSED_STATE
                          : L == S ? MenuConstants::LEVEL_CURRENT_STATE : MenuConstants::LEVEL_CLOSED_STATE;
        // A locked location closes its levels whatever the score says.
        if (L > MenuConstants::LEVELS_PER_LOCATION * MapPlayerData::unlocked_locations())
            state = MenuConstants::LEVEL_CLOSED_STATE;
        // Levels the avatar has yet to walk to stay closed for now. With S = 8 and
        // last_opened_level = 7, pin 8 would be current but is shown closed until WalkStep reaches
        // it.
        if (MenuParameters::animate_user_progress && L > MenuParameters::last_opened_level)
            state = MenuConstants::LEVEL_CLOSED_STATE;
        const int stars = S >= L ? MapPlayerData::Earned(L) : 0;
        auto pin = std::make_shared<MapLevelTrigger>(mMoving);
        pin->CallbackOnPinTriggered([self](int level) {
            if (const auto map = self.lock())
                map->OnPinTapped(level);
        });
        pin->CallbackOnPinOver([self](MapLevelTrigger& over) {
            if (const auto map = self.lock())
                map->ShowPreview(over);
        });
        // Moving straight from pin to pin, the next pin's over may come before this one's out:
        // only the preview of this pin goes.
        pin->CallbackOnPinOut([self, L] {
            if (const auto map = self.lock(); map && map->mThumbnail && map->mThumbnail->ShownLevel() == L)
                map->mThumbnail->HideThumbnail();
        });
        pin->setState(state, L);
        if (state == MenuConstants::LEVEL_PASSED_STATE)
            pin->setStars(stars);
        pin->setPosition(position.x, position.y);
        pin->AddToParent(mPinsLayer);
        mPins.push_back(pin);
    }
}

void Map::updateLocationLockers()
{
    if (mLockers)
        mLockers->Delete();
    mLockers = std::make_shared<Lockers>();
    // Set before setPets, so the gates are prepared for the right world.
    mLockers->CurrentWorld = resource_world_index;
    mLockers->setPets();
    mGatesLayer->addChild(mLockers->Container());
}

void Map::updateAvatars()
{
    if (mAvatars)
        mAvatars->Delete();
    mAvatars = std::make_shared<AvatarsLayer>();
    mAvatars->AddToParent(mAvatarLayer);
    // Positions come from the resource world, level numbers from the player's world.
    mAvatars->init(mFriendPositions, current_world_index);
}

void Map::updateLocation()
{
    // Pin states depend on the unlocked locations, so pins are renewed along with the gates; the
    // avatars are left as they are.
    updateLevelTriggers();
    updateLocationLockers();
}

void Map::BackToStage()
{
    updateLevelTriggers();
    updateLocationLockers();
    updateAvatars();
    // Takes effect here only if no earlier call got through, for instance because another page was
    // current when the loader was hidden.
    Arrival();
    // The empty last argument marks this as entering the map, not clicking a level.
    SendFirstTimeEvent("usersMapEnteredObject", "MapEnter", "");
}

void Map::ShowPreview(MapLevelTrigger& pin)
{
    if (!mThumbnail)
        return;
    engine::Rectangle bounds;
    pin.getRect(bounds);
    // For a pin at (100, 200) sized 40 by 40 the preview stands at x = 120, y = 195, or hangs from
    // 245 if there is no room above.
    mThumbnail->ShowThumbnail(pin.level_number, pin.StarsCount(), bounds.x + bounds.width / 2, bounds.y - 5, mMoving,
        [](int level) {
            const auto resources = ZestrelGame::ResourcesInstance();
            const auto& levels = resources ? resources->LevelsXMLResourcesInstance() : nullptr;
            // Only levels whose file is on this host: the map may show pins beyond them.
            return levels && levels->HasLevel(level) ? levels->GetLevelXML(level) : pugi::xml_node();
        },
        bounds.y + bounds.height + 5);
}

void Map::OnPinTapped(int level)
{
    // The pointer rests on the pin while its popup covers the map: no out comes to hide it.
    if (mThumbnail)
        mThumbnail->HideThumbnail();
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // A level beyond the known number gets a notice, and no click is reported for it.
    if (parameters && level > parameters->NumberOfLevels()) {
        MenuPopups::Queue(PopupId::NO_CONNECTION_POPUP, {{"title", "No data for this level!"}, {"message", "level does not exist"}});
        return;
    }
    MenuPopups::Queue(PopupId::LEVEL_ENTER_POPUP, {{"level_number", level}});
    SendFirstTimeEvent("usersLevelClickedObject", "LevelClicked", std::to_string(level));
}

void Map::SendFirstTimeEvent(const char* record, const char* event, const std::string& st3)
{
    // The same name serves as record and key, with the user's id between them, so first times are
    // kept per event and user.
    const bool firstTime = SessionList::FirstTime(record, MapPlayerData::UserId(), record);
    const auto menuState = ZestrelGame::MenuParametersInstance();
    if (menuState) {
        if (st3.empty())
            menuState->MapEntered(true);
        else
            menuState->LevelClicked(true);
    }
    if (const auto analytics = ZestrelGame::KontagentInstance())
        analytics->customEvent(event, firstTime ? "FirstTime" : "Returning", "", st3, std::to_string(OpenLevel()), "");
}

void Map::Arrival()
{
    const auto menuState = ZestrelGame::MenuParametersInstance();
    // The flag is set only past this test, so a call that comes too early can be repeated. Once
    // through, the map does not arrive a second time.
    if (mDeleted || mArrivalDone || !mLoader || !mLoader->TexturesReady() || !menuState
        || menuState->CurrentMenuPage() != MenuPage::MAP)
        return;
    mArrivalDone = true;
    if (ZestrelGame* root = ZestrelGame::Instance()) {
        // Touch is held until QueueArrivalPopups or Delete gives it back under the same requester
        // id.
        root->SetGameTouchable(false, mRequester);
        mTouchLocked = true;
    }
    MapArrival::Facts facts;
    facts.mobile = ZestrelGame::IsMobile();
    const auto common = ZestrelGame::CommonParametersInstance();
    facts.userEnterFirstTime = common && common->UserEnterFirstTime();
    facts.enteredFromGamePlay = menuState->EnteredFromGamePlay();
    facts.openLevel = OpenLevel();
    // Handed over as a function, so that Decide can ask for it or leave it alone.
    facts.ratingAllowed = []() { return RankManager::getInstance()->checkRatingPropose(); };
    facts.likeStatus = MenuParameters::facebook_like_status;
    // Calling this has an effect: with cookies active the first call stores the proposal and
    // returns true, and later calls return false while that cookie lasts. Without cookies it is
    // true every time.
    facts.likeReady = []() {
        if (!Cookies::cookiesActive())
            return true;
        if (!Cookies::getCookie("facebook_like_proposal").empty())
            return false;
        Cookies::setCookie("facebook_like_proposal", "sent", 1440);
        return true;
    };
    facts.nowMs = NowMs();
    facts.cookiesActive = facts.mobile || Cookies::cookiesActive();
    if (facts.mobile) {
        const nlohmann::json stamp = DeviceData::getObject("inviteShownOn");
        // The type is checked first because get would throw on a value that is not a number.
        facts.hasInviteStamp = stamp.is_object() && stamp.contains("ts") && stamp["ts"].is_number();
        facts.inviteStampMs = facts.hasInviteStamp ? stamp["ts"].get<double>() : 0;
    } else if (facts.cookiesActive) {
        const std::string text = Cookies::getCookie("inviteShownOn");
        facts.hasInviteStamp = !text.empty();
        try {
            facts.inviteStampMs = facts.hasInviteStamp ? std::stod(text) : 0;
        } catch (const std::exception&) {
            // Text that stod cannot read, or a number out of its range, counts as no stamp.
            facts.hasInviteStamp = false;
        }
    }
    const auto& model = GameDates::getInstance();
    facts.inGameFriends = static_cast<int>(model->in_game_friends.size());
    facts.invitableFriends = static_cast<int>(model->not_in_game_friends.size());
    facts.isGuest = GameDates::IsGuest();
    facts.thanksOwed = !DeviceData::getObject("thankForRankingObjects").is_null();
    facts.levelTaken = menuState->ShowLevelTakenOnEnter();
    facts.friendBeaten = menuState->ShowFriendBeatenOnEnter();
    facts.friendPassed = menuState->ShowFriendPassedOnEnter();
    // Cleared once copied into the facts, so the same news is not announced on the next visit.
    menuState->ShowLevelTakenOnEnter(false);
    menuState->ShowFriendBeatenOnEnter(false);
    menuState->ShowFriendPassedOnEnter(false);
    const MapArrival::Choice choice = MapArrival::Decide(facts);
    if (MapArrival::AutoUnlockDue(MapPlayerData::unlocked_locations(), MenuParameters::available_locations,
            MapPlayerData::ScoresCount(), StartParams::LocationAutoUnlock()))
        MapPlayerData::unlockChapter("INAPP");
    // Stores the very time that Decide worked with, not a fresh reading.
    if (choice.stampInvite) {
        if (facts.mobile)
            DeviceData::setObject("inviteShownOn", {{"ts", facts.nowMs}});
        else
            Cookies::setCookie("inviteShownOn", std::to_string(static_cast<long long>(facts.nowMs)));
    }
    menuState->EnteredFromGamePlay(false);
    // Filled by position, so the order must follow the fields of the struct.
    mChosen = {choice.levelTaken, choice.friendBeaten, choice.friendPassed, choice.ratePrompt, choice.likeButton,
        choice.invite, choice.sendLife, choice.goldBonus};
    std::weak_ptr<Map> self = weak_from_this();
    auto queue = [self]() {
        if (const auto map = self.lock())
            map->QueueArrivalPopups();
    };
    // Without a clock the popups are queued at once, which also releases the touch lock.
    if (const auto clock = ZestrelGame::RootClock())
        clock->delayCall(queue, ARRIVAL_PAUSE);
    else
        queue();
}

void Map::QueueArrivalPopups()
{
    if (mDeleted)
        return;
    // Comes before the designer's early return, so touch is given back on that path too.
    if (mTouchLocked) {
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->SetGameTouchable(true, mRequester);
        mTouchLocked = false;
    }
    // A level handed over by the level designer is played alone: no arrival popups over it.
    if (ZestrelGame::IsLevelDesigner())
        return;
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto menuState = ZestrelGame::MenuParametersInstance();
    if (popups && menuState) {
        if (mChosen.levelTaken)
            popups->AddToQueue(PopupId::LEVEL_TAKEN_POPUP, 0, nullptr);
        if (mChosen.friendBeaten)
            popups->AddToQueue(MenuPopups::FRIEND_BEATEN_POPUP, 1, nullptr);
        if (mChosen.friendPassed)
            popups->AddToQueue(MenuPopups::FRIEND_PASSED_POPUP, 1, nullptr);
        if (mChosen.ratePrompt)
            popups->AddToQueue(MenuPopups::RANKING_POPUP, 2);
        if (mChosen.likeButton) {
            // The call goes out to the page's script, and a failure there must not hold up the
            // other popups. The proposal counts as shown either way.
            try {
                if (const auto bridge = engine::PageBridge::instance())
                    bridge->call("ZGame.utils.drawLikeBtn");
            } catch (const std::exception&) {
            }
            MenuParameters::facebook_like_proposal_was_shown = true;
        }
        if (mChosen.invite)
            popups->AddToQueue(PopupId::INVITE_POPUP, 0, {{"type", "request_invite"}});
        if (mChosen.sendLife)
            popups->AddToQueue(PopupId::INVITE_POPUP, 0, {{"type", "send_life"}});
        if (mChosen.goldBonus)
            popups->AddToQueue(PopupId::GOLD_BONUS_POPUP, 0,
                {{"message", UtilFunctions::GetTranslatedString("GoldBonusPopup/rankMessage",
                                 {std::to_string(MenuConstants::RANK_GOLD)})}});
        // Shown only after everything chosen has been queued.
        popups->ShowAllQueue();
    }
    // Set even without a popup manager, so that the walk still takes place.
    mWatching = true;
}

void Map::WatchPopups()
{
    if (MenuPopups::HavePopupsInProgress())
        return;
    // Cleared first, so that the frame listener starts the walk once and not again on the next
    // frame.
    mWatching = false;
    WalkStep();
}

void Map::WalkStep()
{
    if (mDeleted)
        return;
    const int open = OpenLevel();
    // Past the last available location there is no pin to walk to, so the walk ends here.
    if (open > MenuConstants::LEVELS_PER_LOCATION * MenuParameters::available_locations) {
        MenuParameters::animate_user_progress = false;
        if (mAvatars)
            mAvatars->updateGroup(open);
        mWalking = false;
        return;
    }
    const int base = (current_world_index - 1) * MenuConstants::LEVELS_ON_WORLD;
    // Finds where a level stands: its avatar group if there is one, else its pin. In world 1 level
    // 7 has index 6. A level of another world gives false, which ends the walk.
    auto anchor = [this, base](int level, engine::Point& out) {
        const int index = level - base - 1;
        if (mAvatars && index >= 0 && index < static_cast<int>(mAvatars->avatar_groups.size())
            && mAvatars->avatar_groups[static_cast<size_t>(index)]) {
            mAvatars->avatar_groups[static_cast<size_t>(index)]->getPoint(out);
            return true;
        }
        if (index >= 0 && index < static_cast<int>(mPinPositions.size())) {
            out.x = static_cast<float>(mPinPositions[static_cast<size_t>(index)].x);
            out.y = static_cast<float>(mPinPositions[static_cast<size_t>(index)].y);
            return true;
        }
        return false;
    };
    engine::Point from, to;
    // One step per call: with last_opened_level = 7 and open = 9 the avatar goes from 7 to 8, then
    // from 8 to 9, and then the test 9 < 9 fails.
    if (MenuParameters::animate_user_progress && MenuParameters::last_opened_level < open
        && anchor(MenuParameters::last_opened_level, from) && anchor(MenuParameters::last_opened_level + 1, to)) {
        mWalking = true;
        mMovingAvatar->setAvatar();
        mMovingAvatar->setX(from.x);
        mMovingAvatar->setY(from.y);
        mTrail->Start();
        const auto clock = ZestrelGame::MenuJuggler();
        std::weak_ptr<Map> self = weak_from_this();
        auto arrived = [self]() {
            const auto map = self.lock();
            // The map can be deleted while something still holds it, so a valid handle alone is
            // not enough.
            if (!map || map->mDeleted)
                return;
            ++MenuParameters::last_opened_level;
            const int base = (map->current_world_index - 1) * MenuConstants::LEVELS_ON_WORLD;
            // The counter has just gone up. In world 1, after reaching level 8, left is 6 (level
            // 7, now passed with its stars) and reached is 7 (level 8).
            const int left = MenuParameters::last_opened_level - 2 - base;
            const int reached = MenuParameters::last_opened_level - 1 - base;
            if (left >= 0 && left < static_cast<int>(map->mPins.size())) {
                map->mPins[static_cast<size_t>(left)]->updateState(MenuConstants::LEVEL_PASSED_STATE);
                map->mPins[static_cast<size_t>(left)]->setStars(MapPlayerData::Earned(MenuParameters::last_opened_level - 1));
            }
            // The level reached stays closed if its location is still locked.
            if (reached >= 0 && reached < static_cast<int>(map->mPins.size()))
                map->mPins[static_cast<size_t>(reached)]->updateState(
                    MenuParameters::last_opened_level > MenuConstants::LEVELS_PER_LOCATION * MapPlayerData::unlocked_locations()
                        ? MenuConstants::LEVEL_CLOSED_STATE
                        : MenuConstants::LEVEL_CURRENT_STATE);
            // Calls back for the next step. With a clock this happens once per finished tween;
            // without one, the steps run nested within a single call.
            map->WalkStep();
        };
        if (clock) {
            auto tween = clock->tween(mMovingAvatar, WALK_STEP, engine::Transitions::EASE_IN_OUT);
            tween->moveTo(to.x, to.y);
            tween->setOnComplete(arrived);
        } else {
            mMovingAvatar->setX(to.x);
            mMovingAvatar->setY(to.y);
            arrived();
        }
        return;
    }
    // Reached when the walk is over or there was none. With the flag off, updateLevelTriggers
    // stops holding levels closed for the walk.
    MenuParameters::animate_user_progress = false;
    mMovingAvatar->Hide();
    mTrail->Stop();
    mWalking = false;
    // Groups are addressed by their place within the world, so the levels of earlier worlds are
    // taken off.
    if (mAvatars)
        mAvatars->updateGroup(open - base);
}

void Map::OnZoom(bool zoomedIn)
{
    // One button shows at a time: the one that leads to the other zoom state.
    if (mZoomIn)
        mZoomIn->setVisible(!zoomedIn);
    if (mZoomOut)
        mZoomOut->setVisible(zoomedIn);
}

void Map::OnResize()
{
    if (mLoader)
        mLoader->OnResize();
    for (const auto& button : {mZoomIn, mZoomOut})
        if (button) {
            // Both buttons share the lower right corner, which works because they are not shown
            // together. A button 50 wide in a view of 800 stands at x = 750.
            button->setX(static_cast<float>(VisibleStage::Width()) - button->width());
            button->setY(static_cast<float>(VisibleStage::Height()) - button->height());
        }
}

void Map::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mRoot);
}

void Map::RemoveFromParent()
{
    mRoot->removeFromParent();
}

void Map::Delete()
{
    if (mDeleted)
        return;
    // Set ahead of the teardown, so a callback arriving in the middle of it turns back.
    mDeleted = true;
    // Needed here because the delayed QueueArrivalPopups returns early on a deleted map and would
    // leave the game locked.
    if (mTouchLocked)
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->SetGameTouchable(true, mRequester);
    mTouchLocked = false;
    for (const auto& pin : mPins)
        pin->Delete();
    mPins.clear();
    if (mLoader)
        mLoader->Delete();
    // Taken off before mMoving is deleted, so that no frame runs Cull on a map half torn down.
    if (mFrameListener)
        mMoving->removeEventListener(engine::Event::ENTER_FRAME, mFrameListener);
    mMoving->Delete();
    mTileHolder->removeChildren();
    mTiles.clear();
    if (mAvatars)
        mAvatars->Delete();
    if (mLockers)
        mLockers->Delete();
    // Stops a walk in progress before its avatar is deleted.
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->removeTweens(mMovingAvatar);
    mMovingAvatar->Delete();
    mTrail->Delete();
    // Null on the alternative map, as the preview is on mobile.
    if (mScenery)
        mScenery->Delete();
    if (mThumbnail)
        mThumbnail->Delete();
    mRoot->removeChildren();
    mRoot->removeFromParent();
}
