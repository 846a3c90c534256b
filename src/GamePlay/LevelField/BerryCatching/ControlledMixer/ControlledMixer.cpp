/*
 * Steers a mixer picture along the bottom of the field. Touch events only store a clamped target
 * x; the per-frame step then closes the gap, so input and drawing meet in mTargetX. Show slides
 * the parts in and puts the step on the clock, and the step does nothing until the slide has
 * ended. Body, glass and inner berries get the same x, y and rotation, while the two arrows are
 * placed separately because they may live in another layer. Delete has to run before the object
 * goes, since the step, the tweens and the touch listener call back into it.
 */
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Items/ItemsProbability.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelFieldArea.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Positions inside the body, before the scaling and shift that AddInnerBerries applies.
constexpr double INNER_BERRIES[9][2] = {{12.8, 13.4},  {48.5, 20.3},  {33.25, 19.9}, {44.5, 38.55}, {15.75, 26.5},
                                        {16.3, 35.65}, {42.75, 33.5}, {42, 44.95},    {21.5, 44.7}};
// Seconds the tremble takes to grow to full strength, and again to die away.
constexpr double VIBRATION_RAMP = 1.5;

} // namespace

// The order of addChild is the drawing order: berries and caught items lie over the body, and the
// glass covers them all.
ControlledMixer::ControlledMixer()
    : mRoot(std::make_shared<engine::DisplayObjectContainer>())
    , mInnerBerries(std::make_shared<engine::DisplayObjectContainer>())
    , mItemsLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
    const auto textures = BonusModeContext::FieldTextures();
    mRoot->setVisible(false);
    mBody = ImageRoutines::NewDefaultImage(textures ? textures->GetMixer_Texture() : nullptr);
    mGlass = ImageRoutines::NewDefaultImage(textures ? textures->GetMixerGlass_Texture() : nullptr);
    mRoot->addChild(mBody);
    mRoot->addChild(mInnerBerries);
    mRoot->addChild(mItemsLayer);
    mRoot->addChild(mGlass);
    // The berries' container shares the body's x and y, so its offset has to sit in the pivot.
    // That also makes it turn about the same point as the body.
    mInnerBerries->setPivotX(mBody->pivotX() + 7);
    mInnerBerries->setPivotY(mBody->pivotY() + 8);
    mHalfWidth = mBody->width() / 2;
    // Their colours are drawn at the first show; the pictures are made now.
    for (std::size_t i = 0; i < std::size(INNER_BERRIES); ++i)
        mInnerBerryImages.push_back(
            ImageRoutines::NewDefaultImage(textures ? textures->GetItemTexture(Item::FIRST_BERRY, 0) : nullptr, false));
    mInnerBerries->reserveChildren(static_cast<int>(mInnerBerryImages.size()));

    mLeftArrow = ImageRoutines::NewDefaultImage(textures ? textures->GetMixerArrowTutorial_Texture() : nullptr);
    mRightArrow = ImageRoutines::NewDefaultImage(textures ? textures->GetMixerArrowTutorial_Texture() : nullptr);
    // Read before the flip and used as the middle of the swing for both arrows.
    mArrowRestPivot = mLeftArrow->pivotX();
    ImageRoutines::FlipImageHorz(*mRightArrow);
    // On other levels the arrows have no parent and are not drawn, yet they are still moved and
    // tweened, so they must exist.
    if (BonusModeContext::IsCatchingLessonLevel()) {
        mRoot->addChild(mLeftArrow);
        mRoot->addChild(mRightArrow);
    }

    if (ZestrelGame* root = ZestrelGame::Instance()) {
        if (const auto stage = root->stage()) {
            mListenedStage = stage;
            mTouchListener = stage->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
                OnStageTouch(static_cast<engine::TouchEvent&>(event));
            });
            mListening = true;
        }
    }
    // Half a cell wider than the body on each side. The size stays as set here; UpdateCatchRect
    // only moves the rectangle.
    mCatchRect.setTo(0, 0, static_cast<float>(mBody->width() + BonusModeContext::CellSize()),
                     static_cast<float>(mBody->height() / 2 + 20));
}

