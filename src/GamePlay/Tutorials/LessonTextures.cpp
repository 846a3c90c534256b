/*
 * Finds the lessons' pictures by walking from ZestrelGame to the holder that has them. Field and
 * FX share the game play resources, while the two characters come from a holder of their own.
 * Nothing is cached, so a picture can be found as soon as its holder exists.
 */
#include "GamePlay/Tutorials/LessonTextures.h"

#include "Common/Resources/CharactersResources.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "ZestrelGame.h"

namespace LessonTextures {

namespace {

// Either the resources or their getters may be missing; both cases come out as null, so callers
// need a single test.
std::shared_ptr<GamePlayLevelField_ResourceGetters> Field()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayLevelField_ResourceGettersInstance() : nullptr;
}

std::shared_ptr<GamePlayFX_ResourceGetters> FX()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayFX_ResourceGettersInstance() : nullptr;
}

}  // namespace

std::shared_ptr<engine::Texture> TutorialCorner()
{
    const auto field = Field();
    return field ? field->GetItemTutorialCorner_Texture() : nullptr;
}

std::shared_ptr<engine::Texture> ArrowSmall()
{
    const auto field = Field();
    return field ? field->GetTutorialArrowSmallTexture() : nullptr;
}

// Sparkle's constructor passes this result straight on to NewDefaultImage, null included.
std::shared_ptr<engine::Texture> Particle()
{
    const auto fx = FX();
    return fx ? fx->GetTutorialParticle_Texture() : nullptr;
}

// The characters' holder is separate from the game play resources, so this can be null while the
// field pictures are available, and the other way round.
std::shared_ptr<engine::Texture> Mice()
{
    const auto characters = ZestrelGame::CharactersResourcesInstance();
    return characters ? characters->GetMiceCharacterTexture() : nullptr;
}

std::shared_ptr<engine::Texture> DrAlbert()
{
    const auto characters = ZestrelGame::CharactersResourcesInstance();
    return characters ? characters->GetDrAlbertCharacterTexture() : nullptr;
}

}  // namespace LessonTextures
