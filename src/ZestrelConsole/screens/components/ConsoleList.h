#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Quad;
class ScrollContainer;
}

// A scrolling list of text rows, with one or several rows selectable; each change of
// selection is reported with the selected rows in list order.
class ConsoleList : public engine::DisplayObjectContainer {
public:
    using OnChange = std::function<void(const std::vector<int>& selected)>;

    static std::shared_ptr<ConsoleList> Create(float width, float height, const std::vector<std::string>& labels,
        bool multipleSelection, bool drillDown, OnChange onChange);
    ConsoleList() = default;

    std::vector<int> Selected() const { return {mSelected.begin(), mSelected.end()}; }
    int RowCount() const { return int(mRows.size()); }
    // A tap on a row (the touch handler and tests).
    void TapRow(int index);
    void SelectAll();
    void ClearSelection();

private:
    void Build(float width, float height, const std::vector<std::string>& labels, bool drillDown);
    void Paint();
    void Changed();

    bool mMultiple = false;
    std::set<int> mSelected;
    OnChange mOnChange;
    std::shared_ptr<engine::ScrollContainer> mScroll;
    std::vector<std::shared_ptr<engine::Quad>> mRows;
};
