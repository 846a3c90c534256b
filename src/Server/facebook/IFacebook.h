#pragma once

#include <string>

// The social network bridge.
class IFacebook {
public:
    virtual ~IFacebook() = default;
    virtual bool isLoggedIn() const = 0;
    // Starts the social login with the user id and access token.
    virtual void init(const std::string& userId, const std::string& accessToken) = 0;
    // Publishes an open-graph action.
    virtual void ogAction(const std::string& verb, const std::string& object, const std::string& value) = 0;
    const std::string& AccessToken() const { return mAccessToken; }
    const std::string& UserId() const { return mUserId; }

protected:
    std::string mAccessToken;
    std::string mUserId;
};
