/*
 * Checks how sounds get from the asset tree into SoundsResources and from there into the music
 * tracks and effects of SoundsManager. The fixture fills the root's slots with real objects and
 * puts the timer scheduler on a time moved by hand, so background loading advances one file per
 * Step. Music is requested through a getter, so a track can be asked for before its sound is
 * loaded. Fades move in advanceTime, called directly or by a stepped clock, while effects end by
 * themselves or through a stop.
 */
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/SoundsCountConstants.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundRoutines.h"
#include "Common/Resources/SoundStruct.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "engine/anim/Clock.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/timer/TimerScheduler.h"
#include "support/PollUntil.h"
#include "support/SteppedClock.h"
#include "support/TestSounds.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"
#include "unit/Common/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>

using namespace resourcestest;

namespace {

// Makes a short sound in memory, so playback tests need no asset files. When no MP3 bytes could be
// made the result is null, and the empty string is not passed on to the decoder.
std::shared_ptr<engine::Sound> Tone(double seconds)
{
    testsupport::useDummyAudio();
    const std::string bytes = testsupport::makeMp3Tone(seconds);
    return bytes.empty() ? nullptr : engine::Sound::decode(bytes);
}

// The member state is declared first and so destroyed last: the fixture's own pointers go before
// it, then its destructor puts the old slots back and lets go of the objects still held there.
// RootState does not cover the asset root, which is why savedRoot exists.
class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::useDummyAudio();
        ZestrelGame::SetIsMobile(false); // no downloaded overrides
        savedRoot = ResourceManager::AssetRoot();
        auto parameters = std::make_shared<CommonParameters>();
        pugi::xml_document constants;
        constants.load_file((std::filesystem::path(ZESTREL_ASSET_DIR) / "Shared/Audiences/Production/GameConstants.xml").c_str());
        parameters->InitFromXML(constants.document_element());
        ZestrelGame::Slots().commonParameters = parameters;
        resources = std::make_shared<Resources>(0, 1, false);
        ZestrelGame::Slots().resources = resources;
        sounds = resources->SoundsResourcesInstance();
        manager = std::make_shared<SoundsManager>(true, true);
        ZestrelGame::Slots().soundsManager = manager;
        // Timers left over from earlier tests in this process must not fire during this one.
        engine::TimerScheduler::instance()->stopAll();
        // The lambda holds a raw this, so TearDown has to remove it before the fixture is
        // destroyed. Time stands still for the scheduler until Step changes now.
        engine::TimerScheduler::instance()->setTimeSource([this] { return now; });
    }
    void TearDown() override
    {
        // Effects are stopped while the manager and its timers still exist. The timers go before
        // the time source is reset, so none of them sees the jump from the fixture's time to the
        // scheduler's own.
        manager->StopAllSFXs();
        engine::TimerScheduler::instance()->stopAll();
        engine::TimerScheduler::instance()->setTimeSource(nullptr);
        ResourceManager::SetAssetRoot(savedRoot);
    }
    // One background load step: the 1 ms wait, then one file.
    void Step()
    {
        // Two milliseconds clear the 1 ms wait with a margin for rounding, for example 10 to
        // 10.002, so the next poll finds the load timer due.
        now += 0.002;
        engine::MainThreadPoll::pollAll();
    }

    RootState state;
    std::string savedRoot;
    std::shared_ptr<Resources> resources;
    std::shared_ptr<SoundsResources> sounds;
    std::shared_ptr<SoundsManager> manager;
    // In seconds. Differences matter here, not the starting value.
    double now = 10;
};

