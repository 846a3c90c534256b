/*
 * Lists the menu's rows and turns a chosen row into an event for the console. The list knows only
 * labels and indices, so ROWS serves both to fill it and to look up the event.
 */
#include "ZestrelConsole/screens/MainMenuScreen.h"

#include "ZestrelConsole/Console.h"
#include "ZestrelConsole/screens/components/ConsoleList.h"

std::shared_ptr<MainMenuScreen> MainMenuScreen::Create(std::weak_ptr<Console> host)
{
    auto screen = std::make_shared<MainMenuScreen>();
    screen->Build(std::move(host));
    return screen;
}

void MainMenuScreen::Build(std::weak_ptr<Console> host)
{
    BuildFrame(std::move(host), "Zestrel Console", false, true);
    std::vector<std::string> labels;
    // The labels keep the order of ROWS, because the callback uses the selected index to find the
    // row again.
    for (const auto& row : ROWS)
        labels.emplace_back(row.label);
    std::weak_ptr<MainMenuScreen> weak = std::static_pointer_cast<MainMenuScreen>(shared_from_this());
    mList = ConsoleList::Create(Width(), Height() - Top(), labels, false, true, [weak](const std::vector<int>& selected) {
        const auto self = weak.lock();
        if (self && !selected.empty())
            self->Dispatch(ROWS[std::size_t(selected.front())].event);
    });
    mList->setY(Top());
    addChild(mList);
    // The docked menu of a tablet starts on its first row.
    if (const auto console = Host(); console && console->Tablet())
        mList->TapRow(0);
}
