#pragma once

#include <functional>
#include <string>

// What the map decides once per map on arrival: which popups greet the player, whether the
// daily invite stamp is renewed, and whether the next chapter opens by itself.
class MapArrival {
public:
    static constexpr double INVITE_PERIOD_MS = 86400000.0;
    static constexpr int FRIENDS_FOR_SEND_LIFE = 5;

    struct Facts {
        bool mobile = true;
        bool userEnterFirstTime = false;
        bool enteredFromGamePlay = false;
        int receivedLikeBonus = 0;
        int openLevel = 1;
        // The rating manager's and the social bridge's tests; each is asked only when the
        // rule reaches it, since the like test marks its cookie.
        std::function<bool()> ratingAllowed;
        bool likeStatus = false;
        std::function<bool()> likeReady;
        // The last invite stamp in ms, or none; cookies: whether the web page keeps them.
        bool hasInviteStamp = false;
        double inviteStampMs = 0;
        double nowMs = 0;
        bool cookiesActive = true;
        int inGameFriends = 0;
        // Friends who do not play yet: the ones the invite form lists.
        int invitableFriends = 0;
        bool isGuest = false;
        bool thanksOwed = false;
        bool levelTaken = false, friendBeaten = false, friendPassed = false;
    };

    struct Choice {
        bool levelTaken = false, friendBeaten = false, friendPassed = false;
        bool ratePrompt = false, likeButton = false;
        bool invite = false, sendLife = false;
        bool goldBonus = false;
        bool stampInvite = false;
    };

    static Choice Decide(const Facts& facts);
    // The open level lies beyond the open chapters and the automatic limit is not reached.
    static bool AutoUnlockDue(int unlocked, int available, int scoresCount, int autoUnlockLimit);
};
