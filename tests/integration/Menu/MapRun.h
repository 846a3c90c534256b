#pragma once

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"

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

} // namespace zestrel::test
