#include "GamePlay/LevelField/BerryCatching/BonusResources.h"

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "engine/display/Image.h"

namespace {

int SparkleStartCount()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->SoundsCountConstantsInstance()->BonusMovesLeftSparkleStartSoundsCount() : 1;
}

int ItemAppearCount()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->SoundsCountConstantsInstance()->BonusMovesLeftItemAppearSoundsCount() : 1;
}

} // namespace

void BonusResources::Fill()
{
    const auto fx = BonusModeContext::FXTextures();
    const auto field = BonusModeContext::FieldTextures();
    for (int colour = 0; colour < COLOURS; ++colour) {
        for (int multiplier = 0; multiplier < MULTIPLIERS; ++multiplier)
            mSmallScores[static_cast<std::size_t>(colour * MULTIPLIERS + multiplier)] =
                fx ? fx->GetMixedItemScore_Texture(Item::FIRST_BERRY + colour, multiplier) : nullptr;
        mBigScores[static_cast<std::size_t>(colour)] = fx ? fx->GetBigMixedItemScore_Texture(Item::FIRST_BIG_BERRY + colour) : nullptr;
        mBigBerries[static_cast<std::size_t>(colour)] = field ? field->GetItemTexture(Item::FIRST_BIG_BERRY + colour) : nullptr;
    }
    // The slots are named, so making them early changes nothing but when they are made.
    for (const auto* name : {&BonusModeContext::THROWN_BERRY_SLOT, &BonusModeContext::BIG_BERRY_SLOT,
                             &BonusModeContext::SPARKLE_START_SLOT, &BonusModeContext::SPARKLE_FINISH_SLOT})
        BonusModeContext::SoundSlot(*name);
    // As the sounds catalogue names them.
    FillVariants(mSparkleStart, "BonusMovesLeftSparkleStart_", SparkleStartCount());
    FillVariants(mItemAppear, "BonusMovesLeftItemAppear_", ItemAppearCount());
}

std::shared_ptr<engine::Texture> BonusResources::SmallScore(int berryType, int multiplier) const
{
    const int colour = berryType - Item::FIRST_BERRY;
    if (colour >= 0 && colour < COLOURS && multiplier >= 0 && multiplier < MULTIPLIERS)
        if (const auto& known = mSmallScores[static_cast<std::size_t>(colour * MULTIPLIERS + multiplier)])
            return known;
    const auto fx = BonusModeContext::FXTextures();
    return fx ? fx->GetMixedItemScore_Texture(berryType, multiplier) : nullptr;
}

std::shared_ptr<engine::Texture> BonusResources::BigScore(int bigBerryType) const
{
    const int colour = bigBerryType - Item::FIRST_BIG_BERRY;
    if (colour >= 0 && colour < COLOURS)
        if (const auto& known = mBigScores[static_cast<std::size_t>(colour)])
            return known;
    const auto fx = BonusModeContext::FXTextures();
    return fx ? fx->GetBigMixedItemScore_Texture(bigBerryType) : nullptr;
}

std::shared_ptr<engine::Texture> BonusResources::BigBerry(int bigBerryType) const
{
    const int colour = bigBerryType - Item::FIRST_BIG_BERRY;
    if (colour >= 0 && colour < COLOURS)
        if (const auto& known = mBigBerries[static_cast<std::size_t>(colour)])
            return known;
    const auto field = BonusModeContext::FieldTextures();
    return field ? field->GetItemTexture(bigBerryType) : nullptr;
}

void BonusResources::PlaySparkleStart(int slot) const
{
    Play(mSparkleStart, SparkleStartCount(), slot);
}

void BonusResources::PlayItemAppear(int slot) const
{
    Play(mItemAppear, ItemAppearCount(), slot);
}

void BonusResources::FillVariants(Variants& variants, const char* prefix, int count)
{
    variants.clear();
    for (int n = 1; n <= count; ++n)
        variants.push_back(prefix + std::to_string(n));
}

void BonusResources::Play(const Variants& variants, int count, int slot)
{
    const auto delayer = GamePlay::SoundDelayerInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    if (!delayer || slot < 0 || !resources || !resources->SoundsResourcesInstance())
        return;
    const auto& sounds = *resources->SoundsResourcesInstance();
    const auto variant = [&](int n) {
        const auto i = static_cast<std::size_t>(n - 1);
        return i < variants.size() ? sounds.GetMP3Sound(variants[i]) : nullptr;
    };
    delayer->PlaySound(SoundRoutines::GetRandomSound(1, count, variant), slot);
}

void BonusResources::Retexture(engine::Image& image, const std::shared_ptr<engine::Texture>& texture)
{
    if (!texture)
        UtilFunctions::FatalError("ImageRoutines::texture - texture is null");
    image.setTexture(texture);
    image.readjustSize();
    CoordinatesNormalization::SetNormalizedPivot(image, image.width() / 2.0, image.height() / 2.0);
}
