#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"

namespace engine {
class Texture;
}
class RasterDigitText;

// The goal counters' six digit sets, one per berry colour, of one HUD variant.
class ToCollectCounterFont : public IDeleteable {
public:
    explicit ToCollectCounterFont(bool mobile);

    // A new number in the digits of that plain berry type (1 to 6); any other is fatal.
    std::shared_ptr<RasterDigitText> GetNewRasterDigitText(int itemType) const;
    // The prefix of a colour's digit textures, "goalDigit_red_Mob_" and the like.
    static std::string DigitsPrefix(int itemType, bool mobile);
    void Delete() override;

private:
    std::array<std::vector<std::shared_ptr<engine::Texture>>, 7> mDigitsTextures;
};
