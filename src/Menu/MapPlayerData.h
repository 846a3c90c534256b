#pragma once

#include "Model/Friend.h"

#include <string>
#include <vector>

// What the map reads of the player's record and the player model beyond what the model
// holds today: chapters, lives, gold, unlock friends, friends' levels, the inbox and the
// guest flag. The map reaches all of it through here and nowhere else.
class MapPlayerData {
public:
    MapPlayerData() = delete;

    static int level();
    // One entry per passed level plus one for the open level.
    static int ScoresCount();
    // Stars of a level (from 1); 0 when it has none.
    static int Earned(int level);
    static const std::string& UserId();

    // The open chapters as the player model holds them (1 before a player is loaded).
    static int unlocked_locations();
    static int total_lives;
    static int life();
    // The gold balance the player model holds.
    static double currency();
    // A guest plays without a social account, so has nobody to invite and no inbox.
    static bool IsGuest();
    static std::vector<std::string> unlocks;
    static int inbox_gifts;
    static int inbox_requests;
    static std::string life_time_text;

    // Friends whose open level is the level, then the player when it is the player's open
    // level and no walk is pending.
    static std::vector<Friend> getFriends(int level);
    // Life gifts to friends: whether one may go now, the friend's name on the social
    // network, the player's name, and the gift once the social network has confirmed it.
    static bool needToSendLife(const std::string& userId);
    static std::string FriendRealName(const std::string& userId);
    static std::string PlayerName();
    // Opens the next chapter in the player model (stored, reported and sent to the game
    // server) and rebuilds the live map's pins and gates.
    static void unlockChapter(const std::string& type);
    static void Reset();
};
