#pragma once

// The world map's loader of world pictures.
class MapLoader {
public:
    // True from the start of a world's picture load until its loading screen has hidden.
    static bool MapIsLoading() { return sMapIsLoading; }
    static void SetMapIsLoading(bool loading) { sMapIsLoading = loading; }

private:
    static bool sMapIsLoading;
};
