/*
 * Runs one use of an aimed booster as a chain of steps. Activate locks the board and opens the
 * control panel; once the panel has shown, a listener on the stage starts turning touches into
 * board cells. A valid pick goes through DoClick to the takeItem hook, and the booster answers
 * with AllDone when its effect ends, while Deactivate is the way out without a use. mActive spans
 * the whole use, mListening only the aiming, and callbacks that may come late hold the booster
 * weakly.
 */
#include "GamePlay/LevelField/Boosters/BoosterTargeting.h"

#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Boosters/BoostersData.h"
#include "GamePlay/Boosters/BoostersLogic.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/EffectSounds.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemSelector.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"

namespace {

// Null while there is no HUD, so callers test the result and go on without buttons or panel.
std::shared_ptr<IBoostersHUD> BoostersHUD()
{
    const auto hud = GamePlay::HUDInstance();
    return hud ? hud->BoostersHUDInstance() : nullptr;
}

std::shared_ptr<ISettingsHUD> SettingsHUD()
{
    const auto hud = GamePlay::HUDInstance();
    return hud ? hud->SettingsHUDInstance() : nullptr;
}

}  // namespace

BoosterTargeting::BoosterTargeting(std::string name, std::string className, bool mobile,
                                   const std::shared_ptr<engine::Texture>& cursorTexture)
    : mName(std::move(name))
    , mClassName(std::move(className))
    , mMobile(mobile)
    , mLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mCursor(ImageRoutines::NewDefaultImage(cursorTexture))
{
    // The layer takes no touches, so the cursor does not become a touch target over the board;
    // picks come from the stage.
    mLayer->setTouchable(false);
    mLayer->setVisible(false);
    mLayer->addChild(mCursor);
}

BoosterTargeting::~BoosterTargeting()
{
    // The stage listener captures a bare this, so it has to be off the stage before the object
    // goes.
    DetachStageListener();
}

void BoosterTargeting::SetGameTouchable(bool touchable)
{
    if (const auto field = GamePlay::LevelFieldInstance())
        field->SetTouchableState(touchable);
    if (const auto settings = SettingsHUD())
        settings->SetTouchableStatus(touchable);
}

// A second call during a use is a fatal error. The board is locked before the panel opens, so it
// cannot be played while the panel is still on its way in.
void BoosterTargeting::Activate(const std::shared_ptr<IBooster>& self, IBooster::Callback onComplete)
{
    if (mActive)
        UtilFunctions::FatalError(mClassName + "::Activate - is called when is active");
    mActive = true;
    mSelf = self;
    mOnComplete = std::move(onComplete);
    if (const auto field = GamePlay::LevelFieldInstance())
        field->SetTouchableState(false);
    const auto bar = BoostersHUD();
    if (bar)
        bar->SetCurrentActivatedBooster(self);
    if (const auto settings = SettingsHUD())
        settings->SetTouchableStatus(false);
    std::weak_ptr<IBooster> alive = self;
    // The panel may finish showing after the booster is gone or after Delete has cleared mActive;
    // in either case aiming must not begin.
    const auto onShowed = [this, alive] {
        if (alive.lock() && mActive)
            OnBoostersControlPanelShowed();
    };
    // Without a bar there is no panel to wait for, and aiming begins at once.
    if (bar)
        bar->ShowBoostersControlPanel(onShowed);
    else
        onShowed();
    if (const auto field = GamePlay::LevelFieldInstance()) {
        field->ThornsInfectingHandlerInstance()->IncDestroyedThornsFromLastMatch();
        field->ItemSelectorInstance()->Reset();
    }
    // On the web the active button stays clickable: a second click cancels.
    if (bar) {
        if (mMobile)
            bar->SetTouchableStatusForAllBoosters(false);
        else
            bar->SetTouchableStatusForBoostersButOne(mName, false);
    }
}

void BoosterTargeting::OnBoostersControlPanelShowed()
{
    mLayer->setVisible(true);
    AttachStageListener();
    if (mHooks.onShowCursor)
        mHooks.onShowCursor();
    // Until a tap moves the aim, Start on a phone acts on cell (0, 0).
    PlaceCursor(0, 0);
    mLastPicked.SetTo(0, 0);
}

void BoosterTargeting::PlaceCursor(int x, int y)
{
    if (const auto field = GamePlay::LevelFieldInstance()) {
        mCursor->setX(static_cast<float>(field->LevelCoordToSpriteCoord(x)));
        mCursor->setY(static_cast<float>(field->LevelCoordToSpriteCoord(y)));
    }
    if (mHooks.onCursorCell)
        mHooks.onCursorCell(x, y);
}

// mCell may hold a cell off the board when this returns false, so it is used only after true. On a
// board 8 wide, x = 7 passes and x = 8 fails.
bool BoosterTargeting::CellAt(float stageX, float stageY)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return false;
    field->GlobalCoordsToLevelCoords(stageX, stageY, mCell);
    return mCell.x >= 0 && mCell.y >= 0 && mCell.x < field->LevelWidth() && mCell.y < field->LevelHeight();
}

