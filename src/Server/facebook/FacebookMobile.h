#pragma once

#include "Server/facebook/IFacebook.h"

// The bridge to the device's social-network extension. Without the extension (as in this
// build) the player is not logged in, and a login fills the debug identity and starts the
// player's load at once.
class FacebookMobile : public IFacebook {
public:
    FacebookMobile();

    bool isLoggedIn() const override;
    void init(const std::string& userId, const std::string& accessToken) override;
    void ogAction(const std::string& verb, const std::string& object, const std::string& value) override;

protected:
    bool CheckConnection() const override;

private:
    bool mExtensionAvailable = false;
};
