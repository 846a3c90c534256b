#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Structs/IntPoint.h"
#include "GamePlay/LevelField/Boosters/IBooster.h"
#include "TouchableRequests.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
class DisplayObjectContainer;
class Image;
class Sound;
class Stage;
class Texture;
class TouchEvent;
}
class SoundsResources;
class VisibleItem;

// What the net, the rake and the spray share: locking the board, the settings and the
// buttons, the control panel, the cursor, the pick of one cell (a tap and Start on phones,
// hover and click on the web), the cancel and the end of a use. Each booster holds one and
// fills in its own valid targets and effect.
class BoosterTargeting {
public:
    struct Hooks {
        std::function<bool(const VisibleItem&)> isValidItem;
        // The booster's own answer to the cursor standing on a cell (the rake dims).
        std::function<void(int x, int y)> onCursorCell;
        // The cursor is about to show on the board.
        std::function<void()> onShowCursor;
        std::function<void()> onCancel;
        // A valid pick: the booster's sound has played and the game is locked; the effect
        // ends with AllDone.
        std::function<void(int x, int y)> takeItem;
        // The booster's sound, played at a valid pick.
        std::function<std::shared_ptr<engine::Sound>(const SoundsResources&)> sound;
    };

    BoosterTargeting(std::string name, std::string className, bool mobile, const std::shared_ptr<engine::Texture>& cursorTexture);
    ~BoosterTargeting();
    BoosterTargeting(const BoosterTargeting&) = delete;
    BoosterTargeting& operator=(const BoosterTargeting&) = delete;

    void SetHooks(Hooks hooks) { mHooks = std::move(hooks); }
    void Activate(const std::shared_ptr<IBooster>& self, IBooster::Callback onComplete);
    void Deactivate(IBooster::Callback onComplete);
    // Mobile: the click on the cell picked last; the web picks by click.
    void Start();
    void DoClick(int x, int y);
    void AllDone();
    void Delete();

    bool IsActive() const { return mActive; }
    bool IsMobile() const { return mMobile; }
    const std::string& Name() const { return mName; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Layer() const { return mLayer; }
    const std::shared_ptr<engine::Image>& Cursor() const { return mCursor; }
    const IntPoint& LastPickedCell() const { return mLastPicked; }

private:
    void OnBoostersControlPanelShowed();
    void OnStageTouch(engine::TouchEvent& event);
    // The board cell under a stage point into mCell; false off the board.
    bool CellAt(float stageX, float stageY);
    void PlaceCursor(int x, int y);
    void AttachStageListener();
    void DetachStageListener();
    void SetGameTouchable(bool touchable);

    std::string mName;
    std::string mClassName;
    bool mMobile;
    Hooks mHooks;
    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::shared_ptr<engine::Image> mCursor;
    std::weak_ptr<IBooster> mSelf;
    IBooster::Callback mOnComplete;
    bool mActive = false;
    IntPoint mLastPicked;
    IntPoint mCell;
    std::weak_ptr<engine::Stage> mStage;
    engine::EventDispatcher::ListenerId mStageListener = 0;
    bool mListening = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
