/*
 * Looks up the bonus mode's pictures and builds its sound names once in Fill, so that showing and
 * playing later need little work. The picture getters read the tables first and ask the resources
 * again when a table has no answer, which also covers types outside the tables and calls before
 * Fill; the result may still be null. Sounds are chosen at play time from the prepared names and
 * go through a slot made by BonusModeContext. Retexture puts a new picture into an existing image
 * and centres it again.
 */
#include "GamePlay/LevelField/BerryCatching/BonusResources.h"

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "engine/display/Image.h"

namespace {

int SparkleStartCount()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // Without parameters one variant is assumed, so a numbered sound can still be asked for.
    return parameters ? parameters->SoundsCountConstantsInstance()->BonusMovesLeftSparkleStartSoundsCount() : 1;
}

int ItemAppearCount()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->SoundsCountConstantsInstance()->BonusMovesLeftItemAppearSoundsCount() : 1;
}

// The pictures asked for by name.
std::shared_ptr<engine::Texture> AskSmallScore(int berryType, int multiplier)
{
    const auto fx = BonusModeContext::FXTextures();
    return fx ? fx->GetMixedItemScore_Texture(berryType, multiplier) : nullptr;
}

std::shared_ptr<engine::Texture> AskBigScore(int bigBerryType)
{
    const auto fx = BonusModeContext::FXTextures();
    return fx ? fx->GetBigMixedItemScore_Texture(bigBerryType) : nullptr;
}

std::shared_ptr<engine::Texture> AskBigBerry(int bigBerryType)
{
    const auto field = BonusModeContext::FieldTextures();
    return field ? field->GetItemTexture(bigBerryType) : nullptr;
}

// The table's picture when the index is in it and the picture was found; else asked for.
template <std::size_t N, class Ask>
std::shared_ptr<engine::Texture> KnownOrAsk(const std::array<std::shared_ptr<engine::Texture>, N>& table, bool inTable,
                                            int index, Ask ask)
{
    // An empty entry counts as a miss, so a picture that was not there during Fill can still be
    // found later. inTable lets a caller refuse an index that fits the array but stands for
    // another entry.
    if (inTable && index >= 0 && static_cast<std::size_t>(index) < N && table[static_cast<std::size_t>(index)])
        return table[static_cast<std::size_t>(index)];
    return ask();
}

} // namespace

void BonusResources::Fill()
{
    for (int colour = 0; colour < COLOURS; ++colour) {
        // Two indices are flattened into one: if MULTIPLIERS were 3, colour 2 with multiplier 1
        // would go to 2 * 3 + 1 = 7. SmallScore has to compute the same index.
        for (int multiplier = 0; multiplier < MULTIPLIERS; ++multiplier)
            mSmallScores[static_cast<std::size_t>(colour * MULTIPLIERS + multiplier)] = AskSmallScore(Item::FIRST_BERRY + colour, multiplier);
        mBigScores[static_cast<std::size_t>(colour)] = AskBigScore(Item::FIRST_BIG_BERRY + colour);
        mBigBerries[static_cast<std::size_t>(colour)] = AskBigBerry(Item::FIRST_BIG_BERRY + colour);
    }
    // The slots are named, so making them early changes nothing but when they are made.
    for (const auto* name : {&BonusModeContext::THROWN_BERRY_SLOT, &BonusModeContext::BIG_BERRY_SLOT,
                             &BonusModeContext::SPARKLE_START_SLOT, &BonusModeContext::SPARKLE_FINISH_SLOT})
        BonusModeContext::SoundSlot(*name);
    // As the sounds catalogue names them.
    FillVariants(mSparkleStart, "BonusMovesLeftSparkleStart_", SparkleStartCount());
    // The number of names is fixed here, while Play is given the count read at that moment.
    FillVariants(mItemAppear, "BonusMovesLeftItemAppear_", ItemAppearCount());
}

std::shared_ptr<engine::Texture> BonusResources::SmallScore(int berryType, int multiplier) const
{
    // Colour and multiplier are checked separately, because a multiplier equal to MULTIPLIERS for
    // colour 0 would flatten to the entry of colour 1 with multiplier 0 and return the wrong
    // score.
    const int colour = berryType - Item::FIRST_BERRY;
    return KnownOrAsk(mSmallScores, colour >= 0 && colour < COLOURS && multiplier >= 0 && multiplier < MULTIPLIERS,
                      colour * MULTIPLIERS + multiplier, [&] { return AskSmallScore(berryType, multiplier); });
}

std::shared_ptr<engine::Texture> BonusResources::BigScore(int bigBerryType) const
{
    // A single index cannot run into a neighbour's entry, so the range check in KnownOrAsk is
    // enough and inTable is simply true. BigBerry does the same.
    return KnownOrAsk(mBigScores, true, bigBerryType - Item::FIRST_BIG_BERRY, [&] { return AskBigScore(bigBerryType); });
}

std::shared_ptr<engine::Texture> BonusResources::BigBerry(int bigBerryType) const
{
    return KnownOrAsk(mBigBerries, true, bigBerryType - Item::FIRST_BIG_BERRY, [&] { return AskBigBerry(bigBerryType); });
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
    // Cleared first so that a second Fill does not append the names twice. A count of 2 then gives
    // the prefix followed by 1 and by 2.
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
        // Variants count from 1 and the list from 0, so variant 1 reads entry 0. A number below 1
        // wraps to a huge index and, like one past the end, yields no sound instead of a bad read;
        // this also covers playing before Fill.
        const auto i = static_cast<std::size_t>(n - 1);
        return i < variants.size() ? sounds.GetMP3Sound(variants[i]) : nullptr;
    };
    delayer->PlaySound(SoundRoutines::GetRandomSound(1, count, variant), slot);
}

void BonusResources::Retexture(engine::Image& image, const std::shared_ptr<engine::Texture>& texture)
{
    // Checked before the image is touched.
    if (!texture)
        UtilFunctions::FatalError("ImageRoutines::texture - texture is null");
    image.setTexture(texture);
    // The order matters: the size has to follow the new texture before the pivot is taken from it,
    // or the picture would be centred by the old one's measures. A picture of 60 by 40 gets its
    // pivot at (30, 20).
    image.readjustSize();
    CoordinatesNormalization::SetNormalizedPivot(image, image.width() / 2.0, image.height() / 2.0);
}
