#include "Menu/MapLoader.h"

bool MapLoader::sMapIsLoading = false;
