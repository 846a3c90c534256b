/*
 * Creates the mole's images by part, hands them out in whatever order a figure asks for, and works
 * out how key frames are scaled and placed in a cell. One set can serve several figures, which
 * then share the same image objects, so Dispose() belongs after those figures are deleted.
 */
#include "GamePlay/Items/MoleItem/MoleParts.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/ImageRoutines.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"

namespace {

// Paired parts share one texture, except the eyes, which have one each. The result is null when
// the resources are not there.
std::shared_ptr<engine::Texture> TextureOf(MoleParts::Part part)
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    if (!resources)
        return nullptr;
    const auto& t = *resources->GamePlayLevelField_ResourceGettersInstance();
    switch (part) {
    case MoleParts::BODY: return t.GetMoleBody_Texture();
    case MoleParts::LEFT_HAND:
    case MoleParts::RIGHT_HAND: return t.GetMoleHand_Texture();
    case MoleParts::NOSE: return t.GetMoleNose_Texture();
    case MoleParts::TEETH: return t.GetMoleTeeth_Texture();
    case MoleParts::LEFT_EYE_SHINE:
    case MoleParts::RIGHT_EYE_SHINE: return t.GetMoleEyeShine_Texture();
    case MoleParts::LEFT_IRIS:
    case MoleParts::RIGHT_IRIS: return t.GetMoleEyeIris_Texture();
    case MoleParts::LEFT_EYE: return t.GetMoleLeftEye_Texture();
    case MoleParts::RIGHT_EYE: return t.GetMoleRightEye_Texture();
    case MoleParts::LEFT_EYE_TOP_COVER:
    case MoleParts::RIGHT_EYE_TOP_COVER: return t.GetMoleTopEyeCover_Texture();
    case MoleParts::LEFT_EYE_BOTTOM_COVER:
    case MoleParts::RIGHT_EYE_BOTTOM_COVER: return t.GetMoleBottomEyeCover_Texture();
    case MoleParts::STAR_1:
    case MoleParts::STAR_2:
    case MoleParts::STAR_3: return t.GetAnimalStunStar_Texture();
    case MoleParts::STAR_1_TRAIL: return t.GetAnimalStunStarTrail1_Texture();
    case MoleParts::STAR_2_TRAIL: return t.GetAnimalStunStarTrail2_Texture();
    case MoleParts::STAR_3_TRAIL: return t.GetAnimalStunStarTrail3_Texture();
    default: return nullptr;
    }
}

// Picks the half of a shared drawing that must be flipped: the hand is drawn as a right one, iris
// and eye covers as left ones. The two eye shines share a texture unflipped.
bool Mirrored(MoleParts::Part part)
{
    return part == MoleParts::LEFT_HAND || part == MoleParts::RIGHT_IRIS || part == MoleParts::RIGHT_EYE_TOP_COVER
        || part == MoleParts::RIGHT_EYE_BOTTOM_COVER;
}

}  // namespace

MoleParts::MoleParts(std::initializer_list<Part> parts)
{
    for (const Part part : parts) {
        // The stars turn about their top-left corner.
        const bool star = part >= STAR_1;
        auto image = ImageRoutines::NewDefaultImage(TextureOf(part), !star);
        if (Mirrored(part))
            ImageRoutines::FlipImageHorz(*image);
        // Hidden until an animation shows it.
        image->setVisible(false);
        mImages[part] = std::move(image);
    }
}

// Keeps the caller's order, which decides the layers. A part that was not asked for in the
// constructor comes back as a null pointer.
std::vector<std::shared_ptr<engine::Image>> MoleParts::Pick(std::initializer_list<Part> parts) const
{
    std::vector<std::shared_ptr<engine::Image>> picked;
    picked.reserve(parts.size());
    for (const Part part : parts)
        picked.push_back(mImages[part]);
    return picked;
}

void MoleParts::Dispose()
{
    // Slots are emptied as they go, so a second call finds nothing to do.
    for (auto& image : mImages) {
        if (image) {
            image->removeFromParent();
            image.reset();
        }
    }
}

PartFigure::Placement MoleParts::Placement()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const double cell = parameters ? parameters->LevelCellSize() : 40.0;
    const bool mobile = ZestrelGame::IsMobile();
    // With a cell of 40, the second and third values are 17.6 and 10 on desktop, 16.8 and 10.4 on
    // mobile.
    return {ANIMATION_SCALE, (mobile ? 0.42 : 0.44) * cell, (mobile ? 0.26 : 0.25) * cell, false};
}
