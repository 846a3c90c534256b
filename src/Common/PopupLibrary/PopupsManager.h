#pragma once

#include <optional>

#include "engine/geom/Point.h"

#include "Common/PopupLibrary/PopupArgs.h"
#include "Common/PopupLibrary/PopupId.h"
#include "TouchableRequests.h"
#include "engine/events/EventDispatcher.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class DisplayObjectContainer;
class Quad;
class Stage;
class TouchEvent;
}
class PopupBase;
class PopupsSkins;

// Owns every popup: one instance per id, shown at once (stacked) or one after another from
// a priority queue, above one shared dark layer, with the game's touches locked from the
// first show to the last hide.
class PopupsManager : public engine::EventDispatcher {
public:
    static constexpr const char* INIT_POPUP_COMPLETE = "init popup complete";
    static constexpr double SHOW_TIME = 0.4;
    static constexpr double HIDE_TIME = 0.5;
    static constexpr double DARK_FADE_TIME = 0.1;

    using Factory = std::function<std::shared_ptr<PopupBase>()>;
    // The id's popup class; an id without one is never shown, queued or pre-warmed.
    static void RegisterPopupClass(int id, Factory factory);
    static bool HasPopupClass(int id);

    PopupsManager();
    ~PopupsManager() override;

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer);
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& layer, int index);
    void RemoveFromParent();
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const;

    void ShowPopup(int id, PopupArgs args = {}, bool needDarkLayer = true, bool gameTouchable = false);
    void AddToQueue(int id, int priority, PopupArgs args = {});
    void ShowAllQueue();
    void HidePopup(int id);
    void HideAllPopups();
    void FullInitPopups(std::vector<int>& ids, std::vector<PopupArgs>& args, std::function<void()> onComplete);
    void FullInitPopups(std::vector<int>&& ids, std::vector<PopupArgs>&& args, std::function<void()> onComplete)
    {
        FullInitPopups(ids, args, std::move(onComplete));
    }

    std::shared_ptr<PopupBase> GetPopupInstance(int id);
    bool IsPopupCurrentlyVisible(int id) const;
    // Older name kept for the shell's callers.
    bool IsPopupVisible(int id) const { return IsPopupCurrentlyVisible(id); }
    bool IsQueued(int id) const;
    int CurrentlyVisiblePopupsCount() const;
    bool HavePopupsInProgress() const { return !mPopupsQueue.empty() || mCountVisiblePopups > 0; }
    const std::shared_ptr<PopupsSkins>& PopupsSkinsInstance();

    void OnResize();
    void OnNormalizeCoords();

    // A touch event that reached the stage: its began touch goes to the current popup.
    void OnSpriteTouch(const engine::TouchEvent& event);
    // One stage frame of the pre-warm.
    void OnPreWarmFrame();

    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }
    const std::shared_ptr<engine::Quad>& DarkLayer() const { return mFullScreenLayer; }
    const std::shared_ptr<PopupBase>& CurrentPopup() const { return mCurrentPopup; }
    TouchableRequests::RequesterId RequesterId() const { return mRequesterId; }

private:
    struct QueuedPopupStruct {
        QueuedPopupStruct(int popup, int priority, PopupArgs arguments = {})
            : Popup(popup), Arguments(std::move(arguments)), Priority(priority)
        {
        }
        int Popup;
        PopupArgs Arguments;
        int Priority;
    };

    void CreateDarkLayer();
    void SetGameTouchableState(bool touchable);
    void ShowNextPopupFromQueue();
    void OnHideComplete(int id, const std::shared_ptr<PopupBase>& popup);
    void TestForFadeOutFullScreenQuad();
    void ListenToStage(const std::shared_ptr<engine::Stage>& stage);
    void StopPreWarm();
    void ReplayTapWhileSliding(const std::shared_ptr<PopupBase>& shown);
    // Beyond any finger or the mouse, so a replayed tap never ends a real touch.
    static constexpr int REPLAYED_TAP_ID = 1 << 20;

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::Quad> mFullScreenLayer;
    std::shared_ptr<PopupBase> mCurrentPopup;
    int mCountVisiblePopups = 0;
    std::shared_ptr<PopupsSkins> mPopupsSkins;
    std::vector<bool> mGameTouchableStateStack;
    std::vector<QueuedPopupStruct> mPopupsQueue;
    std::array<std::shared_ptr<PopupBase>, PopupId::LAST_POPUP + 1> mPopupInstancesArray{};
    std::array<bool, PopupId::LAST_POPUP + 1> mShowedPopups{};
    std::shared_ptr<void> mDarkFadeOut;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();

    // Pre-warm state.
    std::vector<int> mPreWarmIds;
    std::vector<PopupArgs> mPreWarmArgs;
    std::function<void()> mPreWarmComplete;
    int mPreWarmCounter = 0;
    size_t mPreWarmIndex = 0;
    bool mPreWarming = false;
    engine::EventDispatcher::ListenerId mFrameListener = 0;

    // A tap on a popup that is still sliding in, in the popup's own coordinates: the layer
    // takes no touches then, so the tap is played again where it landed once the slide ends.
    std::weak_ptr<PopupBase> mSlidingPopup;
    std::optional<engine::Point> mTapWhileSliding;

    std::weak_ptr<engine::Stage> mStage;
    engine::EventDispatcher::ListenerId mStageTouchListener = 0;
    engine::EventDispatcher::ListenerId mAddedListener = 0;
};
