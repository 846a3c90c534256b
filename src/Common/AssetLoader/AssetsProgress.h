/*
 * Holds the byte totals that AssetsLoader::getProgress sums over several assets.
 */
#pragma once

struct AssetsProgress {
    double bytesTotal = 0;
    double bytesLoaded = 0;
};