std::shared_ptr<engine::DisplayObject> ControlledMixer::SpriteChildObject() const
{
    return mRoot;
}

std::array<std::shared_ptr<engine::DisplayObject>, 3> ControlledMixer::Parts() const
{
    return {mBody, mGlass, mInnerBerries};
}

double ControlledMixer::BodyX() const { return mBody->x(); }
double ControlledMixer::BodyY() const { return mBody->y(); }
double ControlledMixer::BodyRotation() const { return mBody->rotation(); }

// Takes at most one touch from an event. Off mobile a hovering pointer goes first, then a moving
// touch on any platform; a press that does not move steers nothing.
void ControlledMixer::OnStageTouch(engine::TouchEvent& event)
{
    const engine::Touch* taken = nullptr;
    const auto first = [&](engine::TouchPhase phase) -> const engine::Touch* {
        for (const auto& touch : event.touches())
            if (touch->phase() == phase)
                return touch.get();
        return nullptr;
    };
    if (!ZestrelGame::IsMobile())
        taken = first(engine::TouchPhase::Hover);
    if (!taken)
        taken = first(engine::TouchPhase::Moved);
    if (taken)
        OnPointer(taken->globalX(), taken->globalY());
}

// Before the first Show the parts jump straight to the target, so the slide-in starts from the
// right x. Afterwards only the target changes and advanceTime brings the parts there.
void ControlledMixer::OnPointer(double stageX, double stageY)
{
    // Dropped only when both coordinates are under 5: (3, 4) is ignored, (3, 200) still steers.
    if (stageX < 5 && stageY < 5)
        return;
    if (!mMovementEnabled)
        return;
    const double right = BonusModeContext::LevelWidth() * BonusModeContext::CellSize() - mHalfWidth / 2;
    // The centre may come within a quarter of the body's width of either edge. With 9 cells of 40
    // and a body 100 wide, mHalfWidth is 50 and the target stays between 25 and 335.
    mTargetX = std::max(mHalfWidth / 2, std::min(StageToRootX(stageX), right));
    if (!mShown) {
        SetPartsX(mTargetX);
        SetPartsY(mRestLine);
        const double left = mTargetX - mHalfWidth - TUTORIALS_ARROW_DISTANCE;
        const double rightArrow = mTargetX + mHalfWidth + TUTORIALS_ARROW_DISTANCE;
        PlaceArrow(mLeftArrow, &left, nullptr);
        PlaceArrow(mRightArrow, &rightArrow, nullptr);
        UpdateCatchRect();
        return;
    }
    // Adds up how far the target travels, back and forth alike, not how far the body has got.
    // MixerWasMoved reads the sum.
    mDistance += std::abs(mLastTargetX - mTargetX);
    mLastTargetX = mTargetX;
}

// The y passed in is 0, so the result is right for any touch height only while the root and its
// parents are not rotated.
double ControlledMixer::StageToRootX(double stageX) const
{
    return mRoot->globalToLocal(engine::Point(static_cast<float>(stageX), 0)).x;
}

// Sets the target without the clamp or the movement check of OnPointer, and adds nothing to the
// travelled distance.
void ControlledMixer::SetGlobalPos(double stageX)
{
    mTargetX = StageToRootX(stageX);
}

void ControlledMixer::SetPartsX(double x)
{
    for (const auto& part : Parts())
        part->setX(static_cast<float>(x));
}

void ControlledMixer::SetPartsY(double y)
{
    for (const auto& part : Parts())
        part->setY(static_cast<float>(y));
}

void ControlledMixer::SetPartsRotation(double radians)
{
    for (const auto& part : Parts())
        part->setRotation(static_cast<float>(radians));
}

// x and y are in the root's coordinates, and null keeps that coordinate as it is. Once the arrows
// have a layer of their own, the kept coordinate is first brought into root space, so that the
// whole point can be converted back in one go.
void ControlledMixer::PlaceArrow(const std::shared_ptr<engine::Image>& arrow, const double* x, const double* y)
{
    engine::Point point(static_cast<float>(x ? *x : 0), static_cast<float>(y ? *y : 0));
    if (mArrowsLayer) {
        // Keep the coordinate that is not set where the arrow already stands.
        const engine::Point current = mRoot->globalToLocal(mArrowsLayer->localToGlobal(engine::Point(arrow->x(), arrow->y())));
        if (!x)
            point.x = current.x;
        if (!y)
            point.y = current.y;
        point = mArrowsLayer->globalToLocal(mRoot->localToGlobal(point));
    } else {
        if (!x)
            point.x = arrow->x();
        if (!y)
            point.y = arrow->y();
    }
    arrow->setX(point.x);
    arrow->setY(point.y);
}

