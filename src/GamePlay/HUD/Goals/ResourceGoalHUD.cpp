/*
 * Runs one goal slot from the hand-over of a piece to the tick that marks the goal as met. AddItem
 * sends a piece flying and credits the level's goal; OnItemAdded credits the local copy when it
 * lands, plays the landing effects and refreshes the number. When the local copy is complete,
 * UpdateHUD queues the slot with its group, which later calls StartDoneAnimating, and the DoneStep
 * methods follow one another through clock callbacks. IsBusy joins flights and done animation into
 * one state, on which the completion callback waits. On the side panel a request counter lifts the
 * slot to the top sprite while effects play.
 */
#include "GamePlay/HUD/Goals/ResourceGoalHUD.h"

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/Item.h"
#include "Common/Resources/GamePlayResourceGetters/HUDTextureCatalogue.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/Goals/CircleDrawer.h"
#include "GamePlay/HUD/Goals/InFlyToGoalItem.h"
#include "GamePlay/HUD/Goals/ResourceGoalsHUD.h"
#include "GamePlay/HUD/Goals/ToCollectCounterFont.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/HamsterItem/HamsterItem.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/ItemDotsFX/ItemDotsFXController.h"
#include "GamePlay/LevelField/Matching/ItemSableFX/ItemSableFX.h"
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"
#include "GamePlay/VisibleItemsPool.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/geom/Rectangle.h"

// The values follow the field order of the struct, so a field added or moved there must be matched
// in both lines. The objects are function statics, which lets slots keep a reference for their
// whole life.
const ResourceGoalVariant& ResourceGoalVariant::For(bool mobile)
{
    static const ResourceGoalVariant MOB{true, 62, 32, 1, 0.75, "GoalReachedItemScaling", -15, 13, -13, 2, 2, 25, 4};
    static const ResourceGoalVariant WEB{false, 62, 18, 0.6, 0.8, "GoalReachedItemScalingWeb", -9, 10, -8, 0, 3.2, 21, 3};
    return mobile ? MOB : WEB;
}

namespace {

// The counter font is asked for by berry type, so goals for other things, such as honey or
// flowers, borrow the first berry's digits.
int CounterColour(int type) { return Item::IsBerryWithoutIce(type) ? type : Item::FIRST_BERRY; }

}  // namespace

// The local goal takes over only the amount and the type; whatever the level's goal has already
// collected is not passed on. Its initialiser reads mGoalDescriptionRef, which works because that
// member is declared, and so initialised, first.
ResourceGoalHUD::ResourceGoalHUD(bool mobile, std::shared_ptr<ItemsCollectGoal> goal, std::shared_ptr<InFlyToGoalItemPool> pool,
                                 const ToCollectCounterFont& font, std::weak_ptr<ResourceGoalsHUD> group)
    : mVariant(ResourceGoalVariant::For(mobile))
    , mGoalDescriptionRef(std::move(goal))
    , mLocalGoalDescription(std::make_shared<ItemsCollectGoal>(mGoalDescriptionRef->ToCollect(), mGoalDescriptionRef->Type()))
    , mInFlyToGoalItemPoolRef(std::move(pool))
    , mGroup(std::move(group))
{
    const auto& textures = GoalsShared::HUDTextures(mobile);
    mGoalBkImage = ImageRoutines::NewDefaultImage(textures.Get(mobile ? "goalBg_Mob" : "goalBg_Web"));
    mGoalCheckImage = ImageRoutines::NewDefaultImage(textures.Get(mobile ? "goalDoneSmallCheck_Mob" : "goalDoneSmallCheck_Web"));
    mGoalCheckImage->setVisible(false);
    mProgressText = font.GetNewRasterDigitText(CounterColour(mGoalDescriptionRef->Type()));
    mItemDotsFXLayer = std::make_shared<engine::DisplayObjectContainer>();
    // The layer lies over the slot's background and number, and effects must not catch touches
    // meant for what is below.
    mItemDotsFXLayer->setTouchable(false);
    mItemDotsFXLayer->reserveChildren(16);
    mGoalImage = ImageRoutines::NewDefaultImage(textures.GetItemTextureForGoal(mGoalDescriptionRef->Type()));
    // The silhouette may be null when its texture is missing, hence the tests wherever it is used.
    // The sable effect further down is optional in the same way.
    mGoalReachedSiluetImage = GoalsShared::OptionalImage(GoalsShared::FXTexture("itemSiluet"));
    mBigGoalCheckImage = ImageRoutines::NewDefaultImage(textures.Get(mobile ? "goalDoneCheck_Mob" : "goalDoneCheck_Web"));
    mBigGoalCheckImage->setVisible(false);
    mCircleDrawer = CircleDrawer::Create();
    if (const auto sable = GoalsShared::FXTexture("infectedItemSable")) mItemSableFX = std::make_shared<ItemSableFX>(sable);
    // The list order is the child order: background first, ring last. Optional parts that are null
    // are skipped.
    for (const std::shared_ptr<engine::DisplayObject>& child :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{mGoalBkImage, mGoalCheckImage, mProgressText, mItemDotsFXLayer, mGoalImage,
                                                                      mGoalReachedSiluetImage, mBigGoalCheckImage, mCircleDrawer}) {
        if (child) mSprite->addChild(child);
    }
    if (mGoalReachedSiluetImage) {
        mGoalReachedSiluetImage->setVisible(false);
        mGoalReachedSiluetImage->setBlendMode("add");
    }
    // The track has to be loaded before RestScale() is asked, since that reads its last frame.
    mGoalReachedItemScalingAnimation.InitFromGlobalPool(mVariant.scalingTrack);
    mGoalImage->setScale(static_cast<float>(RestScale()));
    OnResize();
}

