#pragma once

#include "ZestrelConsole/commands/OpenGraphCommands.h"
#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Console;
class ConsoleButton;
class ConsoleList;

// A friend picker laid over the Graph Api screen: the friends in a list, Cancel and Submit.
class FriendsPanel : public engine::DisplayObjectContainer {
public:
    static constexpr const char* SELECT_ONE_ALERT = "Please select at least one friend";
    using FriendItem = OpenGraphCommands::FriendItem;

    FriendsPanel() = default;

    const std::string& Title() const { return mTitle; }
    bool AllowMultipleSelection() const { return mAllowMultipleSelection; }
    const std::shared_ptr<ConsoleList>& List() const { return mList; }
    const std::shared_ptr<ConsoleButton>& SubmitButton() const { return mSubmit; }
    const std::shared_ptr<ConsoleButton>& CancelButton() const { return mCancel; }
    // The ids of the selected friends, in the list's order.
    std::vector<std::string> SelectedIds() const;

    // True when at least one friend is selected; otherwise alerts and gives false.
    virtual bool onSubmitButton();
    void onCancelButton();

protected:
    void Build(std::weak_ptr<Console> host, const std::string& title, bool allowMultipleSelection,
        std::vector<FriendItem> items, float width, float height);
    // The x of the next button on the bottom line, and its y.
    float NextButtonX() const;
    float ButtonsY() const { return mButtonsY; }
    // With a selection: closes the panel, then hands the selected ids on.
    bool SubmitTo(const std::function<void(const std::vector<std::string>& ids)>& send);

    std::weak_ptr<Console> mHost;
    std::string mTitle;
    bool mAllowMultipleSelection = false;
    std::vector<FriendItem> mItems;
    std::shared_ptr<ConsoleList> mList;
    std::shared_ptr<ConsoleButton> mCancel;
    std::shared_ptr<ConsoleButton> mSubmit;
    float mButtonsY = 0;
};
