/*
 * Declares a friend picker that keeps the command object its Submit needs and leaves list, buttons
 * and Cancel to the base panel.
 */
#pragma once

#include "ZestrelConsole/screens/components/FriendsPanel.h"

class FriendBehindPanel : public FriendsPanel {
public:
    static std::shared_ptr<FriendBehindPanel> Create(std::shared_ptr<OpenGraphCommands> commands, std::weak_ptr<Console> host,
        const std::string& title, bool allowMultipleSelection, std::vector<FriendItem> items, float width, float height);
    FriendBehindPanel() = default;

    bool onSubmitButton() override;

private:
    std::shared_ptr<OpenGraphCommands> mCommands;
};
