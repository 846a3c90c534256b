/*
 * Shows and hides popups over a shared dark layer, with one sprite as their parent. ShowPopup
 * initialises a cached instance, slides it in and blocks touches until the slide ends; HidePopup
 * slides it out, and OnHideComplete then undoes the bookkeeping and starts the next queued popup.
 * The visible flags, the visible count and the stack of touch states describe the same popups and
 * are updated in those steps. Popup classes must be registered first, because an id without a
 * factory is ignored. Pre-warming runs popups through the same hooks over several frames while
 * they are nearly transparent.
 */
#include "Common/PopupLibrary/PopupsManager.h"

#include "Common/PopupsBase/PopupBase.h"
#include "Common/PopupsBase/PopupsSkins.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/app/Application.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"

#include <algorithm>

namespace {

// The table is created on first use, so a registration is never too early for it. Its size of
// LAST_POPUP + 1 lets an id serve directly as the index.
std::array<PopupsManager::Factory, PopupId::LAST_POPUP + 1>& PopupsClasses()
{
    static std::array<PopupsManager::Factory, PopupId::LAST_POPUP + 1> sPopupsClasses{};
    return sPopupsClasses;
}

// Has to be checked before an id is cast to size_t, since a negative id would turn into a huge
// index.
bool ValidId(int id) { return id >= PopupId::FIRST_POPUP && id <= PopupId::LAST_POPUP; }

} // namespace

void PopupsManager::RegisterPopupClass(int id, Factory factory)
{
    if (ValidId(id))
        PopupsClasses()[static_cast<size_t>(id)] = std::move(factory);
}

bool PopupsManager::HasPopupClass(int id)
{
    return ValidId(id) && PopupsClasses()[static_cast<size_t>(id)] != nullptr;
}

PopupsManager::PopupsManager()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
}

// The stage can outlive the manager, and its touch listener holds a raw this, so it must be
// removed here. The same goes for the pre-warm frame listener, which StopPreWarm takes off the
// sprite.
PopupsManager::~PopupsManager()
{
    if (const auto stage = mStage.lock())
        stage->removeEventListener(engine::Event::TOUCH, mStageTouchListener);
    StopPreWarm();
}

void PopupsManager::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    layer->addChild(mSprite);
    // A layer already on the stage can be listened to at once. Otherwise the stage is not known
    // yet, and a listener, added only once however often this is called, waits for the sprite to
    // get there.
    if (const auto stage = mSprite->stage()) {
        ListenToStage(stage);
        return;
    }
    if (mAddedListener == 0)
        mAddedListener = mSprite->addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
            if (const auto stage = mSprite->stage())
                ListenToStage(stage);
        });
}

void PopupsManager::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& layer, int index)
{
    layer->addChildAt(mSprite, index);
}

void PopupsManager::RemoveFromParent() { mSprite->removeFromParent(); }

std::shared_ptr<engine::DisplayObjectContainer> PopupsManager::GetParent() const { return mSprite->parent(); }

void PopupsManager::ListenToStage(const std::shared_ptr<engine::Stage>& stage)
{
    // Being added to the same stage again must not add a second listener, or each tap would be
    // handled twice. On a move to another stage the old listener is removed first.
    if (mStage.lock() == stage)
        return;
    if (const auto old = mStage.lock())
        old->removeEventListener(engine::Event::TOUCH, mStageTouchListener);
    mStage = stage;
    // Every touch reaches the stage by bubbling, whatever it hit.
    mStageTouchListener = stage->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
        OnSpriteTouch(static_cast<const engine::TouchEvent&>(event));
    });
}

// Creates the popup on first request and returns the same instance from then on. State from an
// earlier show is therefore still in it, and ReInitPopup has to replace what the new arguments
// change. An id without a class gives null.
std::shared_ptr<PopupBase> PopupsManager::GetPopupInstance(int id)
{
    if (!HasPopupClass(id))
        return nullptr;
    auto& slot = mPopupInstancesArray[static_cast<size_t>(id)];
    if (!slot)
        slot = PopupsClasses()[static_cast<size_t>(id)]();
    return slot;
}

// The flag is set at the start of ShowPopup and cleared in OnHideComplete, so a popup still
// sliding out counts as visible and cannot be shown again until it is gone.
bool PopupsManager::IsPopupCurrentlyVisible(int id) const
{
    return ValidId(id) && mShowedPopups[static_cast<size_t>(id)];
}