// Walks the whole path list through the loader and then asks for the sounds through the getters.
// The numbers add up: 25 single sounds plus 41 numbered variants make the 66 paths.
TEST_F(SoundsTest, EverySoundOfThePackagedTreeLoadsLastFirstAndIsFoundByName)
{
    const auto paths = SoundsResources::SoundPaths();
    ASSERT_EQ(paths.size(), 66u);
    std::set<std::string> names;
    for (const std::string& path : paths) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZESTREL_ASSET_DIR) / path)) << path;
        names.insert(UtilFunctions::GetURLFileName(path));
    }
    // Sounds are looked up by bare file name, without the folder. Two paths ending in the same
    // name would make the set smaller than the list and fail here.
    EXPECT_EQ(names.size(), paths.size());
    EXPECT_EQ(paths.front(), "Sounds/map_theme_first_loop.mp3");
    EXPECT_EQ(paths.back(), "Sounds/Reshuffle/Reshuffle_2.mp3");

    // The menu opens before its theme is there: it waits, once, however often it is asked.
    manager->AddBackGroundMusic(&SoundsResources::GetMenuBackGroundSound);
    manager->AddBackGroundMusic(&SoundsResources::GetMenuBackGroundSound);
    EXPECT_EQ(manager->WaitingMusicCount(), 1u);
    sounds->StartLoad();
    EXPECT_EQ(FatalText([&] { sounds->StartLoad(); }), Fatal("SoundsResources::StartLoad - sounds loader are already started"));
    Step();
    // Loading starts at the end of the list, whose last entry is Reshuffle_2. After one step that
    // variant is there and Reshuffle_1 is not.
    EXPECT_NE(sounds->GeReshuffleSound(2), nullptr);
    EXPECT_EQ(sounds->GeReshuffleSound(1), nullptr);
    // The bound keeps a stalled load from looping forever: 65 files are left after the first step
    // and at most 66 more steps are taken. The queue length check below then reports the stall.
    for (std::size_t i = 0; i < paths.size() && sounds->QueueLength() > 0; ++i)
        Step();
    EXPECT_EQ(sounds->QueueLength(), 0u);
    // Non-null means the sound object is registered under its name. Its decoding may still be
    // running, which is why the theme is polled for ready() further down.
    for (const auto& sound : {sounds->GetMenuBackGroundSound(), sounds->GetButtonClickSound(), sounds->GetDialogOpenSound(),
             sounds->GetGamePlayBackGroundSound(), sounds->GetDoubleZestrelModeBackGroundSound(), sounds->GetBerrySwapSuccessedSound(),
             sounds->GetBerrySwapFailedSound(), sounds->GetEnterToDoubleZestrelModeSound(), sounds->GetIceDestroySound(),
             sounds->GetWallDestroySound(), sounds->GetThornDestroySound(), sounds->GetButterflyNetBoosterSound(),
             sounds->GetRakeBoosterSound(), sounds->GetAnimalSpraySound(), sounds->GetAllLevelMultipliersIncrementSound(),
             sounds->GetLoseJingleSound(), sounds->GetWinJingleSound(), sounds->GetGoalReachedSound(), sounds->GetStarReachedSound(),
             sounds->GetWaterDropMarkingSound(), sounds->GetCameraSnapshotSound(), sounds->GetMP3Sound("onLevelSuccess_mixer_done"),
             sounds->GetMP3Sound("Water_Impact"), sounds->GetMP3Sound("water_splash"), sounds->GetMP3Sound("sweep_organic_watery_fast")})
        EXPECT_NE(sound, nullptr);
    // These counts come from the GameConstants.xml that SetUp loaded, not from the files on disk.
    // The loop below compares the two.
    const auto& counts = *ZestrelGame::CommonParametersInstance()->SoundsCountConstantsInstance();
    // The name in a row is used in failure messages, while the getter does the lookup. The
    // wellDoneDissapear_ row builds the file name itself, so its spelling must match the files.
    const std::vector<std::tuple<std::string, int, std::function<std::shared_ptr<engine::Sound>(int)>>> families = {
        {"ElementFall_", counts.ElementFallSoundsCount(), [&](int n) { return sounds->GetElementFallSound(n); }},
        {"itemStartFly_", counts.ItemStartFlySoundsCount(), [&](int n) { return sounds->GetItemStartFlySound(n); }},
        {"mixerReached_", counts.MixerReachedSoundsCount(), [&](int n) { return sounds->GetMixerReachedSound(n); }},
        {"itemVanish_", counts.ItemVanishSoundsCount(), [&](int n) { return sounds->GetItemVanishSound(n); }},
        {"BonusMovesLeftItemAppear_", counts.BonusMovesLeftItemAppearSoundsCount(), [&](int n) { return sounds->GetBonusMovesLeftItemAppear(n); }},
        {"BonusMovesLeftSparkleStart_", counts.BonusMovesLeftSparkleStartSoundsCount(),
            [&](int n) { return sounds->GetBonusMovesLeftSparkleStart(n); }},
        {"Match_Chain_", counts.MatchChainSoundsCount(), [&](int n) { return sounds->GetMatchChainSound(n); }},
        {"wellDoneAppear_", counts.WellDoneMessagesAppearSoundsCount(), [&](int n) { return sounds->GetWellDoneAppearMessageSound(n); }},
        {"wellDoneDissapear_", counts.WellDoneMessagesDisappearSoundsCount(),
            [&](int n) { return sounds->GetMP3Sound("wellDoneDissapear_" + std::to_string(n)); }},
        {"Reshuffle_", counts.ReshuffleSoundsCount(), [&](int n) { return sounds->GeReshuffleSound(n); }},
    };
    // Runs parallel to families by index, so a row added or moved there needs the same change
    // here. The sum is 41.
    const std::vector<int> packagedCounts = {6, 7, 4, 2, 1, 1, 8, 5, 5, 2};
    for (std::size_t f = 0; f < families.size(); ++f) {
        const auto& [name, count, getter] = families[f];
        EXPECT_EQ(count, packagedCounts[f]) << name;
        for (int n = 1; n <= count; ++n)
            EXPECT_NE(getter(n), nullptr) << name << n;
        // One past the count must be missing. Otherwise a constant that is too low would go
        // unnoticed and leave a packaged variant out of the random picks: with a count of 2,
        // Reshuffle_3 has to be null.
        EXPECT_EQ(getter(count + 1), nullptr) << name;
    }
    // The theme came last: it is decoded on the workers, off the frame, and the waiting
    // music starts once, in the manager's first frame after that.
    const auto theme = sounds->GetMenuBackGroundSound();
    EXPECT_TRUE(testsupport::pollUntil([&] { return theme->ready(); }));
    manager->advanceTime(1.0 / 60);
    // The second frame shows that the waiting entry was removed when its track started; if it had
    // stayed, there would be two tracks.
    manager->advanceTime(1.0 / 60);
    EXPECT_EQ(manager->WaitingMusicCount(), 0u);
    ASSERT_EQ(manager->MusicTracks().size(), 1u);
    EXPECT_EQ(manager->MusicTracks()[0]->mp3Sound, sounds->GetMenuBackGroundSound());
}

