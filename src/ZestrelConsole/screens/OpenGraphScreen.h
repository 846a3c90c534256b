#pragma once

#include "ZestrelConsole/commands/OpenGraphCommands.h"
#include "ZestrelConsole/screens/ConsoleScreenBase.h"

#include <memory>
#include <optional>
#include <vector>

class ConsoleButton;
class ConsolePicker;
class ConsoleTextInput;
class FriendsPanel;

// The graph test screen: raw graph requests, and the friend-behind story and app requests
// on friends picked from a list.
class OpenGraphScreen : public ConsoleScreenBase {
public:
    static std::shared_ptr<OpenGraphScreen> Create(std::weak_ptr<Console> host);
    OpenGraphScreen() = default;
    ~OpenGraphScreen() override;

    void Release() override;
    void Submit();
    void FriendBehind();
    void AppRequest();

    const std::shared_ptr<ConsolePicker>& MethodPicker() const { return mMethod; }
    const std::shared_ptr<ConsoleTextInput>& PathInput() const { return mPath; }
    const std::shared_ptr<ConsoleButton>& SubmitButton() const { return mSubmit; }
    const std::shared_ptr<ConsoleButton>& FriendBehindButton() const { return mFriendBehind; }
    const std::shared_ptr<ConsoleButton>& AppRequestButton() const { return mAppRequest; }
    std::shared_ptr<FriendsPanel> Panel() const;
    OpenGraphCommands* Commands() const { return mCommands.get(); }

private:
    void Build(std::weak_ptr<Console> host);
    void OpenPanel(std::shared_ptr<FriendsPanel> panel);
    // The friends to pick from, or none after the alert that says why.
    std::optional<std::vector<OpenGraphCommands::FriendItem>> FriendsOrAlert();

    std::shared_ptr<OpenGraphCommands> mCommands;
    std::shared_ptr<ConsolePicker> mMethod;
    std::shared_ptr<ConsoleTextInput> mPath;
    std::shared_ptr<ConsoleButton> mSubmit;
    std::shared_ptr<ConsoleButton> mFriendBehind;
    std::shared_ptr<ConsoleButton> mAppRequest;
    std::weak_ptr<FriendsPanel> mPanel;
};
