#include "Common/PopupLibrary/PopupsManager.h"

#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>

PopupsManager::PopupsManager()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
{
}

void PopupsManager::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    layer->addChild(mContainer);
}

bool PopupsManager::IsPopupVisible(int id) const
{
    return std::any_of(mVisible.begin(), mVisible.end(), [id](const Visible& v) { return v.id == id; });
}

bool PopupsManager::IsQueued(int id) const
{
    return std::any_of(mQueue.begin(), mQueue.end(), [id](const Queued& q) { return q.id == id; });
}

void PopupsManager::ShowPopup(int id, PopupArgs /*args*/, bool /*darkLayer*/, bool gameTouchable)
{
    if (IsPopupVisible(id))
        return;
    mVisible.push_back({id, !gameTouchable});
    if (!gameTouchable)
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->SetGameTouchable(false, mRequesterId);
}

void PopupsManager::HidePopup(int id)
{
    const auto found = std::find_if(mVisible.begin(), mVisible.end(), [id](const Visible& v) { return v.id == id; });
    if (found == mVisible.end())
        return;
    const bool locks = found->locks;
    mVisible.erase(found);
    if (locks)
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->SetGameTouchable(true, mRequesterId);
    ShowAllQueue();
}

void PopupsManager::AddToQueue(int id, int priority, PopupArgs args)
{
    if (IsQueued(id))
        return;
    mQueue.push_back({id, priority, std::move(args)});
}

void PopupsManager::ShowAllQueue()
{
    if (!mVisible.empty() || mQueue.empty())
        return;
    const auto next = std::min_element(mQueue.begin(), mQueue.end(),
        [](const Queued& a, const Queued& b) { return a.priority < b.priority; });
    Queued entry = std::move(*next);
    mQueue.erase(next);
    ShowPopup(entry.id, std::move(entry.args));
}

void PopupsManager::HideAllPopups()
{
    mQueue.clear();
    while (!mVisible.empty()) {
        const Visible last = mVisible.back();
        mVisible.pop_back();
        if (last.locks)
            if (ZestrelGame* root = ZestrelGame::Instance())
                root->SetGameTouchable(true, mRequesterId);
    }
}

void PopupsManager::FullInitPopups(const std::vector<int>& /*ids*/, const std::vector<PopupArgs>& /*args*/,
    std::function<void()> completion)
{
    // Nothing to pre-build until the popups exist.
    if (completion)
        completion();
}
