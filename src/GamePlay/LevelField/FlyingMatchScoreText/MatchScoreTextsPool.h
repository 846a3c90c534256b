/*
 * Declares a store of score texts sorted by berry colour, in which a text is its caller's to use
 * from Get until Release.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}
class MatchScoreText;

// Idle score texts kept per berry colour, each colour with its own digits.
class MatchScoreTextsPool : public IDeleteable {
public:
    MatchScoreTextsPool();

    std::shared_ptr<MatchScoreText> Get(int itemType);
    void Release(const std::shared_ptr<MatchScoreText>& text);
    void Delete() override;

    // Unlike Get, it does not check the type, so pass a plain berry type.
    int IdleCount(int itemType) const;

private:
    static constexpr int COLOURS = 6;
    static constexpr int PREPARED_PER_COLOUR = 4;
    static constexpr std::size_t ROOM_PER_COLOUR = 16;
    std::array<std::vector<std::shared_ptr<engine::Texture>>, COLOURS> mDigits;
    std::array<std::vector<std::shared_ptr<MatchScoreText>>, COLOURS> mIdle;
};
