/*
 * Creates a clip that ignores touches and, if asked, has its pivot at the centre.
 */
#include "Common/Utils/ClipRoutines.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "engine/display/FrameClip.h"
#include "engine/render/BlendMode.h"

std::shared_ptr<engine::FrameClip> ClipRoutines::NewDefaultClip(
    const std::vector<std::shared_ptr<engine::Texture>>& frames, double fps, bool centrePivot)
{
    auto clip = engine::FrameClip::create(frames, static_cast<float>(fps));
    if (CommonConstants::DEBUG_IMAGE_TEXTURES) {
        clip->setBlendMode(engine::BlendMode::NONE);
    }
    clip->setTouchable(false);
    if (centrePivot) {
        // The centre is snapped to the resource grid: at scale factor 1, a width of 25 gives 12.5,
        // which becomes 13.
        CoordinatesNormalization::SetNormalizedPivot(*clip, clip->width() / 2.0, clip->height() / 2.0);
    }
    return clip;
}