bool PopupsManager::IsQueued(int id) const
{
    return std::any_of(mPopupsQueue.begin(), mPopupsQueue.end(),
        [id](const QueuedPopupStruct& entry) { return entry.Popup == id; });
}

int PopupsManager::CurrentlyVisiblePopupsCount() const
{
    return static_cast<int>(std::count(mShowedPopups.begin(), mShowedPopups.end(), true));
}

const std::shared_ptr<PopupsSkins>& PopupsManager::PopupsSkinsInstance()
{
    if (!mPopupsSkins)
        mPopupsSkins = std::make_shared<PopupsSkins>();
    return mPopupsSkins;
}

void PopupsManager::CreateDarkLayer()
{
    if (mFullScreenLayer)
        return;
    std::shared_ptr<engine::Texture> texture;
    if (const auto group = ZestrelGame::PopupsResourcesInstance())
        texture = group->GetTexture("popup_dark_layer");
    if (texture) {
        auto image = std::make_shared<engine::Image>(texture);
        image->setSmoothing(false);
        mFullScreenLayer = image;
    } else {
        // Without the popup sheets (tests of the rules alone) a plain quad stands in.
        mFullScreenLayer = std::make_shared<engine::Quad>(1500, 1500, 0x000000);
    }
    mFullScreenLayer->setBlendMode("multiply");
    // Read before the resize, after which width() would report 1500. With a texture 30 wide the
    // pivot becomes 2 * 30 / 1500 = 0.04 local units, which the scale of 50 turns into 2 stage
    // units.
    const float localWidth = mFullScreenLayer->width();
    mFullScreenLayer->setWidth(1500);
    mFullScreenLayer->setHeight(1500);
    // The pivot is in local units: two stage units beyond the layer's top-left corner.
    mFullScreenLayer->setPivotX(2 * localWidth / 1500);
    mFullScreenLayer->setPivotY(2 * localWidth / 1500);
    mFullScreenLayer->setAlpha(0);
    mFullScreenLayer->setTouchable(false);
    mSprite->addChild(mFullScreenLayer);
}

void PopupsManager::SetGameTouchableState(bool touchable)
{
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->SetGameTouchable(touchable, mRequesterId);
}

// Puts a popup on top of those already open. The arguments are applied first, then the popup is
// laid out and placed, and only then added and animated. OnShowed follows when the slide ends, or
// within this call if there is no clock. An id that is unknown or already visible changes nothing.
void PopupsManager::ShowPopup(int id, PopupArgs args, bool needDarkLayer, bool gameTouchable)
{
    if (!HasPopupClass(id) || IsPopupCurrentlyVisible(id))
        return;
    CreateDarkLayer();
    const auto clock = ZestrelGame::PopupsJuggler();
    // Only the first popup fades the layer in. For later ones it is already there and is just
    // moved up beneath the new popup further down.
    if (mCountVisiblePopups == 0 && needDarkLayer) {
        // A fade-out of the last hide may still run on the root clock; it would leave the
        // new popup without its dark layer.
        if (const auto root = ZestrelGame::RootClock())
            root->removeTweens(mFullScreenLayer);
        mFullScreenLayer->setVisible(true);
        mFullScreenLayer->setTouchable(true);
        if (clock) {
            clock->removeTweens(mFullScreenLayer);
            clock->tween(mFullScreenLayer, DARK_FADE_TIME)->fadeTo(1);
        } else {
            mFullScreenLayer->setAlpha(1);
        }
    }
    ++mCountVisiblePopups;
    mSprite->setTouchable(false);
    // Pushed even when true, because OnHideComplete pops one entry for each popup and needs to
    // know whether that show locked the game.
    mGameTouchableStateStack.push_back(gameTouchable);
    if (!gameTouchable)
        SetGameTouchableState(false);

    const auto popup = GetPopupInstance(id);
    mCurrentPopup = popup;
    mShowedPopups[static_cast<size_t>(id)] = true;
    popup->ReInitPopup(args);
    popup->OnShowing();
    popup->OnResize();
    popup->OnNormalizeCoords();
    // The popup starts half transparent and 80 units below its final place; both branches below
    // end at alpha 1 and y - 80.
    popup->setAlpha(0.5f);
    popup->AlignToStageCenter(0, 80);

    mSprite->addChild(popup);
    // Puts the layer directly under the new popup, so it darkens the older ones as well. With
    // children layer, A, B the index is 3 - 2 = 1, and the order becomes A, layer, B.
    mSprite->setChildIndex(mFullScreenLayer, mSprite->numChildren() - 2);

    std::weak_ptr<PopupBase> weakPopup = popup;
    mSlidingPopup = popup;
    // A tap remembered for an earlier popup must not be replayed on this one.
    mTapWhileSliding.reset();
    const auto finish = [this, weakPopup]() {
        // Touches have to be on again before the remembered tap is replayed, since the replay goes
        // through the normal touch handling and would otherwise find the sprite closed.
        mSprite->setTouchable(true);
        if (const auto shown = weakPopup.lock()) {
            shown->OnShowed();
            shown->OnResize();
            shown->OnNormalizeCoords();
            ReplayTapWhileSliding(shown);
        }
    };
    if (clock) {
        clock->tween(popup, SHOW_TIME, engine::Transitions::EASE_OUT_BACK)
            ->animate(engine::Tween::Property::Alpha, 1)
            .animate(engine::Tween::Property::Y, popup->y() - 80)
            .setOnComplete(finish);
    } else {
        popup->setAlpha(1);
        popup->setY(popup->y() - 80);
        finish();
    }

    // Any missing link in this chain only means silence; the popup is already on its way in.
    if (const auto sounds = ZestrelGame::SoundsManagerInstance())
        if (const auto resources = ZestrelGame::ResourcesInstance())
            if (const auto library = resources->SoundsResourcesInstance())
                if (const auto sound = library->GetDialogOpenSound())
                    sounds->PlayMP3SFX(sound);
}

