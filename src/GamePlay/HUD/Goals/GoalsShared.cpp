/*
 * Gives the goal displays their textures, clock, effect sounds and stage conversion by asking
 * ZestrelGame afresh on each call, with nothing cached here. HUD textures are required, and
 * missing gameplay resources stop the game. Effect textures, field textures and sounds are
 * optional: their absence gives null or silence, which callers must allow for.
 */
#include "GamePlay/HUD/Goals/GoalsShared.h"

#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"

namespace GoalsShared {

// The result can be tested for null, as the flights do before they register or leave.
std::shared_ptr<engine::Clock> Clock() { return ZestrelGame::GamePlayJuggler(); }

const HUDTextureCatalogue& HUDTextures(bool mobile)
{
    // The returned reference points into the loaded resources, so it must not be kept beyond their
    // life.
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    if (!resources) UtilFunctions::FatalError("GoalsHUD - no gameplay resources");
    if (mobile) return *resources->GamePlayHUD_MOB_ResourceGettersInstance();
    return *resources->GamePlayHUD_WEB_ResourceGettersInstance();
}

std::shared_ptr<engine::Texture> FXTexture(const char* name)
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources && resources->GamePlayFX_ResourceGettersInstance() ? resources->GamePlayFX_ResourceGettersInstance()->Get(name) : nullptr;
}

std::shared_ptr<engine::Texture> FieldTexture(const char* name)
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    // Choosing between the getter and nullptr makes a temporary, and the const reference keeps it
    // alive to the end of the function.
    const auto& field = resources ? resources->GamePlayLevelField_ResourceGettersInstance() : nullptr;
    return field ? field->Get(name) : nullptr;
}

namespace {

// The getter picks one sound out of the sound resources. It runs once the resources and the
// manager are known to exist, and a null sound is skipped.
template <class Getter>
void PlayEffect(Getter getter)
{
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    if (!resources || !sounds || !resources->SoundsResourcesInstance()) return;
    if (const auto sound = getter(*resources->SoundsResourcesInstance())) sounds->PlayMP3SFX(sound);
}

}  // namespace

void PlayGoalReachedSound()
{
    PlayEffect([](const SoundsResources& sounds) { return sounds.GetGoalReachedSound(); });
}

void PlayCameraSnapshotSound()
{
    PlayEffect([](const SoundsResources& sounds) { return sounds.GetCameraSnapshotSound(); });
}

std::shared_ptr<engine::Image> OptionalImage(const std::shared_ptr<engine::Texture>& texture)
{
    return texture ? ImageRoutines::NewDefaultImage(texture) : nullptr;
}

// Stage coordinates are taken as global ones. They narrow to float here, the type in which the
// engine's points are built.
engine::Point StageToLocal(const engine::DisplayObject& space, double stageX, double stageY)
{
    return space.globalToLocal(engine::Point(static_cast<float>(stageX), static_cast<float>(stageY)));
}

}  // namespace GoalsShared