// Kept apart from the constructor because shared_from_this() needs a shared_ptr that already owns
// the slot.
void ResourceGoalHUD::Init()
{
    if (const auto clock = GoalsShared::Clock()) clock->add(shared_from_this());
}

// The icon rests at the scale on which the landing track ends, so the end of a bounce causes no
// jump. With a last frame of 1 the side panel's icon rests at 1 × 0.6 = 0.6; without track data 1
// stands in for the frame.
double ResourceGoalHUD::RestScale() const
{
    const auto& data = mGoalReachedItemScalingAnimation.GetSingleAnimationData();
    const double last = data && data->CountFrames() > 0 ? data->GetFrameData(data->CountFrames() - 1).scaleX : 1;
    return last * mVariant.itemScaleMultiplier;
}

// The cast to BerryItem relies on the IsBerry test before it. A berry with multiplier 2 counts as
// 3. A type outside the listed kinds is a fatal error, and the text in where tells which caller
// met it.
int ResourceGoalHUD::CreditOf(const VisibleItem& item, const char* where)
{
    const int type = item.Type();
    if (Item::IsBerry(type)) return static_cast<const BerryItem&>(item).Multiplier() + 1;
    if (Item::IsHoney(type) || Item::IsHamster(type) || type == Item::FLOWER) return 1;
    UtilFunctions::FatalError(std::string(where) + " - unknown item: " + std::to_string(type));
}

// May return null when there is neither a level layer nor a root container. AddItem uses the
// result untested, so one of the two must exist when a piece is handed over.
std::shared_ptr<engine::DisplayObjectContainer> ResourceGoalHUD::FlyLayer() const
{
    if (auto layer = GamePlay::ToGoalItemsSprite()) return layer;
    // Outside a level screen the pieces fly on the stage itself.
    auto root = mSprite ? mSprite->root() : nullptr;
    return std::dynamic_pointer_cast<engine::DisplayObjectContainer>(root);
}

