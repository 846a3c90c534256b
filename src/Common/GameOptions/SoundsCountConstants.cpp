/*
 * Loads the variant count of each sound family from the constants node, with GameConstantsValue
 * doing the parsing.
 */
#include "Common/GameOptions/SoundsCountConstants.h"

#include "Common/GameOptions/GameConstantsValue.h"

void SoundsCountConstants::InitFromXML(const pugi::xml_node& constants)
{
    // XML names are case-sensitive, so this key needs its small first letter, unlike the others. A
    // key that matches no element gives a count of 0 without a warning.
    mElementFall = GameConstantsValue::Read(constants, "elementFallSounds");
    mItemStartFly = GameConstantsValue::Read(constants, "ItemStartFlySounds");
    mMixerReached = GameConstantsValue::Read(constants, "MixerReachedSounds");
    mItemVanish = GameConstantsValue::Read(constants, "ItemVanishSounds");
    mBonusItemAppear = GameConstantsValue::Read(constants, "BonusMovesLeftItemAppearSounds");
    mBonusSparkleStart = GameConstantsValue::Read(constants, "BonusMovesLeftSparkleStartSounds");
    mReshuffle = GameConstantsValue::Read(constants, "ReshuffleSoundsCount");
    mMatchChain = GameConstantsValue::Read(constants, "MatchChainSoundsCount");
    mWellDoneAppear = GameConstantsValue::Read(constants, "WellDoneMessagesAppearSoundsCount");
    mWellDoneDisappear = GameConstantsValue::Read(constants, "WellDoneMessagesDisappearSoundsCount");
}
