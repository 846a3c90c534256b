/*
 * Gives the parts of the bonus mode short reads of the running level, its textures, clock, sounds
 * and score. The sources are looked up anew on each call, and a missing one yields a default, a
 * null or no action, so callers need no checks before the call but must expect a null texture or a
 * size of 0. Sounds take two steps: SoundSlot hands out a slot number, and PlayVariantInSlot plays
 * through it.
 */
#pragma once

#include "Common/GameOptions/CommonParameters.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

#include <memory>

// What the bonus mode's parts read of the running level and its resources.
namespace BonusModeContext {

inline double CellSize()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // A cell size of 40 stands in while there are no parameters.
    return parameters ? parameters->LevelCellSize() : 40;
}

inline int LevelWidth()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    // A width of 0 makes loops over the board run no times when there is no level.
    return level ? level->LevelWidth() : 0;
}

inline int LevelHeight()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    return level ? level->LevelHeight() : 0;
}

inline bool IsCatchingLessonLevel()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    // The id must match exactly; BerryCatching then lets the tutorial run before the catching
    // starts.
    return level && level->TutorialID() == "berryCatchingMode";
}

inline std::shared_ptr<GamePlayLevelField_ResourceGetters> FieldTextures()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    // Null when either the resources or their field getters are missing, so test the result before
    // asking it for a texture.
    return resources ? resources->GamePlayLevelField_ResourceGettersInstance() : nullptr;
}

inline std::shared_ptr<GamePlayFX_ResourceGetters> FXTextures()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayFX_ResourceGettersInstance() : nullptr;
}

inline void JoinClock(const std::shared_ptr<engine::Animatable>& step)
{
    // Without a clock the step is not added anywhere, so nothing here will advance it or run what
    // it would do at its end.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(step);
}

inline void LeaveClock(const std::shared_ptr<engine::Animatable>& step)
{
    // Use it for steps given to JoinClock; the clock is looked up again, so nothing happens if it
    // is gone by now.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(step);
}

} // namespace BonusModeContext

#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundRoutines.h"
#include "Common/Resources/SoundsResources.h"
#include "GamePlay/CoreGamePlayActions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/SoundDelayer/SoundDelayer.h"

#include <string>

namespace BonusModeContext {

// The names of the mode's sound slots, made once: a name built per use would allocate.
inline const std::string THROWN_BERRY_SLOT = "LevelFlyingItem_mixerReached";
inline const std::string BIG_BERRY_SLOT = "BonusFlyingItem_mixerReached";
inline const std::string SPARKLE_START_SLOT = "ItemLarvaSparkle_Start";
inline const std::string SPARKLE_FINISH_SLOT = "ItemLarvaSparkle_Finish";

// A shared rate-limited sound slot of 0.055 s plus up to 0.01 s; -1 without a level.
inline int SoundSlot(const std::string& name)
{
    const auto delayer = GamePlay::SoundDelayerInstance();
    return delayer ? delayer->GetNewDelayedSoundToken(0.055, 0.01, name) : -1;
}

// One variant of a numbered sound family, picked at random, through a slot.
inline void PlayVariantInSlot(std::shared_ptr<engine::Sound> (SoundsResources::*family)(int) const, int count, int slot)
{
    const auto delayer = GamePlay::SoundDelayerInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    // A slot of -1, as SoundSlot gives without a level, ends here, so callers can pass it on
    // unchecked.
    if (!delayer || slot < 0 || !resources || !resources->SoundsResourcesInstance())
        return;
    const auto& sounds = *resources->SoundsResourcesInstance();
    // The family is a pointer to a member function, called with the variant's number. Numbers
    // start at 1: a count of 4 offers 1 to 4.
    delayer->PlaySound(SoundRoutines::GetRandomSound(1, count, [&](int n) { return (sounds.*family)(n); }), slot);
}

inline void AddScore(int points)
{
    // Without a running game the points are dropped.
    if (const auto actions = GamePlay::CoreGamePlayActionsInstance())
        actions->AddScore(points);
}

} // namespace BonusModeContext
