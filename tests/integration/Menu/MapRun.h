#pragma once

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Menu/MainPage.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "levelplay/GameRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zestrel::test {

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
inline void ReturningPlayer(int open)
{
    const auto& model = GameDates::getInstance();
    if (!model->user) {
        model->user = std::make_shared<User>();
        model->user->user_id = "guest-1";
        model->user->life = GameDates::FULL_LIVES;
    }
    // No game server here: the record changes on the device only.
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

} // namespace zestrel::test
