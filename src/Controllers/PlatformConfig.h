/*
 * Plain settings with a getter and a setter under the same name, told apart by their argument.
 * PlatformConfigController hands the object out through a shared pointer, so a setter changes it
 * for every holder.
 */
#pragma once

// The memory policy of a platform: what a page switch frees and whether textures get
// mip-maps.
class PlatformConfig {
public:
    // Three separate choices, not flags to combine: 1 | 2 would give 3, which means the opposite
    // of disposing.
    static constexpr int DISPOSE_ALL_GAMEPLAY_BACKGROUNDS = 1;
    static constexpr int DISPOSE_ONLY_OLD_GAMEPLAY_BACKGROUNDS = 2;
    static constexpr int DONT_DISPOSE_GAMEPLAY_BACKGROUNDS = 3;

    PlatformConfig() = default;
    PlatformConfig(bool disposeSpriteSheets, int disposeBackground, bool disposeMap, bool mipMaps)
        : mDisposeSpriteSheetsOnTransition(disposeSpriteSheets)
        , mDisposeGameplayBackground(disposeBackground)
        , mDisposeCurrentMapOnTransition(disposeMap)
        , mUseMipMaps(mipMaps)
    {
    }

    bool DisposeSpriteSheetsOnTransition() const { return mDisposeSpriteSheetsOnTransition; }
    void DisposeSpriteSheetsOnTransition(bool value) { mDisposeSpriteSheetsOnTransition = value; }
    int DisposeGameplayBackground() const { return mDisposeGameplayBackground; }
    void DisposeGameplayBackground(int value) { mDisposeGameplayBackground = value; }
    bool DisposeCurrentMapOnTransition() const { return mDisposeCurrentMapOnTransition; }
    void DisposeCurrentMapOnTransition(bool value) { mDisposeCurrentMapOnTransition = value; }
    bool UseMipMaps() const { return mUseMipMaps; }
    void UseMipMaps(bool value) { mUseMipMaps = value; }

private:
    // The defaults free the most memory and equal the values PlatformConfigController gives to iOS
    // and to an unrecognised platform.
    bool mDisposeSpriteSheetsOnTransition = true;
    int mDisposeGameplayBackground = DISPOSE_ALL_GAMEPLAY_BACKGROUNDS;
    bool mDisposeCurrentMapOnTransition = true;
    bool mUseMipMaps = false;
};
