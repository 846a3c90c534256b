/*
 * Loads six pattern scores from child elements of the constants node, with GameConstantsValue
 * doing the parsing.
 */
#include "Common/GameOptions/PatternsDefaultScoreConstants.h"

#include "Common/GameOptions/GameConstantsValue.h"

void PatternsDefaultScoreConstants::InitFromXML(const pugi::xml_node& constants)
{
    // A missing element stores 0 over any earlier score, so a second call leaves no value from the
    // first.
    mThreeInLine = GameConstantsValue::Read(constants, "ThreeInLinePattern_DefaultScore");
    mFourInLine = GameConstantsValue::Read(constants, "FourInLinePattern_DefaultScore");
    mFiveInLine = GameConstantsValue::Read(constants, "FiveInLinePattern_DefaultScore");
    mG = GameConstantsValue::Read(constants, "GPattern_DefaultScore");
    mT = GameConstantsValue::Read(constants, "TPattern_DefaultScore");
    mCross = GameConstantsValue::Read(constants, "CrossPattern_DefaultScore");
}