// Works on a copy of the sounds, so that a file can be deleted without touching the packaged tree.
// The three steps cover Reshuffle_2, which is gone, then Reshuffle_1 and wellDoneDissapear_5.
TEST_F(SoundsTest, AMissingFileIsSkippedAndItsGetterStaysNull)
{
    const auto tree = ScratchDir("sounds-tree");
    std::filesystem::copy(std::filesystem::path(ZESTREL_ASSET_DIR) / "Sounds", tree / "Sounds", std::filesystem::copy_options::recursive);
    std::filesystem::remove(tree / "Sounds/Reshuffle/Reshuffle_2.mp3");
    // Has to happen before loading starts, so that the files are read from the copy.
    ResourceManager::SetAssetRoot(tree.string());
    sounds->StartLoad();
    // Each file, also a missing one, takes one step.
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(sounds->GeReshuffleSound(2), nullptr);
    EXPECT_NE(sounds->GeReshuffleSound(1), nullptr);
    EXPECT_NE(sounds->GetMP3Sound("wellDoneDissapear_5"), nullptr);
    // A random pick of the missing variant plays nothing.
    ScriptedRandom pick({0.9});
    // With 0.9 the pick among 1 to 2 is 1 + 0.9 * 1 = 1.9, rounded to 2, the deleted variant. The
    // null sound passes through to PlayMP3SFX, which answers null.
    EXPECT_EQ(manager->PlayMP3SFX(SoundRoutines::GetRandomSound(1, 2, [&](int n) { return sounds->GeReshuffleSound(n); })), nullptr);
}