void ResourceGoalHUD::AddItem(const std::shared_ptr<VisibleItem>& item)
{
    // Read before the flight starts, while the piece is surely still the one handed over; after
    // landing it goes back to a pool.
    const int credit = CreditOf(*item, mVariant.mobile ? "ResourceGoalHUDMOB::AddItem" : "ResourceGoalHUD::AddItem");
    // The stage position is saved before the change of parent and restored after it, so the piece
    // does not jump on screen.
    item->GetGlobalPosition(mHelperPoint);
    const auto layer = FlyLayer();
    item->AddToParent(layer);
    item->SetGlobalPosition(mHelperPoint);
    // Counted before the flight starts: the landing callback subtracts one, and the timing below
    // uses the new count.
    ++mItemsInFlying;
    if (const auto hamster = std::dynamic_pointer_cast<HamsterItem>(item)) {
        // A hamster cheers where it stands and then flies itself.
        hamster->GoToGoal(shared_from_this(), mCallbacks.Make(weak_from_this(), [](ResourceGoalHUD& self, const std::shared_ptr<HamsterItem>& landed) {
            if (self.mSprite) self.OnItemAdded(landed);
        }));
    } else {
        GetItemsGlobalTargetPoint(mHelperPoint);
        const auto target = layer->globalToLocal(mHelperPoint);
        // The last number grows with the pieces in the air: 0.45 for a single one, 0.6 for the
        // fourth. Pieces handed over together therefore get different values and do not all land
        // as one.
        mInFlyToGoalItemPoolRef->GetFromPool()->StartFly(item, target.x, target.y, 0.4 + 0.05 * mItemsInFlying,
                                                         mCallbacks.Make(weak_from_this(), [](ResourceGoalHUD& self, const std::shared_ptr<InFlyToGoalItem>& flight) {
                                                             if (!self.mSprite) return;
                                                             // Taken out of the flight before the release,
                                                             // because a flight in the pool may be reused for
                                                             // another piece.
                                                             const auto piece = flight->VisibleItemInstance();
                                                             self.mInFlyToGoalItemPoolRef->ReleaseToPool(flight);
                                                             self.OnItemAdded(piece);
                                                         }));
    }
    mGoalDescriptionRef->AddCollected(credit);
}

// Common end of both kinds of flight. The order matters: the credit is read before the piece is
// released, and UpdateHUD runs before the completion check, so a landing that meets the goal has
// already marked the slot busy and the waiting callback is held until the done animation ends.
void ResourceGoalHUD::OnItemAdded(const std::shared_ptr<VisibleItem>& item)
{
    mLocalGoalDescription->AddCollected(CreditOf(*item, mVariant.mobile ? "ResourceGoalHUDMOB::OnItemAdded" : "ResourceGoalHUD::OnItemAdded"));
    if (const auto pool = GamePlay::VisibleItemsPoolInstance())
        pool->ReleaseItem(item);
    else
        item->RemoveFromParent();
    // Off while the slot waits for or plays its done animation, so a late piece still counts but
    // does not disturb the icon.
    if (mGoalReachedFXEnabled) PlayLandingEffects();
    UpdateHUD();
    --mItemsInFlying;
    CallOnCompleteIfNeed();
}

// Each landing restarts the effects from the beginning instead of adding a second set. The track
// callback scales the icon and then derives the silhouette from it: on the side panel a frame
// scale of 1.5 gives 1.5 × 0.6 = 0.9 for the icon and 0.9 × 0.8 = 0.72 for the silhouette.
void ResourceGoalHUD::PlayLandingEffects()
{
    auto& track = mGoalReachedItemScalingAnimation;
    track.Stop();
    const auto& data = track.GetSingleAnimationData();
    track.Start(0, data ? data->DefaultDuration() : 0, mCallbacks.Make(weak_from_this(), [](ResourceGoalHUD& hud, SingleAnimation&, const AnimationFrameData* frame) {
        ResourceGoalHUD* const self = &hud;
        if (!self->mGoalImage) return;
        // A call without a frame puts the icon back to its rest size.
        if (!frame) {
            self->mGoalImage->setScale(static_cast<float>(self->RestScale()));
        } else {
            self->mGoalImage->setScaleX(static_cast<float>(frame->scaleX * self->mVariant.itemScaleMultiplier));
            self->mGoalImage->setScaleY(static_cast<float>(frame->scaleY * self->mVariant.itemScaleMultiplier));
        }
        if (self->mGoalReachedSiluetImage) {
            self->mGoalReachedSiluetImage->setScaleX(static_cast<float>(self->mGoalImage->scaleX() * self->mVariant.siluetScalingMultiplier));
            self->mGoalReachedSiluetImage->setScaleY(static_cast<float>(self->mGoalImage->scaleY() * self->mVariant.siluetScalingMultiplier));
        }
    }));
    // Sized here as well, so the silhouette fits the icon even before the track's callback has run
    // for this landing.
    if (mGoalReachedSiluetImage) {
        mGoalReachedSiluetImage->setScale(static_cast<float>(mGoalImage->scaleX() * mVariant.siluetScalingMultiplier));
        mGoalReachedSiluetImage->setVisible(true);
    }
    mGoalReachedSiluetVisibleCountFrames = 0;
    // The dots come from the board's own controller. Without a field, a matching or a controller
    // they are left out and the rest still plays.
    const auto field = GamePlay::LevelFieldInstance();
    const auto matching = field ? field->LevelFieldMatchingInstance() : nullptr;
    if (const auto dots = matching ? matching->ItemDotsFXControllerInstance() : nullptr) dots->AddFX(mItemDotsFXLayer, 0, 0, 0, LANDING_FX_SPEED);
    StartSable();
}

