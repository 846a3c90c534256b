#pragma once

#include <string>

// A friend on the social network: one who plays (uid is his user id) or one who can be
// invited (uid is an invitation token and picture the address of his picture).
struct SocialFriend {
    std::string uid;
    std::string name;
    std::string picture;
};
