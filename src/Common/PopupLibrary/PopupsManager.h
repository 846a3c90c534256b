#pragma once

#include "Common/PopupLibrary/PopupArgs.h"
#include "TouchableRequests.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class DisplayObjectContainer;
}

// The popup registry, queue and show/hide rules. The popups themselves are not built yet:
// a shown popup is an entry in the list of visible ones, holding its touch lock until it
// is hidden.
class PopupsManager {
public:
    PopupsManager();

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer);

    void ShowPopup(int id, PopupArgs args = nullptr, bool darkLayer = true, bool gameTouchable = false);
    void HidePopup(int id);
    void AddToQueue(int id, int priority, PopupArgs args = nullptr);
    void ShowAllQueue();
    void HideAllPopups();
    void FullInitPopups(const std::vector<int>& ids, const std::vector<PopupArgs>& args, std::function<void()> completion);
    int CurrentlyVisiblePopupsCount() const { return static_cast<int>(mVisible.size()); }
    bool IsPopupVisible(int id) const;
    bool IsQueued(int id) const;

    void OnResize() {}
    void OnNormalizeCoords() {}

    TouchableRequests::RequesterId RequesterId() const { return mRequesterId; }

private:
    struct Visible {
        int id;
        bool locks;
    };
    struct Queued {
        int id;
        int priority;
        PopupArgs args;
    };

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::vector<Visible> mVisible;
    std::vector<Queued> mQueue;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