void BoosterTargeting::OnStageTouch(engine::TouchEvent& event)
{
    if (!mListening)
        return;
    for (const auto& touch : event.touches()) {
        const auto phase = touch->phase();
        if (mMobile) {
            // A tap only moves the cursor and remembers the cell, valid target or not; the target
            // is tested when Start is pressed.
            if (phase == engine::TouchPhase::Ended && CellAt(touch->globalX(), touch->globalY())) {
                PlaceCursor(mCell.x, mCell.y);
                mLastPicked = mCell;
            }
        } else if (phase == engine::TouchPhase::Hover) {
            if (CellAt(touch->globalX(), touch->globalY()))
                PlaceCursor(mCell.x, mCell.y);
        } else if (phase == engine::TouchPhase::Ended && CellAt(touch->globalX(), touch->globalY())) {
            const IntPoint cell = mCell;
            // At most one click is handled per event, since a valid one has already removed the
            // listener and begun the effect.
            DoClick(cell.x, cell.y);
            return;
        }
    }
}

void BoosterTargeting::Start()
{
    // mListening drops at a valid pick, so pressing Start again during the effect does nothing.
    if (mMobile && mActive && mListening)
        DoClick(mLastPicked.x, mLastPicked.y);
}

// An invalid target returns before anything changes, leaving the listener on so the player can aim
// again. A valid one closes the aiming first, so one use takes one cell.
void BoosterTargeting::DoClick(int x, int y)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field || !mHooks.isValidItem || !mHooks.isValidItem(*field->GetItem(x, y)))
        return;
    DetachStageListener();
    // This also locks the booster's own button, which on the web had stayed clickable for a
    // cancel.
    if (const auto bar = BoostersHUD())
        bar->SetTouchableStatusForAllBoosters(false);
    if (mHooks.sound)
        PlayEffectSound(mHooks.sound);
    // Paired with ReportIdle in AllDone under the same id.
    GamePlay::ReportActive(mRequesterId);
    mHooks.takeItem(x, y);
}

// A cancel drops the callback given to Activate without calling it and calls the one passed here
// instead. The booster stays active until the panel has hidden, so activating it again before that
// is a fatal error.
void BoosterTargeting::Deactivate(IBooster::Callback onComplete)
{
    mLayer->setVisible(false);
    DetachStageListener();
    if (mHooks.onCancel)
        mHooks.onCancel();
    auto done = [this, alive = mSelf, onComplete = std::move(onComplete)] {
        // The strong reference keeps the booster, and this object inside it, alive through the
        // callback even if that lets go of the other references.
        const auto self = alive.lock();
        if (!self)
            return;
        mActive = false;
        mOnComplete = nullptr;
        SetGameTouchable(true);
        if (const auto bar = BoostersHUD())
            bar->SetTouchableStatusForAllBoosters(true);
        if (onComplete)
            onComplete(self);
    };
    if (const auto bar = BoostersHUD())
        bar->HideBoostersControlPanel(std::move(done));
    else
        done();
}

// The use is recorded here, after the effect, so a cancelled booster is not counted. The level
// flow is told last, once input is open and the callback has run.
void BoosterTargeting::AllDone()
{
    auto done = [this, alive = mSelf] {
        const auto self = alive.lock();
        if (!self)
            return;
        if (const auto logic = GamePlay::BoostersLogicInstance())
            logic->BoostersDataInstance()->OnUseBooster(mName);
        SetGameTouchable(true);
        if (const auto bar = BoostersHUD())
            bar->SetTouchableStatusForAllBoosters(true);
        GamePlay::ReportIdle(mRequesterId);
        mLayer->setVisible(false);
        mActive = false;
        // Moved out and cleared before the call, so the callback may activate the booster again
        // without its new callback being wiped.
        auto callback = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (callback)
            callback(self);
        if (const auto field = GamePlay::LevelFieldInstance())
            field->LevelFlowInstance()->AfterUsedDestructiveBooster();
    };
    if (const auto bar = BoostersHUD())
        bar->HideBoostersControlPanel(std::move(done));
    else
        done();
}

void BoosterTargeting::AttachStageListener()
{
    // Detaching first keeps it to one listener, since mStageListener holds a single id. Without a
    // stage mListening stays false, and neither touches nor Start pick anything.
    DetachStageListener();
    ZestrelGame* root = ZestrelGame::Instance();
    const auto stage = root ? root->stage() : nullptr;
    if (!stage)
        return;
    mStage = stage;
    mStageListener = stage->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
        OnStageTouch(static_cast<engine::TouchEvent&>(event));
    });
    mListening = true;
}

void BoosterTargeting::DetachStageListener()
{
    if (!mListening)
        return;
    // Cleared even when the stage has gone, so a repeated call returns at the top.
    mListening = false;
    if (const auto stage = mStage.lock())
        stage->removeEventListener(engine::Event::TOUCH, mStageListener);
}

void BoosterTargeting::Delete()
{
    DetachStageListener();
    if (mLayer) {
        mLayer->removeFromParent();
        mLayer->removeChildren(true);
    }
    mOnComplete = nullptr;
    // The hooks can capture the booster, so they are dropped along with its callback.
    mHooks = {};
    mActive = false;
}
