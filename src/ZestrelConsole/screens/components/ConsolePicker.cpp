#include "ZestrelConsole/screens/components/ConsolePicker.h"

#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "ZestrelConsole/screens/components/ConsoleList.h"

std::shared_ptr<ConsolePicker> ConsolePicker::Create(float width, std::vector<std::string> items)
{
    auto picker = std::make_shared<ConsolePicker>();
    picker->mWidth = width;
    picker->mItems = std::move(items);
    picker->Build();
    return picker;
}

void ConsolePicker::Build()
{
    std::weak_ptr<ConsolePicker> weak = std::static_pointer_cast<ConsolePicker>(shared_from_this());
    mButton = ConsoleButton::Create(Selected() + "  v", mWidth, [weak] {
        if (const auto self = weak.lock())
            self->Open();
    });
    addChild(mButton);
}

void ConsolePicker::Open()
{
    if (mList)
        return;
    std::weak_ptr<ConsolePicker> weak = std::static_pointer_cast<ConsolePicker>(shared_from_this());
    mList = ConsoleList::Create(mWidth, ConsoleKit::ROW_HEIGHT * float(mItems.size()), mItems, false, false,
        [weak](const std::vector<int>& selected) {
            if (const auto self = weak.lock(); self && !selected.empty())
                self->Choose(selected.front());
        });
    mList->setY(ConsoleKit::BUTTON_HEIGHT);
    addChild(mList);
}

void ConsolePicker::Choose(int index)
{
    if (index < 0 || index >= int(mItems.size()))
        return;
    mSelected = index;
    mButton->SetText(Selected() + "  v");
    if (mList) {
        mList->removeFromParent();
        mList.reset();
    }
}