// Centred on the body, with its top at the body's upper edge, in the root's coordinates. It
// ignores the lean.
void ControlledMixer::UpdateCatchRect()
{
    mCatchRect.x = static_cast<float>(mBody->x() - mCatchRect.width / 2);
    mCatchRect.y = mBody->y() - mBody->pivotY();
}

// Finds the y at which the body's centre rests, measured up from the field's bottom offset. With
// that bottom at 700 in the root, a body 120 high and cells of 40, the line is 700 - 60 - 20 =
// 620, or 660 with the cell term.
void ControlledMixer::ComputeRestLine(bool withCellTerm)
{
    const auto area = GamePlay::LevelFieldAreaInstance();
    const double bottom = VisibleStage::Height() - (area ? area->LevelFieldBottomOffset() : 0);
    const double y = mRoot->globalToLocal(engine::Point(0, static_cast<float>(bottom))).y;
    mRestLine = y - mBody->height() / 2 - 20 + (withCellTerm ? BonusModeContext::CellSize() : 0);
}

void ControlledMixer::AddInnerBerries()
{
    const auto textures = BonusModeContext::FieldTextures();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const double k = ZestrelGame::IsMobile() ? 1.26953125 : 1.0;
    for (std::size_t i = 0; i < std::size(INNER_BERRIES); ++i) {
        const auto& point = INNER_BERRIES[i];
        const int type = level ? level->ItemsProbabilityInstance()->GetRandomBerryType() : Item::FIRST_BERRY;
        const auto texture = textures ? textures->GetItemTexture(type, 0) : nullptr;
        // There is no fallback picture: a missing texture set or a missing berry texture both end
        // here.
        if (!texture)
            UtilFunctions::FatalError("ImageRoutines::texture - texture is null");
        const auto& berry = mInnerBerryImages[i];
        berry->setTexture(texture);
        // The picture was made with the first berry's texture, so its size must follow the new
        // one.
        berry->readjustSize();
        // With k at 1 the first point (12.8, 13.4) lands at (15.24, 10.4); on mobile its x becomes
        // 16.25 * 0.8 + 5 = 18.
        berry->setX(static_cast<float>(point[0] * k * 0.8 + 5));
        berry->setY(static_cast<float>(point[1] * k - 3));
        mInnerBerries->addChild(berry);
    }
}

