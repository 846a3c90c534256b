#include "ZestrelConsole/screens/OpenGraphScreen.h"

#include "ZestrelConsole/commands/OpenGraphCommands.h"
#include "ZestrelConsole/screens/components/AppRequestPanel.h"
#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "ZestrelConsole/screens/components/ConsolePicker.h"
#include "ZestrelConsole/screens/components/ConsoleTextInput.h"
#include "ZestrelConsole/screens/components/FriendBehindPanel.h"
#include "engine/text/TextField.h"

std::shared_ptr<OpenGraphScreen> OpenGraphScreen::Create(std::weak_ptr<Console> host)
{
    auto screen = std::make_shared<OpenGraphScreen>();
    screen->Build(std::move(host));
    return screen;
}

OpenGraphScreen::~OpenGraphScreen() { Release(); }

void OpenGraphScreen::Release()
{
    if (mCommands)
        mCommands->dispose();
    mCommands.reset();
    if (mPath)
        mPath->Blur();
}

void OpenGraphScreen::Build(std::weak_ptr<Console> host)
{
    BuildFrame(std::move(host), "Graph Api", true);
    std::weak_ptr<OpenGraphScreen> weak = std::static_pointer_cast<OpenGraphScreen>(shared_from_this());
    mCommands = std::make_shared<OpenGraphCommands>([weak](const std::string& message) {
        if (const auto self = weak.lock())
            self->Alert(message);
    });
    const auto action = [weak](void (OpenGraphScreen::*what)()) {
        return [weak, what] {
            if (const auto self = weak.lock())
                ((*self).*what)();
        };
    };
    float y = Top() + 10;
    auto custom = ConsoleKit::Label(Width() - 20, 20, "Custom requests", 13, ConsoleKit::DIM_TEXT);
    custom->setBold(true);
    custom->setX(10);
    custom->setY(y);
    addChild(custom);
    y += 20 + 5;
    const float pickerY = y;
    y += ConsoleKit::BUTTON_HEIGHT + 5;
    mPath = ConsoleTextInput::Create(Width() - 20);
    mPath->setX(10);
    mPath->setY(y);
    addChild(mPath);
    y += ConsoleKit::BUTTON_HEIGHT + 5;
    mSubmit = ConsoleButton::Create("Submit", 90, action(&OpenGraphScreen::Submit));
    mSubmit->setX(10);
    mSubmit->setY(y);
    addChild(mSubmit);
    y += ConsoleKit::BUTTON_HEIGHT + 15;
    auto ours = ConsoleKit::Label(Width() - 20, 20, "Zestrel requests", 13, ConsoleKit::DIM_TEXT);
    ours->setBold(true);
    ours->setX(10);
    ours->setY(y);
    addChild(ours);
    y += 20 + 5;
    mFriendBehind = ConsoleButton::Create("FriendBehind", 110, action(&OpenGraphScreen::FriendBehind));
    mFriendBehind->setX(10);
    mFriendBehind->setY(y);
    addChild(mFriendBehind);
    mAppRequest = ConsoleButton::Create("AppRequest", 110, action(&OpenGraphScreen::AppRequest));
    mAppRequest->setX(10 + 110 + 5);
    mAppRequest->setY(y);
    addChild(mAppRequest);
    // Added last, so its open list lies over the controls below it.
    std::vector<std::string> methods(OpenGraphCommands::METHODS.begin(), OpenGraphCommands::METHODS.end());
    mMethod = ConsolePicker::Create(90, methods);
    mMethod->setX(10);
    mMethod->setY(pickerY);
    addChild(mMethod);
}

void OpenGraphScreen::Submit()
{
    if (mCommands)
        mCommands->customOpenGraphRequest(mPath->Text(), mMethod->Selected());
}

std::optional<std::vector<OpenGraphCommands::FriendItem>> OpenGraphScreen::FriendsOrAlert()
{
    if (!mCommands)
        return std::nullopt;
    auto friends = mCommands->getFriendList();
    if (!friends)
        Alert(OpenGraphCommands::CONNECT_ALERT);
    else if (friends->empty())
        Alert(OpenGraphCommands::NO_FRIENDS_ALERT);
    if (!friends || friends->empty())
        return std::nullopt;
    return friends;
}

void OpenGraphScreen::FriendBehind()
{
    if (auto friends = FriendsOrAlert())
        OpenPanel(FriendBehindPanel::Create(
            mCommands, mHost, "Send friends behind request", false, std::move(*friends), Width(), Height() - Top()));
}

void OpenGraphScreen::AppRequest()
{
    if (auto friends = FriendsOrAlert())
        OpenPanel(AppRequestPanel::Create(
            mCommands, mHost, "Send application request", true, std::move(*friends), Width(), Height() - Top()));
}

void OpenGraphScreen::OpenPanel(std::shared_ptr<FriendsPanel> panel)
{
    if (const auto open = mPanel.lock())
        open->removeFromParent();
    panel->setY(Top());
    addChild(panel);
    mPanel = panel;
}

std::shared_ptr<FriendsPanel> OpenGraphScreen::Panel() const
{
    auto panel = mPanel.lock();
    return panel && panel->parent() ? panel : nullptr;
}
