/*
 * Gives the pieces shared access to textures, sounds, the cell size and the sound delayer, looked
 * up afresh from the game's instances at each call. When an instance is absent, the lookups fall
 * back to null, 40 or -1. The code also poses an image from a key frame and lifts a container
 * above its neighbours.
 */
#include "GamePlay/Items/ItemResources.h"

#include <numbers>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/ImageRoutines.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/SoundDelayer/SoundDelayer.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace ItemResources {

std::shared_ptr<engine::Texture> Texture(const std::string& name)
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    const auto textures = resources ? resources->GamePlayLevelField_ResourceGettersInstance() : nullptr;
    return textures ? textures->Get(name) : nullptr;
}

std::shared_ptr<engine::Image> NewImage(const std::string& name, bool centred)
{
    return ImageRoutines::NewDefaultImage(Texture(name), centred);
}

double CellSize()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->LevelCellSize() : 40.0;
}

std::shared_ptr<SoundsResources> Sounds()
{
    const auto resources = ZestrelGame::ResourcesInstance();
    return resources ? resources->SoundsResourcesInstance() : nullptr;
}

int PieceSoundToken(const std::string& name)
{
    const auto delayer = GamePlay::SoundDelayerInstance();
    // Without a delayer the token is -1, and PlayDelayed plays nothing as long as there is still
    // none.
    return delayer ? delayer->GetNewDelayedSoundToken(0.05, 0.05, name) : -1;
}

void PlayDelayed(const std::shared_ptr<engine::Sound>& sound, int token)
{
    if (const auto delayer = GamePlay::SoundDelayerInstance())
        delayer->PlaySound(sound, token);
}

void ApplyFrame(engine::Image& image, const AnimationFrameData& frame, double scale)
{
    image.setVisible(true);
    // The scale applies to the position alone; the frame's own scales are taken as they are. A
    // frame at x 100 with scale 0.3 lands at 30.
    image.setX(static_cast<float>(frame.x * scale));
    image.setY(static_cast<float>(frame.y * scale));
    image.setScaleX(static_cast<float>(frame.scaleX));
    image.setScaleY(static_cast<float>(frame.scaleY));
    // Key frames hold degrees and the image takes radians: 90 becomes about 1.571.
    image.setRotation(static_cast<float>(frame.rotation * std::numbers::pi / 180));
}

void RaiseInParent(const std::shared_ptr<engine::DisplayObjectContainer>& sprite)
{
    if (const auto parent = sprite->parent())
        parent->addChild(sprite);
}

}  // namespace ItemResources
