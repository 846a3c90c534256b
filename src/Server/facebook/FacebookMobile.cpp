#include "Server/facebook/FacebookMobile.h"

#include "Common/PopupLibrary/PopupsManager.h"
#include "Server/NetStatusMonitor.h"
#include "ZestrelGame.h"

#include "Model/GameDates.h"

FacebookMobile::FacebookMobile() = default;

bool FacebookMobile::isLoggedIn() const
{
    return mExtensionAvailable;
}

void FacebookMobile::init(const std::string& userId, const std::string& accessToken)
{
    if (mExtensionAvailable)
        return;
    mUserId = userId.empty() ? std::string("debug-user") : userId;
    mAccessToken = accessToken;
    const auto& model = GameDates::getInstance();
    model->fb_me = nlohmann::json::array({{{"uid", mUserId}}});
    model->access_token = mAccessToken;
    model->init(false);
}

void FacebookMobile::ogAction(const std::string&, const std::string&, const std::string&)
{
    // Without the extension there is nothing to publish to.
}

bool FacebookMobile::CheckConnection() const
{
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    if (!monitor || monitor->isConnected())
        return true;
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
    return false;
}
