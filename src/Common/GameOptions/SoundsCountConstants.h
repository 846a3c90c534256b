/*
 * Holds the sound counts between loading and use; the getters return the numbers as InitFromXML
 * stored them, without checking their range.
 */
#pragma once

#include <pugixml.hpp>

// How many numbered variants each sound family has.
class SoundsCountConstants {
public:
    // Run this before asking for a count. Every field is assigned anew, so a repeated call
    // replaces the whole set.
    void InitFromXML(const pugi::xml_node& constants);

    int ElementFallSoundsCount() const { return mElementFall; }
    int ItemStartFlySoundsCount() const { return mItemStartFly; }
    int MixerReachedSoundsCount() const { return mMixerReached; }
    int ItemVanishSoundsCount() const { return mItemVanish; }
    int BonusMovesLeftItemAppearSoundsCount() const { return mBonusItemAppear; }
    int BonusMovesLeftSparkleStartSoundsCount() const { return mBonusSparkleStart; }
    int ReshuffleSoundsCount() const { return mReshuffle; }
    int MatchChainSoundsCount() const { return mMatchChain; }
    int WellDoneMessagesAppearSoundsCount() const { return mWellDoneAppear; }
    int WellDoneMessagesDisappearSoundsCount() const { return mWellDoneDisappear; }

private:
    // A count of 0 can mean that nothing was loaded, that the element was missing or that its text
    // was no number.
    int mElementFall = 0;
    int mItemStartFly = 0;
    int mMixerReached = 0;
    int mItemVanish = 0;
    int mBonusItemAppear = 0;
    int mBonusSparkleStart = 0;
    int mReshuffle = 0;
    int mMatchChain = 0;
    int mWellDoneAppear = 0;
    int mWellDoneDisappear = 0;
};