// Queueing shows nothing by itself: ShowAllQueue or the end of a hide does that. An id already
// waiting keeps its first arguments and priority, and the new request is dropped.
void PopupsManager::AddToQueue(int id, int priority, PopupArgs args)
{
    if (!HasPopupClass(id) || IsQueued(id))
        return;
    mPopupsQueue.emplace_back(id, priority, std::move(args));
    // Greatest number first, so the next to show is the last entry.
    std::stable_sort(mPopupsQueue.begin(), mPopupsQueue.end(),
        [](const QueuedPopupStruct& a, const QueuedPopupStruct& b) { return a.Priority > b.Priority; });
}

// Starts just one popup; each OnHideComplete then brings up the next. While one is open nothing
// needs doing, as its own hide continues the queue.
void PopupsManager::ShowAllQueue()
{
    if (mCountVisiblePopups == 0)
        ShowNextPopupFromQueue();
}

void PopupsManager::ShowNextPopupFromQueue()
{
    if (mPopupsQueue.empty())
        return;
    // The entry leaves the queue before the popup is shown, so hooks that run inside ShowPopup can
    // add to the queue without disturbing it. Queued popups use the defaults: dark layer on, game
    // locked.
    QueuedPopupStruct entry = std::move(mPopupsQueue.back());
    mPopupsQueue.pop_back();
    ShowPopup(entry.Popup, std::move(entry.Arguments));
}

void PopupsManager::HidePopup(int id)
{
    if (!IsPopupCurrentlyVisible(id))
        return;
    const auto popup = GetPopupInstance(id);
    if (!popup)
        return;
    CreateDarkLayer();
    // Moves the layer under the popup that will be on top next. With A, layer, B the index is 3 -
    // 3 = 0, giving layer, A, B, so A is bright again while B leaves. With a single popup 2 - 3 is
    // negative and is raised to 0.
    const int below = std::max(0, mSprite->numChildren() - 3);
    mSprite->setChildIndex(mFullScreenLayer, below);
    // Blocks touches during the slide; OnHideComplete allows them again.
    mSprite->setTouchable(false);
    popup->OnHiding();
    const auto clock = ZestrelGame::PopupsJuggler();
    if (!clock) {
        OnHideComplete(id, popup);
        return;
    }
    std::weak_ptr<PopupBase> weakPopup = popup;
    clock->tween(popup, HIDE_TIME, engine::Transitions::EASE_IN_BACK)
        ->animate(engine::Tween::Property::Alpha, 0.3)
        .animate(engine::Tween::Property::Y, popup->y() + 350)
        .setOnComplete([this, id, weakPopup]() {
            if (const auto hidden = weakPopup.lock())
                OnHideComplete(id, hidden);
        });
}

