#include "ZestrelConsole/screens/components/AppRequestPanel.h"

#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleList.h"

std::shared_ptr<AppRequestPanel> AppRequestPanel::Create(std::shared_ptr<OpenGraphCommands> commands,
    std::weak_ptr<Console> host, const std::string& title, bool allowMultipleSelection, std::vector<FriendItem> items,
    float width, float height)
{
    auto panel = std::make_shared<AppRequestPanel>();
    panel->mCommands = std::move(commands);
    panel->Build(std::move(host), title, allowMultipleSelection, std::move(items), width, height);
    std::weak_ptr<AppRequestPanel> weak = panel;
    panel->mSelectAll = ConsoleButton::Create("Select All", 80, [weak] {
        if (const auto self = weak.lock())
            self->onSelectAllButton();
    });
    panel->mSelectAll->setX(panel->NextButtonX());
    panel->mSelectAll->setY(panel->ButtonsY());
    panel->addChild(panel->mSelectAll);
    return panel;
}

void AppRequestPanel::onSelectAllButton()
{
    if (mList->Selected().empty())
        mList->SelectAll();
    else
        mList->ClearSelection();
}

bool AppRequestPanel::onSubmitButton()
{
    return SubmitTo([this](const std::vector<std::string>& ids) {
        if (mCommands)
            mCommands->commonAppRequest(ids);
    });
}
