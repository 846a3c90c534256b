#pragma once

#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/Menu.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"

#include <memory>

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

} // namespace zestrel::test