// The expected values follow 1 + random * (count - 1), with halves rounded up: for six variants
// 0.099 gives 1.495 and so 1, while 0.1 gives 1.5 and so 2. The first and last variant therefore
// get half the share of those between them.
TEST(SoundRoutinesTest, RandomVariantRoundsToTheNearestOfOneToCount)
{
    const std::vector<std::tuple<double, int, int>> cases = {
        {0.0, 6, 1}, {0.099, 6, 1}, {0.1, 6, 2}, {0.5, 6, 4}, {0.899, 6, 5}, {0.9, 6, 6}, {0.999, 6, 6}, {0.7, 1, 1}, {0.24, 3, 1}, {0.25, 3, 2}};
    for (const auto& [random, count, variant] : cases) {
        ScriptedRandom scripted({random});
        // Zero is not a valid variant, so a getter that is not called at all fails the comparison.
        int asked = 0;
        SoundRoutines::GetRandomSound(1, count, [&](int n) {
            asked = n;
            return nullptr;
        });
        EXPECT_EQ(asked, variant) << random << " of " << count;
    }
}

// A fade covers the full volume range in one second of stepped time, so the expected volumes can
// be read off the seconds passed.
TEST_F(SoundsTest, MusicFadesOnTheRootClockAndFollowsTheSwitches)
{
    const auto theme = Tone(3);
    ASSERT_NE(theme, nullptr);
    auto clock = std::make_shared<engine::Clock>();
    clock->add(manager);
    zestrel::test::SteppedClock frames(clock);
    // Registered by hand under the name the getter looks up, and before the music is requested, so
    // the track starts at once and does not wait.
    sounds->AddMp3Sound("gameplay_background_music", theme);
    manager->AddBackGroundMusic(&SoundsResources::GetGamePlayBackGroundSound);
    ASSERT_EQ(manager->MusicTracks().size(), 1u);
    const auto track = manager->MusicTracks()[0];
    EXPECT_DOUBLE_EQ(track->currentVolume, 0);
    EXPECT_DOUBLE_EQ(track->mp3PlayingChannel->volume(), 0);
    frames.seconds(0.5);
    // Half a second gives half the volume; the tolerance leaves room for the size of a frame.
    EXPECT_NEAR(track->currentVolume, 0.5, 0.02);
    frames.seconds(0.6);
    // 1.1 seconds have passed by now, so this also checks that the volume is capped at 1.
    EXPECT_DOUBLE_EQ(track->currentVolume, 1);
    EXPECT_DOUBLE_EQ(track->mp3PlayingChannel->volume(), 1);

    // Off: fades to silence and keeps playing; on: back.
    manager->MusicEnabled(false);
    manager->UpdateMusicPlaying();
    frames.seconds(1.1);
    EXPECT_DOUBLE_EQ(track->currentVolume, 0);
    EXPECT_TRUE(track->mp3PlayingChannel->playing());
    ASSERT_EQ(manager->MusicTracks().size(), 1u);
    manager->MusicEnabled(true);
    manager->UpdateMusicPlaying();
    frames.seconds(1.1);
    EXPECT_DOUBLE_EQ(track->currentVolume, 1);

    // To the background: silent at once; back: it fades in again.
    manager->OnApplicationDeactivated();
    EXPECT_DOUBLE_EQ(track->currentVolume, 0);
    manager->OnApplicationActivated();
    frames.seconds(0.25);
    EXPECT_NEAR(track->currentVolume, 0.25, 0.02);
    frames.seconds(1);

    // Stopped with half a second: gone after half a second, and unmuting on the way out
    // does not bring it back.
    const auto channel = track->mp3PlayingChannel;
    manager->StopAllBackGroundMusic(0.5);
    frames.seconds(0.2);
    manager->UnmuteAllMusic();
    manager->OnApplicationActivated();
    // Together with the 0.2 seconds above this makes 0.55, just past the half second. Had unmuting
    // or activation turned the fade around, the track would still be listed.
    frames.seconds(0.35);
    EXPECT_TRUE(manager->MusicTracks().empty());
    EXPECT_FALSE(channel->playing());
}