// On the side panel each started sable holds one lift request. First landing: 0 to 1. Second
// landing during the sable: down to 0, then up to 1 again. Completion: 0. This balance needs
// Stop() to end a sable without calling its completion callback.
void ResourceGoalHUD::StartSable()
{
    if (!mItemSableFX) return;
    // On the web the slot stays above the board while its sables play; a sable cut short by
    // the next landing hands its lift over to the new one.
    if (mItemSableFX->IsActive() && !mVariant.mobile) SwitchToParent();
    mItemSableFX->Stop();
    mItemSableFX->Start(mItemDotsFXLayer, 0, 0, 0, mCallbacks.Make(weak_from_this(), [](ResourceGoalHUD& self, ItemBurstFX&) {
        if (self.mSprite) self.OnSableComplete();
    }), LANDING_FX_SPEED);
    if (!mVariant.mobile) SwitchToTop();
}

void ResourceGoalHUD::OnSableComplete()
{
    if (!mVariant.mobile) SwitchToParent();
}

// Both directions leave the icon at rest with no silhouette. Switching off matters before the done
// animation: a running track would keep writing the scale that the tween is changing.
void ResourceGoalHUD::SetGoalReachedFXState(bool enabled)
{
    mGoalReachedFXEnabled = enabled;
    mGoalReachedItemScalingAnimation.Stop();
    mGoalImage->setScale(static_cast<float>(RestScale()));
    if (mGoalReachedSiluetImage) mGoalReachedSiluetImage->setVisible(false);
}

bool ResourceGoalHUD::ItemsIsNeeded(int itemType) const { return mGoalDescriptionRef->Type() == itemType; }

// For amounts that arrive without a flight. Both records get the count, so they still agree once
// nothing is in the air; no landing effects play, but the goal can be met here too.
void ResourceGoalHUD::AddInstantCollected(int count)
{
    mLocalGoalDescription->AddCollected(count);
    mGoalDescriptionRef->AddCollected(count);
    UpdateHUD();
}

void ResourceGoalHUD::UpdateHUD()
{
    if (!mSprite) return;
    // Tests the local copy, so the done animation waits for the landing and not for the hand-over.
    // mGoalIsDone lets this block run once in the slot's life.
    if (!mGoalIsDone && mLocalGoalDescription->IsGoalAchieved()) {
        // Flag and effects state are set before the slot joins the queue, because an idle group
        // starts the animation within that very call.
        mIsInDoneAnimation = true;
        SetGoalReachedFXState(false);
        mGoalIsDone = true;
        if (const auto group = mGroup.lock()) group->AddDoneAnimationToQueue(shared_from_this());
    }
    // DoneStepSmallCheck hides the number for good; from then on there is no text to refresh.
    if (!mProgressText->visible()) return;
    // Pieces can bring more than is needed: 12 collected of 10 shows 0, not -2.
    const int left = std::max(0, mLocalGoalDescription->ToCollect() - mLocalGoalDescription->Collected());
    mProgressText->setText(std::to_string(left));
    // The width changes with the digits, as from 10 to 9, so the pivot is set anew to keep the
    // number centred on its place.
    mProgressText->setPivotX(mProgressText->width() / 2);
    mProgressText->setPivotY(mProgressText->height() / 2);
    if (!mVariant.mobile) mProgressText->NormalizeOnNextSync(true);
}

bool ResourceGoalHUD::IsBusy() const
{
    const auto group = mGroup.lock();
    // mIsInDoneAnimation covers the time from joining the queue to DoneStepEnd. The const cast is
    // there only because the group's query takes a non-const pointer.
    return mItemsInFlying != 0 || mIsInDoneAnimation || (group && group->GoalIsInAnimationQueue(std::const_pointer_cast<ResourceGoalHUD>(shared_from_this())));
}

// False means the slot is idle: the callback is neither kept nor called, and the caller goes on by
// itself. True means it will be called later. There is one slot, so a later call replaces a
// waiting callback.
bool ResourceGoalHUD::CallWhenBecomeComplete(std::function<void()> onComplete)
{
    if (!IsBusy()) {
        mOnComplete = nullptr;
        return false;
    }
    mOnComplete = std::move(onComplete);
    return true;
}

