#pragma once

#include "Server/facebook/IFacebook.h"

#include <functional>

// The bridge to the hosting page's social calls. With no page script to answer, the login
// keeps the given identity and starts the player's load at once.
class FacebookWeb : public IFacebook {
public:
    bool isLoggedIn() const override { return true; }
    void init(const std::string& userId, const std::string& accessToken) override;
    void ogAction(const std::string& verb, const std::string& object, const std::string& value) override;

    // Asks the page whether the player likes the game's page.
    static void checkLikeStatus(std::function<void(bool likes)> callback);
};