// A second call during the slide is fatal. mIsActive holds advanceTime back meanwhile, as it would
// otherwise set the same y that the tweens are moving.
void ControlledMixer::Show(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("ControlledMixer::Show - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // Drawn at the first show, not when the level is built: building a level leaves the
    // shared random sequence of its play alone.
    if (mInnerBerries->numChildren() == 0)
        AddInnerBerries();
    // On the lesson level the root stays hidden here; nothing in this class turns it visible, so
    // that is left to whoever holds GetSprite().
    if (!BonusModeContext::IsCatchingLessonLevel())
        mRoot->setVisible(true);
    GamePlay::ReportActive(mRequesterId);
    ComputeRestLine(true);
    // Steering done before the show must not count as travel.
    mLastTargetX = mTargetX;
    const double low = mRestLine + 50;
    for (const auto& part : Parts()) {
        part->setAlpha(0);
        part->setY(static_cast<float>(low));
    }
    PlaceArrow(mLeftArrow, nullptr, &low);
    PlaceArrow(mRightArrow, nullptr, &low);
    mShown = true;
    StartMixerOnSound();
    const auto clock = ZestrelGame::GamePlayJuggler();
    // With no clock no tween can end the slide, so the flag and the active report are taken back
    // here.
    if (!clock) {
        mIsActive = false;
        GamePlay::ReportIdle(mRequesterId);
        return;
    }
    const auto rise = [&](const std::shared_ptr<engine::DisplayObject>& part, float y) -> engine::Tween& {
        auto& tween = *clock->tween(part, 0.3, engine::Transitions::EASE_OUT_BACK);
        tween.fadeTo(1).animate(engine::Tween::Property::Y, y);
        return tween;
    };
    const auto rest = static_cast<float>(mRestLine);
    rise(mBody, rest);
    // In a separate layer y is not in root coordinates, so mRestLine cannot be the goal. Going up
    // by 50 undoes the offset of `low`, which counts on the layer and the root having the same
    // vertical scale.
    rise(mLeftArrow, mArrowsLayer ? mLeftArrow->y() - 50 : rest);
    rise(mRightArrow, mArrowsLayer ? mRightArrow->y() - 50 : rest);
    rise(mInnerBerries, rest);
    // The five tweens last equally long and this one is added last, so its end stands for the end
    // of the slide.
    rise(mGlass, rest).setOnComplete([this]() {
        GamePlay::ReportIdle(mRequesterId);
        mIsActive = false;
        // Moved out before the call, so a callback that sets a new mOnComplete through Show does
        // not have it wiped afterwards.
        auto callback = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (callback)
            callback();
    });
    clock->add(mStep);
}

void ControlledMixer::StartMixerOnSound()
{
    mVibrationState = MIXER_STATE_START;
    mVibrationTime = 0;
}

// The fade counts down from full strength, whatever the ramp had reached.
void ControlledMixer::StartMixerOffSound()
{
    mVibrationState = MIXER_STATE_STOPPING;
    mVibrationTime = 0;
}

// Runs once a frame while the step is on the clock. The parts move first, because the arrows and
// the catch rectangle are placed from the body's new position.
void ControlledMixer::advanceTime(double dt)
{
    if (mIsActive)
        return;
    mTime += dt;
    if (mCatchingStarted)
        mCatchingTime += dt;
    // Taken before the move; the lean further down uses this same gap.
    const double d = mTargetX - mBody->x();
    // Closes a share of dt * 20 of the gap: a third at 60 frames a second, so a gap of 90 shrinks
    // by 30. The share reaches the whole gap at a step of 0.05 seconds.
    SetPartsX(mBody->x() + d * dt * 20);
    SetPartsY(mRestLine + mDownDrag);

    const double width = mBody->width();
    const double leftX = mBody->x() - width / 2 - TUTORIALS_ARROW_DISTANCE;
    const double rightX = mBody->x() + width / 2 + TUTORIALS_ARROW_DISTANCE;
    const double y = mBody->y();
    PlaceArrow(mLeftArrow, &leftX, &y);
    PlaceArrow(mRightArrow, &rightX, &y);
    const double swing = std::sin(mTime * 14) * 5;
    mLeftArrow->setPivotX(static_cast<float>(mArrowRestPivot + swing));
    mRightArrow->setPivotX(static_cast<float>(mArrowRestPivot - swing));
    UpdateCatchRect();

    // Bobbing is per frame on purpose: its feel was tuned at a fixed frame rate.
    mDownImpulse *= 0.8;
    // An impulse of 10 gives drags of 6.4, 10.24 and 12.29 on the first three frames, peaks near
    // 13.1 and then sinks back to 0.
    mDownDrag += mDownImpulse;
    mDownDrag *= 0.8;

    // The flag lets the fade start once only; without it new tweens would be added on every frame
    // after the fifth second.
    if (mCatchingStarted && !mArrowsFading && mCatchingTime > 5) {
        mArrowsFading = true;
        if (const auto clock = ZestrelGame::GamePlayJuggler()) {
            clock->tween(mLeftArrow, 0.6, engine::Transitions::EASE_OUT_BACK)->fadeTo(0);
            clock->tween(mRightArrow, 0.6, engine::Transitions::EASE_OUT_BACK)->fadeTo(0);
        }
    }

    // The lean grows with the gap but stays under a quarter turn: 70 units give 45 degrees, to the
    // side of the target.
    double lean = std::atan(std::abs(d) / 70);
    if (d < 0)
        lean = -lean;
    // The eased angle is kept apart from the drawn one, so the tremble is not added up directly
    // from frame to frame.
    mEasedRotation += (lean - mBody->rotation()) * dt * 5;
    mVibrationTime += dt;
    double strength = 0;
    if (mVibrationState == MIXER_STATE_START)
        strength = std::min(1.0, mVibrationTime / VIBRATION_RAMP);
    else if (mVibrationState == MIXER_STATE_STOPPING)
        strength = 1 - std::min(1.0, mVibrationTime / VIBRATION_RAMP);
    // At full strength a draw of 0 gives half a degree. In the idle state strength is 0 and the
    // parts stay steady.
    const double tremble = (0.5 - RandomSource::Cosmetic()) * std::numbers::pi / 180 * strength;
    SetPartsRotation(mEasedRotation + tremble);
}

// Ends steering only: the pictures stay and the step keeps running until Delete. The callback runs
// before this returns.
void ControlledMixer::Hide(std::function<void()> onComplete)
{
    StopListening();
    if (onComplete)
        onComplete();
}

// Can be called twice, as happens when Delete follows Hide. The stage may already be gone, in
// which case there is nothing to remove.
void ControlledMixer::StopListening()
{
    if (!mListening)
        return;
    mListening = false;
    if (const auto stage = mListenedStage.lock())
        stage->removeEventListener(engine::Event::TOUCH, mTouchListener);
}

// Moves the arrows to another layer without a visible jump.
void ControlledMixer::SetArrowsSprite(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    for (const auto& arrow : {mLeftArrow, mRightArrow}) {
        // The stage point must be read before addChild changes the parent. An arrow without a
        // parent is taken to be in root coordinates, as PlaceArrow left it.
        const engine::Point stage = arrow->parent() ? arrow->parent()->localToGlobal(engine::Point(arrow->x(), arrow->y()))
                                                    : mRoot->localToGlobal(engine::Point(arrow->x(), arrow->y()));
        layer->addChild(arrow);
        const engine::Point local = layer->globalToLocal(stage);
        arrow->setX(local.x);
        arrow->setY(local.y);
    }
    // Set last: from here on PlaceArrow converts into this layer.
    mArrowsLayer = layer;
}

void ControlledMixer::OnResize()
{
    // Unlike the slide-in, without the cell term: a resize after it lifts the mixer.
    ComputeRestLine(false);
    // Jumps there without a tween; the next step adds the current drag again.
    SetPartsY(mRestLine);
    PlaceArrow(mLeftArrow, nullptr, &mRestLine);
    PlaceArrow(mRightArrow, nullptr, &mRestLine);
    UpdateCatchRect();
}

void ControlledMixer::OnNormalizeCoords()
{
    // The casts give the braced list a single element type, which it needs to compile.
    for (const auto& part : {std::static_pointer_cast<engine::DisplayObject>(mRoot), std::static_pointer_cast<engine::DisplayObject>(mItemsLayer),
                             std::static_pointer_cast<engine::DisplayObject>(mInnerBerries), std::static_pointer_cast<engine::DisplayObject>(mGlass),
                             std::static_pointer_cast<engine::DisplayObject>(mBody), std::static_pointer_cast<engine::DisplayObject>(mLeftArrow),
                             std::static_pointer_cast<engine::DisplayObject>(mRightArrow)})
        CoordinatesNormalization::NormalizeCoords(part);
}

// Cuts every way back into this object first, then takes the pictures down.
void ControlledMixer::Delete()
{
    if (mStep) {
        mStep->Stop();
        BonusModeContext::LeaveClock(mStep);
    }
    StopListening();
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        // The slide's last tween holds a callback with a bare `this`, so it must not outlive the
        // mixer.
        for (const auto& part : Parts())
            clock->removeTweens(part);
        clock->removeTweens(mLeftArrow);
        clock->removeTweens(mRightArrow);
    }
    mOnComplete = nullptr;
    // The arrows may hang in another layer, where removing the root would not reach them.
    for (const auto& arrow : {mLeftArrow, mRightArrow})
        arrow->removeFromParent();
    mRoot->removeFromParent();
    mRoot->dispose();
}