void ResourceGoalHUD::CallOnCompleteIfNeed()
{
    if (!mOnComplete || IsBusy()) return;
    // Moved out and cleared before the call, so the callback may register a new one without it
    // being wiped afterwards.
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    done();
}

// First link of the done chain: 0.2 for the icon to grow, 1.0 until the big check leaves, 0.3 for
// it to fade and 0.5 for the small check, 2.0 in all. Each link holds a weak pointer and tests
// mSprite, so a slot deleted on the way simply ends the chain, and onComplete is then not called.
void ResourceGoalHUD::StartDoneAnimating(std::function<void()> onComplete)
{
    mOnDoneAnimationComplete = std::move(onComplete);
    if (!mVariant.mobile) SwitchToTop();
    GoalsShared::PlayGoalReachedSound();
    const auto clock = GoalsShared::Clock();
    std::weak_ptr<ResourceGoalHUD> weak = weak_from_this();
    clock->tween(mGoalImage, 0.2, engine::Transitions::EASE_OUT)->scaleTo(1.4).setOnComplete([weak] {
        if (const auto self = weak.lock(); self && self->mSprite) self->DoneStepChecks();
    });
}

void ResourceGoalHUD::DoneStepChecks()
{
    const auto clock = GoalsShared::Clock();
    std::weak_ptr<ResourceGoalHUD> weak = weak_from_this();
    // OnResize does not place the big check and the ring; they take the icon's position here, each
    // time they are needed.
    mBigGoalCheckImage->setX(mGoalImage->x());
    mBigGoalCheckImage->setY(mGoalImage->y());
    mBigGoalCheckImage->setScale(static_cast<float>(mVariant.bigCheckStartScale));
    mBigGoalCheckImage->setAlpha(0);
    mBigGoalCheckImage->setVisible(true);
    mCircleDrawer->setX(mGoalImage->x());
    mCircleDrawer->setY(mGoalImage->y());
    // The ring advances on the clock by itself, not through this slot's advanceTime, so it joins
    // for its run and leaves when it ends.
    clock->add(mCircleDrawer);
    mCircleDrawer->Do(mVariant.ringRadius, 0.3, 0.5, 10, 70, [weak] {
        const auto self = weak.lock();
        if (const auto ring = self ? self->mCircleDrawer : nullptr)
            if (const auto c = GoalsShared::Clock()) c->remove(ring);
    });
    // Measured from the start of this step, the check comes in from 0.3 to 0.6, stays until 1.0
    // and is gone at 1.3.
    clock->delayCall([weak] {
        const auto self = weak.lock();
        if (!self || !self->mSprite) return;
        GoalsShared::Clock()->tween(self->mBigGoalCheckImage, 0.3, engine::Transitions::EASE_IN_BACK)->scaleTo(1).fadeTo(1);
    }, 0.3);
    clock->delayCall([weak] {
        const auto self = weak.lock();
        if (!self || !self->mSprite) return;
        const auto c = GoalsShared::Clock();
        c->tween(self->mGoalImage, 0.2, engine::Transitions::EASE_IN_BACK)->scaleTo(self->RestScale());
        // The next step hangs on this tween, the longer of the two, so the icon is back at rest
        // (0.2) before the small check appears (0.3).
        c->tween(self->mBigGoalCheckImage, 0.3, engine::Transitions::EASE_IN_BACK)->scaleTo(0.5).fadeTo(0).setOnComplete([weak] {
            const auto me = weak.lock();
            if (!me || !me->mSprite) return;
            me->mBigGoalCheckImage->setVisible(false);
            me->DoneStepSmallCheck();
        });
    }, 1.0);
}

// The small check takes the place of the number. The number's fade lasts 0.2 and the check's tween
// 0.5, so the text is hidden, and UpdateHUD has stopped writing it, before DoneStepEnd runs.
void ResourceGoalHUD::DoneStepSmallCheck()
{
    const auto clock = GoalsShared::Clock();
    std::weak_ptr<ResourceGoalHUD> weak = weak_from_this();
    mGoalCheckImage->setAlpha(0);
    mGoalCheckImage->setScale(static_cast<float>(mVariant.smallCheckStartScale));
    mGoalCheckImage->setVisible(true);
    clock->tween(mProgressText, 0.2, engine::Transitions::EASE_OUT_BACK)->fadeTo(0).setOnComplete([weak] {
        if (const auto self = weak.lock()) self->mProgressText->setVisible(false);
    });
    clock->tween(mGoalCheckImage, 0.5, engine::Transitions::EASE_OUT_BACK)->scaleTo(1).fadeTo(1).setOnComplete([weak] {
        if (const auto self = weak.lock(); self && self->mSprite) self->DoneStepEnd();
    });
}

