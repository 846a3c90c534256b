#pragma once

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Menu/MainPage.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/MapPage/MapElements/Lockers.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/geom/Rectangle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zestrel::test {

// A screen the map is shown on: its variant and size in pixels, and its name.
struct MapScreen {
    const char* name;
    GameRun::Variant variant;
    int width;
    int height;
};

// The live world map, or null.
inline std::shared_ptr<Map> TheMap()
{
    const auto menu = ZestrelGame::MenuInstance();
    if (!menu || !menu->HasMapPage())
        return nullptr;
    return menu->GetMapPage()->mMapPageContent->MapInstance();
}

// The map is on show with its world, its arrival done and no fade running.
inline bool MapReady()
{
    const auto map = TheMap();
    const auto menu = ZestrelGame::MenuInstance();
    return map && map->HasTiles() && !MapLoader::MapIsLoading() && menu->GetMapPage()->Attached()
        && map->ArrivalDone() && !ZestrelGame::Instance()->Fade()->IsFading();
}

// A returning player whose open level is `open`, with three stars on every passed level.
// Without a signed-in game server, the record changes on the device only.
inline void ReturningPlayer(int open, bool keepServer = false)
{
    const auto& model = GameDates::getInstance();
    if (!model->user) {
        model->user = std::make_shared<User>();
        model->user->user_id = "guest-1";
        model->user->life = GameDates::FULL_LIVES;
    }
    if (!keepServer)
        model->server = nullptr;
    model->user->level = open - 1;
    std::vector<LevelConf> scores(static_cast<size_t>(open), LevelConf{1000, 3});
    scores.back() = LevelConf{};
    model->user->SetScores(std::move(scores));
    model->FirstTimeEnter = false;
    ZestrelGame::CommonParametersInstance()->UserEnteredAtLeastOnceInGamePlay(true);
    MenuParameters::guest_loaded = true;
}

// Into the map as a returning player whose open level is `open`: on mobile through the start
// page's play button, on the web straight away; the arrival's popups come and are closed.
inline ::testing::AssertionResult EnterTheMap(GameRun& run, GameRun::Variant variant, int open)
{
    if (variant == GameRun::Variant::Mobile) {
        if (!run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }))
            return ::testing::AssertionFailure() << "the start page never showed";
        ReturningPlayer(open);
        ZestrelGame::MenuInstance()->OnMainPagePlayTriggered();
    }
    if (!run.StepUntil(MapReady, 900))
        return ::testing::AssertionFailure() << "the map never got ready";
    if (variant == GameRun::Variant::Web)
        ReturningPlayer(open);
    // The arrival queues its popups after a pause: let them come, then close them.
    run.Step(60);
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    run.Step(40);
    return ::testing::AssertionSuccess();
}

// Into the mobile map as a returning player whose open level is `open`, signed in through the
// start page's connect button at the social network and the game server the game was
// started with; false and why when the sign-in or the map did not come.
inline ::testing::AssertionResult EnterTheMapSignedIn(GameRun& run, const std::string& userId, int open)
{
    if (!run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }))
        return ::testing::AssertionFailure() << "the start page never showed";
    ZestrelGame::MenuInstance()->OnMainPageConnectTriggered();
    const auto model = GameDates::getInstance();
    // The status popup comes once the login and the game server's load are done.
    const auto signedIn = [&] {
        return model->user && model->user->user_id == userId && model->server
            && ZestrelGame::PopupsManagerInstance()->IsPopupVisible(PopupId::FACEBOOK_STATUS_POPUP);
    };
    if (!run.StepUntil(signedIn, 1800))
        return ::testing::AssertionFailure() << "no sign-in as " << userId << " (signed in as "
                                             << (model->user ? model->user->user_id : std::string("nobody")) << ")";
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    run.Step(40);
    ReturningPlayer(open, true);
    ZestrelGame::MenuInstance()->OnMainPagePlayTriggered();
    if (!run.StepUntil(MapReady, 900))
        return ::testing::AssertionFailure() << "the map never got ready";
    run.Step(60);
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    run.Step(40);
    return ::testing::AssertionSuccess();
}

// The mixer of the map's active gate: the one touchable picture of the gates layer.
inline std::shared_ptr<engine::DisplayObject> ActiveGateMixer()
{
    const auto pets = std::static_pointer_cast<engine::DisplayObjectContainer>(TheMap()->Gates()->Container()->getChildAt(0));
    for (int i = 0; i < pets->numChildren(); ++i)
        if (pets->getChildAt(i)->touchable())
            return pets->getChildAt(i);
    return nullptr;
}

// A tap on the start page's Play as a returning player: the game loads him (a guest, from
// the game server the game was started with) and opens the map, not the first level.
inline void TapPlayAsReturningPlayer(GameRun& run, SyntheticTouches& touches)
{
    ZestrelGame::CommonParametersInstance()->UserEnteredAtLeastOnceInGamePlay(true);
    run.Step(30);
    const auto play = ZestrelGame::MenuInstance()->GetMainPage()->PlayButton();
    engine::Rectangle box;
    play->getBounds(play->stage(), box);
    touches.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A tap on the middle of a shown object, a frame between press and release.
inline void TapOn(GameRun& run, const std::shared_ptr<engine::DisplayObject>& target)
{
    engine::Rectangle box;
    target->getBounds(target->stage(), box);
    SyntheticTouches touches(run.App().touchProcessor());
    touches.press(box.x + box.width / 2, box.y + box.height / 2);
    run.Step();
    touches.release(box.x + box.width / 2, box.y + box.height / 2);
}

} // namespace zestrel::test
