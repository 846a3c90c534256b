/*
 * Turns a praise level into a texture name and lists the same names for levels 1 to LEVELS.
 */
#pragma once

#include "Common/Resources/GamePlayResourceGetters/TextureCatalogue.h"

// The praise messages of big moves.
class GamePlayWellDoneMessages_ResourceGetters : public TextureCatalogue {
public:
    using TextureCatalogue::TextureCatalogue;

    static constexpr int LEVELS = 5;
    // Praise levels 1 to 5.
    std::shared_ptr<engine::Texture> GetWellDoneMessage_Texture(int n) const
    {
        // Level 3 gives "WellDoneMessageLevel3"; n is not checked here, so the caller keeps it in
        // range.
        return Get("WellDoneMessageLevel" + std::to_string(n));
    }
    std::vector<std::string> AllTextureNames() const override
    {
        std::vector<std::string> names;
        AddFrames(names, "WellDoneMessageLevel", 1, LEVELS);
        return names;
    }
};