TEST_F(SoundsTest, StoppingMusicForgetsWhatWaitsAndOffMusicStartsSilent)
{
    manager->AddBackGroundMusic(&SoundsResources::GetMenuBackGroundSound);
    manager->StopAllBackGroundMusic();
    sounds->AddMp3Sound("map_theme_first_loop", Tone(1));
    EXPECT_TRUE(manager->MusicTracks().empty());

    manager->MusicEnabled(false);
    manager->AddBackGroundMusic(&SoundsResources::GetMenuBackGroundSound);
    ASSERT_EQ(manager->MusicTracks().size(), 1u);
    zestrel::test::SteppedClock frames(manager);
    // A track with music switched on would be at full volume after this second. A request that had
    // survived the stop would also get its chance to start in these frames and raise the final
    // count above two.
    frames.seconds(1);
    EXPECT_DOUBLE_EQ(manager->MusicTracks()[0]->currentVolume, 0);
    // Several calls start several tracks.
    manager->AddBackGroundMusic(&SoundsResources::GetMenuBackGroundSound);
    EXPECT_EQ(manager->MusicTracks().size(), 2u);
}

// The effect started first is the longer one, 2 seconds against 0.05, so the order of ending
// differs from the order of starting and removal by position would take the wrong record.
TEST_F(SoundsTest, EffectsComeFromThePoolAndEndOnTheirOwnOrAllAtOnce)
{
    const auto shortTone = Tone(0.05);
    const auto longTone = Tone(2);
    ASSERT_TRUE(shortTone && longTone);
    EXPECT_EQ(manager->PlayMP3SFX(nullptr), nullptr);
    int firstEnded = 0;
    int secondEnded = 0;
    const auto first = manager->PlayMP3SFX(longTone, [&] { ++firstEnded; });
    const auto second = manager->PlayMP3SFX(shortTone, [&] { ++secondEnded; });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(manager->PlayingEffects().size(), 2u);
    // The one started second ends first: only its record leaves.
    engine::TimerScheduler::instance()->setTimeSource(nullptr);
    // The scheduler is back on its own time here; under the fixture's time nothing would advance,
    // as now changes only in Step.
    ASSERT_TRUE(testsupport::pollUntil([&] { return secondEnded == 1; }));
    ASSERT_EQ(manager->PlayingEffects().size(), 1u);
    EXPECT_EQ(manager->PlayingEffects()[0], first);
    // Taken before the stop, because the stop hands the record back to the pool for reuse.
    const auto firstChannel = first->mp3PlayingChannel;
    manager->StopAllSFXs();
    EXPECT_TRUE(manager->PlayingEffects().empty());
    EXPECT_FALSE(firstChannel->playing());
    // Leaves time for a late callback. Stopping an effect must not report it as completed.
    testsupport::pollFor(0.1);
    EXPECT_EQ(firstEnded, 0);

    // Records go back to the pool and are taken again.
    const std::size_t pooled = SoundStruct::PoolSize();
    // The pool is shared by the whole process and may hold records from other tests, hence a lower
    // bound here and a difference below.
    EXPECT_GE(pooled, 2u);
    const auto again = manager->PlayMP3SFX(shortTone);
    EXPECT_EQ(SoundStruct::PoolSize(), pooled - 1);
    EXPECT_TRUE(again == first || again == second);
    // A reused record must not keep the callback of its former use, or secondEnded would be
    // counted up again when this sound ends.
    EXPECT_EQ(again->onComplete, nullptr);

    // Effects off: what plays stops and nothing new plays.
    manager->SFXEnabled(false);
    manager->UpdateSFXPlaying();
    EXPECT_TRUE(manager->PlayingEffects().empty());
    EXPECT_EQ(manager->PlayMP3SFX(longTone), nullptr);
    manager->SFXEnabled(true);
    EXPECT_NE(manager->PlayMP3SFX(shortTone), nullptr);
    // Deactivation stops effects too.
    manager->OnApplicationDeactivated();
    EXPECT_TRUE(manager->PlayingEffects().empty());
}

} // namespace
