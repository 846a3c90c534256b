/*
 * Stores one score per shape; the getters return what InitFromXML last stored, without checking
 * its range.
 */
#pragma once

#include <pugixml.hpp>

// Score added when the pattern goal takes a shape, per shape kind.
class PatternsDefaultScoreConstants {
public:
    // Must run before the scores are used, since each is 0 until then; the node is not kept.
    void InitFromXML(const pugi::xml_node& constants);

    int ThreeInLinePattern_DefaultScore() const { return mThreeInLine; }
    int FourInLinePattern_DefaultScore() const { return mFourInLine; }
    int FiveInLinePattern_DefaultScore() const { return mFiveInLine; }
    int GPattern_DefaultScore() const { return mG; }
    int TPattern_DefaultScore() const { return mT; }
    int CrossPattern_DefaultScore() const { return mCross; }

private:
    int mThreeInLine = 0;
    int mFourInLine = 0;
    int mFiveInLine = 0;
    int mG = 0;
    int mT = 0;
    int mCross = 0;
};
