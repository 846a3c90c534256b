#include "Server/facebook/FacebookWeb.h"

#include "Model/GameDates.h"
#include "engine/core/Log.h"

void FacebookWeb::init(const std::string& userId, const std::string& accessToken)
{
    mUserId = userId.empty() ? std::string("web-guest") : userId;
    mAccessToken = accessToken;
    const auto& model = GameDates::getInstance();
    model->fb_me = nlohmann::json::array({{{"uid", mUserId}}});
    model->access_token = mAccessToken;
    model->init(false);
}

void FacebookWeb::ogAction(const std::string& verb, const std::string& object, const std::string& value)
{
    engine::Log::debug("page og action " + verb + "_" + object + ":" + value);
}

void FacebookWeb::checkLikeStatus(std::function<void(bool likes)> callback)
{
    // No hosting page answers: the player is taken not to like the page.
    if (callback)
        callback(false);
}
