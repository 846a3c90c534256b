/*
 * Builds the part images and caches them per figure. MakePart picks a texture through TextureOf
 * and mirrors some parts, so that left and right can share one picture; PartImages calls it on the
 * first request for a part and hands out the same image afterwards. Dispose ends the life of those
 * images for every group that holds them.
 */
#include "GamePlay/Items/FoxItem/FoxFigure.h"

#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/ImageRoutines.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"

namespace FoxFigure {

namespace {

std::shared_ptr<engine::Texture> TextureOf(const GamePlayLevelField_ResourceGetters& t, Part part)
{
    switch (part) {
    case Part::Body: return t.GetFoxBody_Texture();
    case Part::LeftBrow:
    case Part::RightBrow: return t.GetFoxEyeBrow_Texture();
    case Part::LeftEar:
    case Part::RightEar: return t.GetFoxEar_Texture();
    case Part::LeftEye:
    case Part::RightEye: return t.GetFoxEye_Texture();
    case Part::LeftEyeCover:
    case Part::RightEyeCover: return t.GetFoxEyeCoverTop_Texture();
    case Part::LeftEyeShine:
    case Part::RightEyeShine: return t.GetFoxEyeShine_Texture();
    case Part::LeftHand:
    case Part::RightHand:
    case Part::SnatchHand2: return t.GetFoxHand_Texture();
    case Part::LeftIris:
    case Part::RightIris: return t.GetFoxIris_Texture();
    case Part::Spittle: return t.GetFoxSpittle_Texture();
    case Part::Tongue: return t.GetFoxTongue_Texture();
    case Part::SnatchHand: return t.GetFoxHandSnatch_Texture();
    case Part::SnatchTrail: return t.GetFoxSnatchTrail_Texture();
    case Part::Star1:
    case Part::Star2:
    case Part::Star3: return t.GetAnimalStunStar_Texture();
    case Part::Star1Trail: return t.GetAnimalStunStarTrail1_Texture();
    case Part::Star2Trail: return t.GetAnimalStunStarTrail2_Texture();
    case Part::Star3Trail: return t.GetAnimalStunStarTrail3_Texture();
    }
    // Each enumerator returns above; this is reached only by a value cast from outside the enum.
    return nullptr;
}

}  // namespace

std::shared_ptr<engine::Image> MakePart(Part part)
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    const auto textures = resources ? resources->GamePlayLevelField_ResourceGettersInstance() : nullptr;
    auto image = ImageRoutines::NewDefaultImage(textures ? TextureOf(*textures, part) : nullptr);
    // LeftHand and SnatchHand2 are the RightHand texture flipped vertically; RightBrow and
    // RightEar are their left twins flipped horizontally. Parts not named here use the texture as
    // it is.
    switch (part) {
    case Part::LeftHand:
    case Part::SnatchHand2: ImageRoutines::FlipImageVert(*image); break;
    case Part::RightBrow:
    case Part::RightEar:
    case Part::SnatchHand: ImageRoutines::FlipImageHorz(*image); break;
    default: break;
    }
    return image;
}

}  // namespace FoxFigure

namespace FoxFigure {

// A linear search is enough for at most 26 parts. The pointer is returned by value, so a later
// emplace_back that moves the vector's storage doesn't affect it.
std::shared_ptr<engine::Image> PartImages::Get(Part part)
{
    for (const auto& [made, image] : mImages)
        if (made == part)
            return image;
    mImages.emplace_back(part, MakePart(part));
    return mImages.back().second;
}

std::vector<std::shared_ptr<engine::Image>> PartImages::List(const std::vector<Part>& parts)
{
    std::vector<std::shared_ptr<engine::Image>> images;
    images.reserve(parts.size());
    for (const Part part : parts)
        images.push_back(Get(part));
    return images;
}

void PartImages::Dispose()
{
    for (auto& [part, image] : mImages) {
        image->removeFromParent();
        image->dispose();
    }
    // Once cleared, another Dispose does nothing and another Get would make new images.
    mImages.clear();
}

}  // namespace FoxFigure