// Ends a hide in a fixed order. The count and the flag go down first, because the fade-out test
// reads the flags and ShowPopup reads the count to decide whether to fade the layer in. The next
// queued popup comes last, when the old one is off the sprite and its OnHided has run.
void PopupsManager::OnHideComplete(int id, const std::shared_ptr<PopupBase>& popup)
{
    mSprite->setTouchable(true);
    // HideAllPopups sets the count to 0 while slides are still running, so their completions
    // arrive here with nothing left to subtract.
    mCountVisiblePopups = std::max(0, mCountVisiblePopups - 1);
    mCurrentPopup.reset();
    mShowedPopups[static_cast<size_t>(id)] = false;
    TestForFadeOutFullScreenQuad();
    if (!mGameTouchableStateStack.empty()) {
        const bool touchable = mGameTouchableStateStack.back();
        mGameTouchableStateStack.pop_back();
        // Only a popup that locked the game asks for the unlock, which gives one true request for
        // each false one.
        if (!touchable)
            SetGameTouchableState(true);
    }
    popup->removeFromParent();
    popup->OnHided();
    ShowNextPopupFromQueue();
}

void PopupsManager::TestForFadeOutFullScreenQuad()
{
    CreateDarkLayer();
    if (CurrentlyVisiblePopupsCount() != 0)
        return;
    // Nothing shows any more: the fading layer must not eat the player's next touch.
    mFullScreenLayer->setTouchable(false);
    std::weak_ptr<engine::Quad> weakLayer = mFullScreenLayer;
    const auto done = [weakLayer]() {
        if (const auto layer = weakLayer.lock()) {
            layer->setVisible(false);
            layer->setTouchable(false);
        }
    };
    // The fade-out runs on the root clock but the fade-in on the popups clock, which is why
    // ShowPopup clears the layer's tweens on both. Removing older tweens here keeps two fade-outs
    // from running together.
    if (const auto root = ZestrelGame::RootClock()) {
        root->removeTweens(mFullScreenLayer);
        root->tween(mFullScreenLayer, DARK_FADE_TIME)->fadeTo(0).setOnComplete(done);
    } else {
        mFullScreenLayer->setAlpha(0);
        done();
    }
}

// With a clock the slides only start here, and the visible flags stay set until they end. The
// emptied queue then leaves OnHideComplete nothing to show, while the zero count makes
// HavePopupsInProgress false at once.
void PopupsManager::HideAllPopups()
{
    for (int id = PopupId::FIRST_POPUP; id <= PopupId::LAST_POPUP; ++id)
        if (IsPopupCurrentlyVisible(id))
            HidePopup(id);
    mPopupsQueue.clear();
    mCountVisiblePopups = 0;
}

void PopupsManager::OnResize()
{
    // Covers hidden instances as well, since they are kept for reuse; ids whose popup was never
    // created are skipped.
    for (const auto& popup : mPopupInstancesArray)
        if (popup)
            popup->OnResize();
}

void PopupsManager::OnNormalizeCoords()
{
    for (const auto& popup : mPopupInstancesArray)
        if (popup)
            popup->OnNormalizeCoords();
}

// Plays back a tap made during the slide. It is stored in the popup's own coordinates, so a tap at
// (125, 215) inside the popup still lands on that spot after the popup has moved up.
void PopupsManager::ReplayTapWhileSliding(const std::shared_ptr<PopupBase>& shown)
{
    // Copied and cleared before any return, so a tap is replayed once at most and is dropped if
    // the popup has left the stage.
    const std::optional<engine::Point> tap = mTapWhileSliding;
    mTapWhileSliding.reset();
    if (mSlidingPopup.lock() == shown)
        mSlidingPopup.reset();
    engine::Application* app = engine::Application::current();
    if (!tap || !app || !shown->stage())
        return;
    // Played as a fresh tap through the touch queue, so it reaches whatever the player hit
    // (a button takes it, the frame ignores it) now that the layer takes touches.
    const engine::Point at = shown->localToGlobal(*tap);
    app->touchProcessor().enqueue(REPLAYED_TAP_ID, engine::TouchPhase::Began, at.x, at.y);
    app->touchProcessor().enqueue(REPLAYED_TAP_ID, engine::TouchPhase::Ended, at.x, at.y);
}

