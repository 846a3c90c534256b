/*
 * Lays out a friend picker and turns its list's selection into friend ids. Build has to run first,
 * since the other methods read the list and buttons it creates. Submit goes through the virtual
 * onSubmitButton, and an override can call SubmitTo to check, close and send in one step.
 */
#include "ZestrelConsole/screens/components/FriendsPanel.h"

#include "ZestrelConsole/Console.h"
#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "ZestrelConsole/screens/components/ConsoleList.h"
#include "engine/display/Quad.h"

void FriendsPanel::Build(std::weak_ptr<Console> host, const std::string& title, bool allowMultipleSelection,
    std::vector<FriendItem> items, float width, float height)
{
    mHost = std::move(host);
    mTitle = title;
    mAllowMultipleSelection = allowMultipleSelection;
    mItems = std::move(items);
    addChild(ConsoleKit::Background(width, height));
    auto header = ConsoleKit::Header(title, width);
    addChild(header);
    mButtonsY = height - 30 - ConsoleKit::BUTTON_HEIGHT;
    std::vector<std::string> labels;
    for (const auto& item : mItems)
        labels.push_back(item.text);
    const float listTop = ConsoleKit::HEADER_HEIGHT + 10;
    mList = ConsoleList::Create(width - 20, mButtonsY - 10 - listTop, labels, allowMultipleSelection, false, nullptr);
    mList->setX(10);
    mList->setY(listTop);
    addChild(mList);
    // Weak, because the panel owns the buttons: a shared pointer in their callbacks would keep it
    // alive in a cycle.
    std::weak_ptr<FriendsPanel> weak = std::static_pointer_cast<FriendsPanel>(shared_from_this());
    mCancel = ConsoleButton::Create("Cancel", 80, [weak] {
        if (const auto self = weak.lock())
            self->onCancelButton();
    });
    mCancel->setX(10);
    mCancel->setY(mButtonsY);
    addChild(mCancel);
    const float submitX = NextButtonX();
    mSubmit = ConsoleButton::Create("Submit", 80, [weak] {
        if (const auto self = weak.lock())
            self->onSubmitButton();
    });
    mSubmit->setX(submitX);
    mSubmit->setY(mButtonsY);
    addChild(mSubmit);
}

// Until mSubmit exists this measures from Cancel: 10 + 80 + 10 puts Submit at 100, and a further
// button at 190.
float FriendsPanel::NextButtonX() const
{
    const auto& last = mSubmit ? mSubmit : mCancel;
    return last->x() + 80 + 10;
}

std::vector<std::string> FriendsPanel::SelectedIds() const
{
    std::vector<std::string> ids;
    // The rows were made from mItems in order, so a row's index finds its friend.
    for (const int index : mList->Selected())
        ids.push_back(mItems[std::size_t(index)].id);
    return ids;
}

bool FriendsPanel::onSubmitButton()
{
    if (!mList->Selected().empty())
        return true;
    if (const auto console = mHost.lock())
        console->Alert(SELECT_ONE_ALERT);
    return false;
}

bool FriendsPanel::SubmitTo(const std::function<void(const std::vector<std::string>& ids)>& send)
{
    // Qualified to reach the base check; a virtual call would re-enter an override that itself
    // calls SubmitTo.
    if (!FriendsPanel::onSubmitButton())
        return false;
    // Leaving the parent may drop the last owner, so this keeps the panel alive until send
    // returns.
    const auto keep = shared_from_this();
    const auto ids = SelectedIds();
    removeFromParent();
    send(ids);
    return true;
}

void FriendsPanel::onCancelButton() { removeFromParent(); }
