/*
 * Prepares score texts for six berry colours and hands them out by berry type. The type minus
 * Item::FIRST_BERRY indexes the prefixes, the digit textures and the idle lists alike, so the
 * prefixes must follow the order of the berry types. Get makes a new text when a list is empty,
 * and Release adds it to the list later, so a list can grow past its prepared size.
 */
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreTextsPool.h"

#include "Common/Items/Item.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreText.h"

namespace {
const char* const PREFIXES[] = {"matchDigit_red_",  "matchDigit_white_",  "matchDigit_green_",
                                "matchDigit_blue_", "matchDigit_orange_", "matchDigit_violet_"};
} // namespace

MatchScoreTextsPool::MatchScoreTextsPool()
{
    for (int colour = 0; colour < COLOURS; ++colour) {
        const auto index = static_cast<std::size_t>(colour);
        mDigits[index] = UtilFunctions::GetTexturesVectorFromResources(0, 9, PREFIXES[colour]);
        // A cascade's scores come out of texts made with the level, not mid-turn.
        mIdle[index].reserve(ROOM_PER_COLOUR);
        for (int i = 0; i < PREPARED_PER_COLOUR; ++i)
            mIdle[index].push_back(std::make_shared<MatchScoreText>(mDigits[index], Item::FIRST_BERRY + colour));
    }
}

std::shared_ptr<MatchScoreText> MatchScoreTextsPool::Get(int itemType)
{
    if (!Item::IsBerryWithoutIce(itemType))
        UtilFunctions::FatalError("MatchScoreTextsPool::Get - type is not a berry type");
    // The third berry type, FIRST_BERRY + 2, gives index 2 and so the green digits.
    const auto colour = static_cast<std::size_t>(itemType - Item::FIRST_BERRY);
    auto& idle = mIdle[colour];
    if (idle.empty())
        return std::make_shared<MatchScoreText>(mDigits[colour], itemType);
    auto text = std::move(idle.back());
    idle.pop_back();
    return text;
}

void MatchScoreTextsPool::Release(const std::shared_ptr<MatchScoreText>& text)
{
    // Duplicates are not checked: a text must be released once per Get, or two callers would share
    // it.
    mIdle[static_cast<std::size_t>(text->Type() - Item::FIRST_BERRY)].push_back(text);
}

int MatchScoreTextsPool::IdleCount(int itemType) const
{
    return static_cast<int>(mIdle[static_cast<std::size_t>(itemType - Item::FIRST_BERRY)].size());
}

void MatchScoreTextsPool::Delete()
{
    // Only idle texts are known here; those handed out are their holder's to delete.
    for (auto& idle : mIdle) {
        for (const auto& text : idle)
            text->Delete();
        idle.clear();
    }
    for (auto& digits : mDigits)
        digits.clear();
}