// Handles the first touch in the event that has just begun and ignores the rest, so moves,
// releases and further fingers cause no extra taps.
void PopupsManager::OnSpriteTouch(const engine::TouchEvent& event)
{
    for (const auto& touch : event.touches()) {
        if (touch->phase() != engine::TouchPhase::Began)
            continue;
        // With the sprite closed to touches, a tap inside the bounds of the sliding popup is
        // remembered for ReplayTapWhileSliding. A later tap in the same slide replaces it.
        if (const auto sliding = mSlidingPopup.lock(); sliding && !mSprite->touchable() && sliding->stage()) {
            engine::Rectangle bounds;
            sliding->getBounds(sliding->stage().get(), bounds);
            if (bounds.contains(touch->globalX(), touch->globalY()))
                mTapWhileSliding = sliding->globalToLocal(engine::Point{touch->globalX(), touch->globalY()});
        }
        // The current popup is told of the tap wherever it landed, in global coordinates, even
        // outside its own frame.
        if (mCurrentPopup)
            mCurrentPopup->OnTapOnScreen(touch->globalX(), touch->globalY());
        return;
    }
}

// Prepares popups before they are needed. The two lists run in parallel and are changed in place;
// args is first brought to the length of ids, so missing entries become empty arguments.
void PopupsManager::FullInitPopups(std::vector<int>& ids, std::vector<PopupArgs>& args,
    std::function<void()> onComplete)
{
    args.resize(ids.size());
    for (size_t i = 0; i < ids.size();) {
        // A visible popup gets its new arguments but no warm-up, and an id without a class is
        // simply dropped. After an erase the next entry sits at index i, so i advances only when
        // an entry is kept.
        if (IsPopupCurrentlyVisible(ids[i]) || !HasPopupClass(ids[i])) {
            if (const auto popup = GetPopupInstance(ids[i]))
                popup->ReInitPopup(args[i]);
            ids.erase(ids.begin() + static_cast<long>(i));
            args.erase(args.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // With nothing to warm up, the callback and the event come within this call, so a caller has
    // to be ready for them before it returns.
    if (ids.empty()) {
        if (onComplete)
            onComplete();
        dispatchEventWith(INIT_POPUP_COMPLETE);
        return;
    }
    // One pre-warm runs at a time; a new call takes over from one still running.
    StopPreWarm();
    mPreWarmIds = ids;
    mPreWarmArgs = args;
    mPreWarmComplete = std::move(onComplete);
    mPreWarmCounter = 0;
    mPreWarmIndex = 0;
    mPreWarming = true;
    mFrameListener = mSprite->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { OnPreWarmFrame(); });
}

void PopupsManager::StopPreWarm()
{
    if (mFrameListener != 0)
        mSprite->removeEventListener(engine::Event::ENTER_FRAME, mFrameListener);
    mFrameListener = 0;
    mPreWarming = false;
}

// Each popup takes four frames: the first sets it up and adds it, the second and third leave it on
// the sprite, and the fourth takes it down. Two popups therefore need eight frames.
void PopupsManager::OnPreWarmFrame()
{
    if (!mPreWarming)
        return;
    const auto popup = GetPopupInstance(mPreWarmIds[mPreWarmIndex]);
    if (mPreWarmCounter == 0) {
        popup->setAlpha(0.00001f);
        popup->ReInitPopup(mPreWarmArgs[mPreWarmIndex]);
        popup->OnShowing();
        popup->OnShowed();
        popup->OnResize();
        mSprite->addChild(popup);
        mPreWarmCounter = 1;
        return;
    }
    if (mPreWarmCounter < 3) {
        ++mPreWarmCounter;
        return;
    }
    // The alpha must go back to 1 because the same instance is used for the real show.
    popup->setAlpha(1);
    popup->OnHiding();
    popup->OnHided();
    popup->removeFromParent();
    mPreWarmCounter = 0;
    if (++mPreWarmIndex < mPreWarmIds.size())
        return;
    StopPreWarm();
    // The callback is moved out after the pre-warm has stopped, so it may call FullInitPopups
    // itself without its new state being overwritten here.
    auto complete = std::move(mPreWarmComplete);
    mPreWarmComplete = nullptr;
    if (complete)
        complete();
    dispatchEventWith(INIT_POPUP_COMPLETE);
}
