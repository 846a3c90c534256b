/*
 * Registers the first social profile of the shared game model with the server, unless the device
 * already holds both the registered mark and the secret for its id. The callback may be empty; it
 * runs at once when nothing is sent, and otherwise after success and failure alike, so it cannot
 * tell the two apart.
 */
#include "Server/FacebookUserRegistration.h"

#include "Common/GameOptions/DeviceData.h"
#include "Model/GameDates.h"
#include "Server/Server.h"
#include "Server/UserSecrets.h"

void FacebookUserRegistration::Register(const std::string& accessToken, std::function<void()> callback)
{
    const auto& model = GameDates::getInstance();
    const SocialProfile profile = model->fb_me.empty() ? SocialProfile{} : model->fb_me[0];
    const std::string socialId = profile.uid;
    const std::string name = "user_registered_" + socialId;
    // Without its secret the account cannot sign in, so a device that lost it registers again.
    if (!DeviceData::getObject(name).is_null() && !UserSecrets::Get(socialId).empty()) {
        if (callback)
            callback();
        return;
    }
    // Marked before the answer is known: if the post fails and no secret is stored, the check
    // above still lets the next call through.
    DeviceData::setObject(name, {{"registered", true}});
    auto server = std::make_shared<Server>(socialId, accessToken);
    const nlohmann::json body = {{"email", profile.email}, {"firstname", profile.first_name},
        {"gender", profile.gender}, {"locale", profile.locale}, {"picture", profile.picture}};
    server->post(Server::POST_USER_DATA,
        [socialId, callback, server](const nlohmann::json& answer) {
            // The secret is taken first, so the callback can already rely on it.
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
