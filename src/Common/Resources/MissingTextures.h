#pragma once

#include <string>
#include <vector>

// The art's progress: every texture name that a texture catalogue of the level and menu
// pages can ask for and that no sheet of an asset tree holds. Needs a graphics context.
class MissingTextures {
public:
    MissingTextures() = delete;

    // Loads every group of the tree at a definition ("LD", "SD", "HD", "WEB" or
    // "WEB_RETINA"; the web definitions read the web catalogue and check the web HUD) and
    // returns the missing names in catalogue order, each once. Throws std::invalid_argument
    // for an unknown definition and std::runtime_error when the tree has no catalogue.
    static std::vector<std::string> List(const std::string& assetRoot, const std::string& definition);
    // Every name the catalogues can ask for at a definition, each once, with the wall pieces
    // of that many tracks of the shared animation.
    static std::vector<std::string> AllNames(const std::string& definition, int wallPiecesTracks = 0);
};