// The busy flag falls before CallOnCompleteIfNeed, which would otherwise refuse to report. If
// pieces are still in the air, the report waits for the last landing. The SwitchToParent pairs
// with the lift in StartDoneAnimating, and the group's callback comes last because it may start
// the next slot's animation.
void ResourceGoalHUD::DoneStepEnd()
{
    OnNormalizeCoords();
    mIsInDoneAnimation = false;
    SetGoalReachedFXState(true);
    CallOnCompleteIfNeed();
    if (!mVariant.mobile) SwitchToParent();
    auto done = std::move(mOnDoneAnimationComplete);
    mOnDoneAnimationComplete = nullptr;
    if (done) done();
}

// Requests nest: only the step from 0 to 1 moves the slot. The sable and the done animation may
// both hold one; at a count of 2 the end of the sable leaves 1 and the slot stays on top until the
// animation ends too.
void ResourceGoalHUD::SwitchToTop()
{
    if (++mOnTopRequests != 1) return;
    const auto top = GamePlay::TopMostSprite();
    const auto parent = mSprite->parent();
    // Kept before the test below, so that SwitchToParent has its target even when there is no top
    // sprite and the slot stays where it is.
    mOriginalParent = parent;
    mOriginalX = mSprite->x();
    mOriginalY = mSprite->y();
    if (!top || !parent) return;
    // Converted through stage coordinates, because the two parents may lie at different places;
    // the slot must not move on screen.
    const auto stagePoint = parent->localToGlobal(engine::Point(mSprite->x(), mSprite->y()));
    const auto local = top->globalToLocal(stagePoint);
    top->addChild(mSprite);
    mSprite->setX(local.x);
    mSprite->setY(local.y);
}

// Every call must answer an earlier SwitchToTop; one too many is fatal. The slot returns to its
// saved parent and position when the last request ends, and if that parent is gone it stays put.
void ResourceGoalHUD::SwitchToParent()
{
    --mOnTopRequests;
    if (mOnTopRequests < 0) UtilFunctions::FatalError("ResourceGoalHUD::SwitchToParent - counter is under zero: " + std::to_string(mOnTopRequests));
    if (mOnTopRequests > 0) return;
    const auto parent = mOriginalParent.lock();
    if (!parent || !mSprite) return;
    parent->addChild(mSprite);
    mSprite->setX(static_cast<float>(mOriginalX));
    mSprite->setY(static_cast<float>(mOriginalY));
}

// The position and size methods use mSprite untested, so they must not be called after Delete().
void ResourceGoalHUD::X(double value) { mSprite->setX(static_cast<float>(value)); }
double ResourceGoalHUD::X() const { return mSprite->x(); }
void ResourceGoalHUD::Y(double value) { mSprite->setY(static_cast<float>(value)); }
double ResourceGoalHUD::Y() const { return mSprite->y(); }
double ResourceGoalHUD::Width() const { return mSprite->width(); }
double ResourceGoalHUD::Height() const { return mSprite->height(); }

void ResourceGoalHUD::SetLevelShowTransitionLine(double xFrom, double yFrom, double xTo, double yTo)
{
    mOnLevelShowBeginPoint.setTo(static_cast<float>(xFrom), static_cast<float>(yFrom));
    mOnLevelShowEndPoint.setTo(static_cast<float>(xTo), static_cast<float>(yTo));
}

// Measures the background alone, in the root's space, so effects or the big check cannot enlarge
// the result.
void ResourceGoalHUD::GetGlobalBoundingRect(engine::Rectangle& out) const
{
    mGoalBkImage->getBounds(mGoalBkImage->root().get(), out);
}

// The pivot is the one point of an image that scaling leaves in place, so the target stays still
// while the icon bounces.
void ResourceGoalHUD::GetItemsGlobalTargetPoint(engine::Point& out) const
{
    out = mGoalImage->localToGlobal(engine::Point(mGoalImage->pivotX(), mGoalImage->pivotY()));
}

