#include "ZestrelConsole/screens/components/ConsoleList.h"

#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"

std::shared_ptr<ConsoleList> ConsoleList::Create(float width, float height, const std::vector<std::string>& labels,
    bool multipleSelection, bool drillDown, OnChange onChange)
{
    auto list = std::make_shared<ConsoleList>();
    list->mMultiple = multipleSelection;
    list->mOnChange = std::move(onChange);
    list->Build(width, height, labels, drillDown);
    return list;
}

void ConsoleList::Build(float width, float height, const std::vector<std::string>& labels, bool drillDown)
{
    mScroll = engine::ScrollContainer::create(width, height);
    mScroll->setHorizontalScrollEnabled(false);
    addChild(mScroll);
    const float rowHeight = ConsoleKit::ROW_HEIGHT;
    std::weak_ptr<ConsoleList> weak = std::static_pointer_cast<ConsoleList>(shared_from_this());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float y = float(i) * rowHeight;
        auto row = ConsoleKit::Background(width, rowHeight - 1, ConsoleKit::CONTROL);
        row->setY(y);
        const int index = int(i);
        row->addEventListener(engine::Event::TOUCH, [weak, index, rowPtr = std::weak_ptr<engine::Quad>(row)](
                                                          engine::Event& event) {
            const auto self = weak.lock();
            const auto target = rowPtr.lock();
            if (self && target && ConsoleKit::TappedOn(event, *target))
                self->TapRow(index);
        });
        mScroll->content()->addChild(row);
        mRows.push_back(row);
        auto text = ConsoleKit::Label(width - 40, rowHeight - 1, labels[i], 13);
        text->setX(12);
        text->setY(y);
        mScroll->content()->addChild(text);
        if (drillDown) {
            auto arrow = ConsoleKit::Label(20, rowHeight - 1, ">", 14, ConsoleKit::DIM_TEXT, engine::HAlign::Center);
            arrow->setX(width - 26);
            arrow->setY(y);
            mScroll->content()->addChild(arrow);
        }
    }
    Paint();
}

void ConsoleList::TapRow(int index)
{
    if (index < 0 || index >= RowCount())
        return;
    if (mMultiple) {
        if (!mSelected.erase(index))
            mSelected.insert(index);
    } else {
        if (mSelected.count(index))
            return;
        mSelected = {index};
    }
    Changed();
}

void ConsoleList::SelectAll()
{
    for (int i = 0; i < RowCount(); ++i)
        mSelected.insert(i);
    Changed();
}

void ConsoleList::ClearSelection()
{
    mSelected.clear();
    Changed();
}

void ConsoleList::Changed()
{
    Paint();
    const auto keep = shared_from_this();
    if (const auto onChange = mOnChange)
        onChange(Selected());
}

void ConsoleList::Paint()
{
    for (int i = 0; i < RowCount(); ++i)
        mRows[std::size_t(i)]->setColor(mSelected.count(i) ? ConsoleKit::ACCENT : ConsoleKit::CONTROL);
}
