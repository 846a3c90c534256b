#pragma once

#include "ZestrelConsole/screens/components/FriendsPanel.h"

class AppRequestPanel : public FriendsPanel {
public:
    static std::shared_ptr<AppRequestPanel> Create(std::shared_ptr<OpenGraphCommands> commands, std::weak_ptr<Console> host,
        const std::string& title, bool allowMultipleSelection, std::vector<FriendItem> items, float width, float height);
    AppRequestPanel() = default;

    bool onSubmitButton() override;
    // With nothing selected selects every friend; otherwise clears the selection.
    void onSelectAllButton();
    const std::shared_ptr<ConsoleButton>& SelectAllButton() const { return mSelectAll; }

private:
    std::shared_ptr<OpenGraphCommands> mCommands;
    std::shared_ptr<ConsoleButton> mSelectAll;
};