void ResourceGoalHUD::OnResize()
{
    mGoalCheckImage->setX(static_cast<float>(mVariant.smallCheckX));
    mGoalCheckImage->setY(0);
    // Set before the loop, which copies the icon's position to the effects layer and the
    // silhouette.
    mGoalImage->setX(static_cast<float>(mVariant.iconX));
    for (const auto& child : {std::static_pointer_cast<engine::DisplayObject>(mItemDotsFXLayer), std::static_pointer_cast<engine::DisplayObject>(mGoalReachedSiluetImage)}) {
        if (!child) continue;
        child->setX(mGoalImage->x());
        child->setY(mGoalImage->y());
    }
    mProgressText->setX(static_cast<float>(mVariant.numberX));
    mProgressText->setY(static_cast<float>(mVariant.numberY));
}

void ResourceGoalHUD::OnNormalizeCoords()
{
    for (const auto& child : {std::static_pointer_cast<engine::DisplayObject>(mSprite), std::static_pointer_cast<engine::DisplayObject>(mGoalBkImage),
                              std::static_pointer_cast<engine::DisplayObject>(mGoalImage), std::static_pointer_cast<engine::DisplayObject>(mGoalCheckImage),
                              std::static_pointer_cast<engine::DisplayObject>(mProgressText)})
        CoordinatesNormalization::NormalizeCoords(child);
}

// Needs the line from SetLevelShowTransitionLine first, since it puts the slot at the line's
// start, fully transparent, for OnShowingLevel to bring in.
void ResourceGoalHUD::PrepareForLevelShowing()
{
    if (!mVariant.mobile) return;
    mSprite->setX(mOnLevelShowBeginPoint.x);
    mSprite->setY(mOnLevelShowBeginPoint.y);
    mSprite->setAlpha(0);
}

void ResourceGoalHUD::OnShowingLevel(std::function<void()> onComplete)
{
    // The side panel has no entrance, but the callback must still come, or a caller counting the
    // slots would wait for ever.
    if (!mVariant.mobile) {
        if (onComplete) onComplete();
        return;
    }
    GoalsShared::Clock()->tween(mSprite, ON_LEVEL_START_SHOW_TIME, engine::Transitions::EASE_IN_OUT)
        ->moveTo(mOnLevelShowEndPoint.x, mOnLevelShowEndPoint.y)
        .fadeTo(1)
        .setOnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

void ResourceGoalHUD::advanceTime(double seconds)
{
    mGoalReachedItemScalingAnimation.advanceTime(seconds);
    if (mItemSableFX) mItemSableFX->advanceTime(seconds);
    // Counts calls, not time: PlayLandingEffects sets 0, and the third call hides the silhouette,
    // whatever the frame rate.
    if (mGoalReachedSiluetImage && mGoalReachedSiluetImage->visible() && ++mGoalReachedSiluetVisibleCountFrames >= 3)
        mGoalReachedSiluetImage->setVisible(false);
}

// Leaves the clock and drops the tweens while their target objects still exist, then frees the
// effects and the sprite. The delayed calls of DoneStepChecks are not taken off; they find the
// weak pointer empty or mSprite gone and return. Clearing the callbacks last releases whatever
// they captured.
void ResourceGoalHUD::Delete()
{
    if (const auto clock = GoalsShared::Clock()) {
        clock->remove(this);
        if (mCircleDrawer) clock->remove(mCircleDrawer);
        for (const auto& object : {std::static_pointer_cast<const void>(mGoalImage), std::static_pointer_cast<const void>(mBigGoalCheckImage),
                                   std::static_pointer_cast<const void>(mGoalCheckImage), std::static_pointer_cast<const void>(mProgressText),
                                   std::static_pointer_cast<const void>(mSprite)})
            clock->removeTweens(object);
    }
    if (mCircleDrawer) mCircleDrawer->Delete();
    mCircleDrawer.reset();
    if (mItemSableFX) mItemSableFX->Delete();
    mItemSableFX.reset();
    DisposeSprite();
    mGoalReachedItemScalingAnimation.Delete();
    mLocalGoalDescription.reset();
    mGoalDescriptionRef.reset();
    mInFlyToGoalItemPoolRef.reset();
    mOnComplete = nullptr;
    mOnDoneAnimationComplete = nullptr;
}
