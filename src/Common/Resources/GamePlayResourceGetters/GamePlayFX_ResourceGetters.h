/*
 * Serves the textures of match and bonus effects by fixed name, or by a name built from type and
 * number. A single table yields both the simple getters and their part of the complete name list.
 */
#pragma once

#include "Common/Resources/GamePlayResourceGetters/TextureCatalogue.h"

// Match and bonus effects.
class GamePlayFX_ResourceGetters : public TextureCatalogue {
public:
    using TextureCatalogue::TextureCatalogue;

// Each entry pairs a getter with its texture. The table is expanded here into methods and in
// AllTextureNames into names, so a new entry reaches both. The two names need not match:
// GetBerrySiluet_Texture fetches "itemSiluet".
#define GAMEPLAY_FX_TEXTURES(X) \
    X(GetFlare01_Texture, "flare01") \
    X(GetFlare02_Texture, "flare02") \
    X(GetStar01_Texture, "star01") \
    X(GetStar02_Texture, "star02") \
    X(GetSunRaySmall_Texture, "sunRaySmall") \
    X(GetWhiteDisc_Texture, "whiteDisc") \
    X(GetWhiteCircle_Texture, "whiteCircle") \
    X(GetYellowStar_Texture, "yellowStar") \
    X(GetOrangeDust_Texture, "orangeDust") \
    X(GetGreenDust_Texture, "greenDust") \
    X(GetGlowParticle_Texture, "glowParticle") \
    X(GetItemsToFrontGlow_Texture, "itemsToFrontGlow") \
    X(GetBorderJam_Texture, "borderJam") \
    X(GetItemShine_Texture, "itemShine") \
    X(GetItemShine02_Texture, "itemShine02") \
    X(GetMatchDirectionArrow_Texture, "matchDirectionArrow") \
    X(GetMatchItemExplosionParticle_Texture, "matchItemExplosionParticle") \
    X(GetMatchItemExplosionParticleBig_Texture, "matchItemExplosionParticleBig") \
    X(GetInfectedItemSable_Texture, "infectedItemSable") \
    X(GetStar01_Glow_Texture, "star01_glow") \
    X(GetStar02_Glow_Texture, "star02_glow") \
    X(GetBerrySiluet_Texture, "itemSiluet") \
    X(GetGrassMultiplierGlow_Texture, "GrassMultiplierShine") \
    X(GetTutorialParticle_Texture, "tutorial_particle")

    GAMEPLAY_FX_TEXTURES(ZESTREL_TEXTURE_GETTER)

    // A plain berry's score picture by colour and multiplier (0 to 4).
    std::shared_ptr<engine::Texture> GetMixedItemScore_Texture(int type, int multiplier) const;
    // A big berry's score picture by colour.
    std::shared_ptr<engine::Texture> GetBigMixedItemScore_Texture(int type) const;
    // The number goes into the name unchecked; 0 and 1 are listed in AllTextureNames.
    std::shared_ptr<engine::Texture> GetPlusOneMultiplier_Texture(int n) const;
    // Likewise unchecked; 0 to 2 are listed.
    std::shared_ptr<engine::Texture> GetInfectedItemDots_Texture(int n) const;

    // Static, so names can be built without a catalogue object or loaded textures.
    static std::string MixedItemScoreName(int type, int multiplier);
    static std::string BigMixedItemScoreName(int type);
    std::vector<std::string> AllTextureNames() const override;
};
