/*
 * Turns a snapshot of the player's state into the set of popups for an arrival and tests whether
 * the next chapter may open. Both functions work from their arguments and store nothing, so acting
 * on the answer, including renewing the invite stamp, is left to the caller.
 */
#include "Menu/MapPage/MapArrival.h"

#include "Common/Constants/MenuConstants.h"

MapArrival::Choice MapArrival::Decide(const Facts& facts)
{
    Choice choice;
    choice.levelTaken = facts.levelTaken;
    choice.friendBeaten = facts.friendBeaten;
    choice.friendPassed = facts.friendPassed;
    if (!facts.userEnterFirstTime && facts.enteredFromGamePlay && facts.receivedLikeBonus == 0
        && facts.openLevel > MenuConstants::LVL_SHOW_RANKING_AFTER) {
        if (facts.mobile)
            choice.ratePrompt = facts.ratingAllowed && facts.ratingAllowed();
        else
            choice.likeButton = !facts.likeStatus && facts.likeReady && facts.likeReady();
    }
    if (!facts.userEnterFirstTime) {
        bool due = true;
        // A stamp exactly 86400000 ms old is not yet due; one more millisecond makes it so. On the
        // web without cookies due stays true, but no stamp is asked for.
        if (facts.mobile || facts.cookiesActive)
            due = !facts.hasInviteStamp || facts.nowMs - facts.inviteStampMs > INVITE_PERIOD_MS;
        choice.stampInvite = due && (facts.mobile || facts.cookiesActive);
        // The picker lists only the friends of its form: with nobody to list it stays shut.
        if (due && !facts.isGuest) {
            if (facts.inGameFriends >= FRIENDS_FOR_SEND_LIFE)
                choice.sendLife = true;
            else
                choice.invite = facts.invitableFriends > 0;
        }
    }
    choice.goldBonus = facts.thanksOwed;
    return choice;
}

bool MapArrival::AutoUnlockDue(int unlocked, int available, int scoresCount, int autoUnlockLimit)
{
    // With two chapters unlocked, scoresCount must exceed twice LEVELS_PER_LOCATION; equality is
    // not enough.
    return unlocked < available && scoresCount > MenuConstants::LEVELS_PER_LOCATION * unlocked
        && unlocked < autoUnlockLimit;
}
