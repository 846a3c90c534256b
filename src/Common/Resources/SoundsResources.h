/*
 * Keeps the sounds in a map keyed by bare file name and offers a getter for most of them. The
 * macro lists say which files are loaded, while the getters repeat the keys as literals, so
 * renaming a file means changing both places. A getter returns null while its file is still
 * queued, and also when that file could not be loaded, so callers must expect null at any time. An
 * instance must be owned by a shared_ptr before StartLoad, because the timer callback reaches it
 * through weak_from_this.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
// Forward declarations are enough here, since a shared_ptr can be declared, copied and destroyed
// with an incomplete type.
class Sound;
class Timer;
}

// Each entry pairs a getter name with a path. An entry with an empty first argument is loaded like
// the others but has no getter, so it is reached through GetMP3Sound, for example with
// "water_splash". SoundPaths uses just the path; the getter name does not generate the method.
// File names must be unique across all folders, because the folder is not part of the key and a
// second file of the same name would replace the first.
#define SOUND_FILES(X) \
    X(GetMenuBackGroundSound, "Sounds/map_theme_first_loop.mp3") \
    X(GetButtonClickSound, "Sounds/button_click.mp3") \
    X(GetDialogOpenSound, "Sounds/dialog_open.mp3") \
    X(GetGamePlayBackGroundSound, "Sounds/gameplay_background_music.mp3") \
    X(GetDoubleZestrelModeBackGroundSound, "Sounds/doubleZestrelModeTheme.mp3") \
    X(GetBerrySwapSuccessedSound, "Sounds/berry_swap_successed.mp3") \
    X(GetBerrySwapFailedSound, "Sounds/berry_swap_failed.mp3") \
    X(GetEnterToDoubleZestrelModeSound, "Sounds/enterToDoubleZestrel.mp3") \
    X(GetIceDestroySound, "Sounds/Destroying/weedsDestroy.mp3") \
    X(GetWallDestroySound, "Sounds/Destroying/wallDestroy.mp3") \
    X(GetThornDestroySound, "Sounds/Destroying/thornDestroy.mp3") \
    X(GetButterflyNetBoosterSound, "Sounds/Boosters/butterflyNetBooster.mp3") \
    X(GetRakeBoosterSound, "Sounds/Boosters/rakeBooster.mp3") \
    X(GetAnimalSpraySound, "Sounds/Boosters/animalSprayBooster.mp3") \
    X(GetAllLevelMultipliersIncrementSound, "Sounds/allLevelMultipliersIncrement.mp3") \
    X(GetLoseJingleSound, "Sounds/LoseJingle.mp3") \
    X(GetWinJingleSound, "Sounds/WinJingle.mp3") \
    X(GetGoalReachedSound, "Sounds/goalReachedFX.mp3") \
    X(, "Sounds/onLevelSuccess_mixer_done.mp3") \
    X(GetStarReachedSound, "Sounds/starReached.mp3") \
    X(, "Sounds/Water_Impact.mp3") \
    X(, "Sounds/water_splash.mp3") \
    X(GetWaterDropMarkingSound, "Sounds/Dirt_Sand.mp3") \
    X(, "Sounds/sweep_organic_watery_fast.mp3") \
    X(GetCameraSnapshotSound, "Sounds/Camera_Snapshot.mp3")

// Numbered families: getter, path before the number, count property of SoundsCountConstants.
#define SOUND_FAMILIES(X) \
    X(GetElementFallSound, "Sounds/ItemFall/ElementFall_", ElementFallSoundsCount) \
    X(GetItemStartFlySound, "Sounds/ItemStartFly/itemStartFly_", ItemStartFlySoundsCount) \
    X(GetMixerReachedSound, "Sounds/MixerReached/mixerReached_", MixerReachedSoundsCount) \
    X(GetItemVanishSound, "Sounds/ItemVanish/itemVanish_", ItemVanishSoundsCount) \
    X(GetBonusMovesLeftItemAppear, "Sounds/BonusMovesLeftItemAppear/BonusMovesLeftItemAppear_", \
        BonusMovesLeftItemAppearSoundsCount) \
    X(GetBonusMovesLeftSparkleStart, "Sounds/BonusMovesLeftSparkleStart/BonusMovesLeftSparkleStart_", \
        BonusMovesLeftSparkleStartSoundsCount) \
    X(GetMatchChainSound, "Sounds/MatchChain/Match_Chain_", MatchChainSoundsCount) \
    X(GetWellDoneAppearMessageSound, "Sounds/WellDoneMessages/wellDoneAppear_", WellDoneMessagesAppearSoundsCount) \
    X(, "Sounds/WellDoneMessages/wellDoneDissapear_", WellDoneMessagesDisappearSoundsCount) \
    X(GeReshuffleSound, "Sounds/Reshuffle/Reshuffle_", ReshuffleSoundsCount)

// The sound catalogue: every sound file is read once per run, one at a time in the
// background, and served by its file name without folder and extension.
class SoundsResources : public std::enable_shared_from_this<SoundsResources> {
public:
    // Stops a delay that is still pending, so that no timer is left running for a dead catalogue.
    ~SoundsResources();

    // Starts the background loading, once.
    void StartLoad();
    // Stays true once loading has begun, also after it has finished; together with a queue length
    // of 0 it tells "done" from "not started".
    bool LoadStarted() const { return mStarted; }
    // Counts the files not yet taken up. The file being read has already left the queue, so the
    // value can be 0 while the last sound is still being stored.
    std::size_t QueueLength() const { return mQueue.size(); }

    // Stores the sound under its bare file name, replacing an earlier one of that name, and then
    // notifies the sounds manager if there is one. Holders of the replaced sound keep it alive
    // through their own shared_ptr.
    void AddMp3Sound(const std::string& name, std::shared_ptr<engine::Sound> sound);
    // By name, without a copy of it: the getters run in mid-level frames.
    std::shared_ptr<engine::Sound> GetMP3Sound(std::string_view name) const;

    // The literals below must equal the file names in SOUND_FILES, letter case included; a
    // mismatch compiles and simply yields null.
    std::shared_ptr<engine::Sound> GetMenuBackGroundSound() const { return GetMP3Sound("map_theme_first_loop"); }
    std::shared_ptr<engine::Sound> GetButtonClickSound() const { return GetMP3Sound("button_click"); }
    std::shared_ptr<engine::Sound> GetDialogOpenSound() const { return GetMP3Sound("dialog_open"); }
    std::shared_ptr<engine::Sound> GetGamePlayBackGroundSound() const { return GetMP3Sound("gameplay_background_music"); }
    std::shared_ptr<engine::Sound> GetDoubleZestrelModeBackGroundSound() const { return GetMP3Sound("doubleZestrelModeTheme"); }
    std::shared_ptr<engine::Sound> GetBerrySwapSuccessedSound() const { return GetMP3Sound("berry_swap_successed"); }
    std::shared_ptr<engine::Sound> GetBerrySwapFailedSound() const { return GetMP3Sound("berry_swap_failed"); }
    std::shared_ptr<engine::Sound> GetEnterToDoubleZestrelModeSound() const { return GetMP3Sound("enterToDoubleZestrel"); }
    // The key follows the file, weedsDestroy.mp3, not the getter's name.
    std::shared_ptr<engine::Sound> GetIceDestroySound() const { return GetMP3Sound("weedsDestroy"); }
    std::shared_ptr<engine::Sound> GetWallDestroySound() const { return GetMP3Sound("wallDestroy"); }
    std::shared_ptr<engine::Sound> GetThornDestroySound() const { return GetMP3Sound("thornDestroy"); }
    std::shared_ptr<engine::Sound> GetButterflyNetBoosterSound() const { return GetMP3Sound("butterflyNetBooster"); }
    std::shared_ptr<engine::Sound> GetRakeBoosterSound() const { return GetMP3Sound("rakeBooster"); }
    std::shared_ptr<engine::Sound> GetAnimalSpraySound() const { return GetMP3Sound("animalSprayBooster"); }
    std::shared_ptr<engine::Sound> GetAllLevelMultipliersIncrementSound() const { return GetMP3Sound("allLevelMultipliersIncrement"); }
    std::shared_ptr<engine::Sound> GetLoseJingleSound() const { return GetMP3Sound("LoseJingle"); }
    std::shared_ptr<engine::Sound> GetWinJingleSound() const { return GetMP3Sound("WinJingle"); }
    std::shared_ptr<engine::Sound> GetGoalReachedSound() const { return GetMP3Sound("goalReachedFX"); }
    std::shared_ptr<engine::Sound> GetStarReachedSound() const { return GetMP3Sound("starReached"); }
    // Here too the key comes from the file, Dirt_Sand.mp3, and not from the getter.
    std::shared_ptr<engine::Sound> GetWaterDropMarkingSound() const { return GetMP3Sound("Dirt_Sand"); }
    std::shared_ptr<engine::Sound> GetCameraSnapshotSound() const { return GetMP3Sound("Camera_Snapshot"); }

    // The numbered getters pass the last part of the family's path as prefix:
    // "Sounds/ItemFall/ElementFall_" becomes "ElementFall_", so n = 3 looks up "ElementFall_3".
    // Valid numbers run from 1 to the family's count; 0 or a number past the count finds nothing
    // and gives null.
    std::shared_ptr<engine::Sound> GetElementFallSound(int n) const { return Variant("ElementFall_", n); }
    std::shared_ptr<engine::Sound> GetItemStartFlySound(int n) const { return Variant("itemStartFly_", n); }
    std::shared_ptr<engine::Sound> GetMixerReachedSound(int n) const { return Variant("mixerReached_", n); }
    std::shared_ptr<engine::Sound> GetItemVanishSound(int n) const { return Variant("itemVanish_", n); }
    std::shared_ptr<engine::Sound> GetBonusMovesLeftItemAppear(int n) const { return Variant("BonusMovesLeftItemAppear_", n); }
    std::shared_ptr<engine::Sound> GetBonusMovesLeftSparkleStart(int n) const { return Variant("BonusMovesLeftSparkleStart_", n); }
    std::shared_ptr<engine::Sound> GetMatchChainSound(int n) const { return Variant("Match_Chain_", n); }
    std::shared_ptr<engine::Sound> GetWellDoneAppearMessageSound(int n) const { return Variant("wellDoneAppear_", n); }
    std::shared_ptr<engine::Sound> GeReshuffleSound(int n) const { return Variant("Reshuffle_", n); }

    // Every packaged sound path in list order: the single files, then each family from
    // variant 1 to the count the game constants give.
    static std::vector<std::string> SoundPaths();

private:
    // Joins prefix and number in a stack buffer, so that a lookup of usual length allocates no
    // memory.
    std::shared_ptr<engine::Sound> Variant(std::string_view prefix, int n) const;
    // Arms the timer for the next file, or drops the timer when the queue is empty.
    void ScheduleNext();
    // Handles exactly one file and then calls ScheduleNext, which gives control back to the timer
    // between files.
    void LoadNext();

    // Set by StartLoad and not cleared again; it makes a second start a fatal error.
    bool mStarted = false;
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string key.
    std::map<std::string, std::shared_ptr<engine::Sound>, std::less<>> mSounds;
    // Asset locations still to be read, taken from the back, where removal is cheap.
    std::vector<std::string> mQueue;
    // The one pending delay, replaced for each file.
    std::shared_ptr<engine::Timer> mTimer;
};
