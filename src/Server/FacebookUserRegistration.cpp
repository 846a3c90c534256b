#include "Server/FacebookUserRegistration.h"

#include "Common/GameOptions/DeviceData.h"
#include "Model/GameDates.h"
#include "Server/Server.h"
#include "Server/UserSecrets.h"

void FacebookUserRegistration::Register(const std::string& accessToken, std::function<void()> callback)
{
    const auto& model = GameDates::getInstance();
    const nlohmann::json profile = model->fb_me.empty() ? nlohmann::json::object() : model->fb_me[0];
    const std::string socialId = profile.value("uid", std::string());
    const std::string name = "user_registered_" + socialId;
    // Without its secret the account cannot sign in, so a device that lost it registers again.
    if (!DeviceData::getObject(name).is_null() && !UserSecrets::Get(socialId).empty()) {
        if (callback)
            callback();
        return;
    }
    DeviceData::setObject(name, {{"registered", true}});
    auto server = std::make_shared<Server>(socialId, accessToken);
    const nlohmann::json body = {{"email", profile.value("email", "")}, {"firstname", profile.value("first_name", "")},
        {"gender", profile.value("gender", "")}, {"locale", profile.value("locale", "")},
        {"picture", profile.value("picture", "")}};
    server->post(Server::POST_USER_DATA,
        [socialId, callback, server](const nlohmann::json& answer) {
            UserSecrets::TakeFromAnswer(socialId, answer);
            if (callback)
                callback();
        },
        [callback, server] {
            if (callback)
                callback();
        },
        Server::RESULT_FORMAT_JSON, Server::CONTENT_TYPE_JSON, body);
}
