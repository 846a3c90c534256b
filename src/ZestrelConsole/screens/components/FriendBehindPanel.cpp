/*
 * Shows a friend picker whose Submit sends the first selected friend's id to requestFriendBehind,
 * with the selection check and the closing done by the base panel.
 */
#include "ZestrelConsole/screens/components/FriendBehindPanel.h"

#include "ZestrelConsole/screens/components/ConsoleList.h"

std::shared_ptr<FriendBehindPanel> FriendBehindPanel::Create(std::shared_ptr<OpenGraphCommands> commands,
    std::weak_ptr<Console> host, const std::string& title, bool allowMultipleSelection, std::vector<FriendItem> items,
    float width, float height)
{
    auto panel = std::make_shared<FriendBehindPanel>();
    panel->mCommands = std::move(commands);
    panel->Build(std::move(host), title, allowMultipleSelection, std::move(items), width, height);
    return panel;
}

bool FriendBehindPanel::onSubmitButton()
{
    // SubmitTo calls this with at least one id, so front() has an element.
    return SubmitTo([this](const std::vector<std::string>& ids) {
        if (mCommands)
            mCommands->requestFriendBehind(ids.front());
    });
}
