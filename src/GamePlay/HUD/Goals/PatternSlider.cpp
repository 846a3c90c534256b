/*
 * Draws the current pattern as a small picture and animates the change to the next one or to the
 * done picture. On the web two sprites swap roles and advanceTime slides them side by side through
 * a clipped viewport. On mobile a single sprite fades out, gets its new content while invisible
 * and fades back in. A change starts with SlideToNewPattern or FinalSlide and ends in Complete;
 * mActive spans that time, and starting another change within it is a fatal error. The final
 * change also plays a ring, and on the web a pulse of the check.
 */
#include "GamePlay/HUD/Goals/PatternSlider.h"

#include <algorithm>
#include <numbers>

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/PatternColor.h"
#include "Common/Goals/PatternType.h"
#include "Common/Resources/GamePlayResourceGetters/HUDTextureCatalogue.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/CircleDrawer.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/geom/Rectangle.h"

namespace {

// Cubic ease that starts and ends slowly: 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 0.9375.
// The curve is symmetric, so EaseInOut(1 - t) equals 1 - EaseInOut(t), which advanceTime relies
// on.
double EaseInOut(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t < 0.5) return 0.5 * (8 * t * t * t);
    const double u = 2 * t - 1;
    return 0.5 + 0.5 * (1 - (1 - u) * (1 - u) * (1 - u));
}

std::shared_ptr<engine::DisplayObjectContainer> NewContainer()
{
    auto container = std::make_shared<engine::DisplayObjectContainer>();
    container->setTouchable(false);
    return container;
}

}  // namespace

// The web slider joins the clock because advanceTime moves its sprites; the mobile one runs on
// tweens and does not need it. Delete takes it off again.
std::shared_ptr<PatternSlider> PatternSlider::Create(bool mobile, int type, int colour)
{
    auto slider = std::make_shared<PatternSlider>(mobile, type, colour);
    if (!mobile)
        if (const auto clock = GoalsShared::Clock()) clock->add(slider);
    return slider;
}

PatternSlider::PatternSlider(bool mobile, int type, int colour) : mMobile(mobile), mSprite(NewContainer())
{
    const auto& textures = GoalsShared::HUDTextures(mobile);
    mCircleDrawer = CircleDrawer::Create();
    if (mobile) {
        mBerriesSprite = NewContainer();
        mBerriesBg = ImageRoutines::NewDefaultImage(textures.Get("patternBerriesBg_Mob"));
        mGPattern = ImageRoutines::NewDefaultImage(textures.Get("LPattern"));
        mTPattern = ImageRoutines::NewDefaultImage(textures.Get("TPattern"));
        mDonePicture = ImageRoutines::NewDefaultImage(textures.Get("patternsDoneT"));
        mDoneBg = ImageRoutines::NewDefaultImage(textures.Get("patternsDoneTBk"));
        for (auto& berry : mBerries) berry = ImageRoutines::NewDefaultImage(textures.PatternItemAny_Texture());
    } else {
        // Two sprites with a set of cells each, so the old pattern can leave while the new one
        // enters. The achieved sprite joins the display when a slide starts.
        mNewPatternSprite = NewContainer();
        mAchievedPatternSprite = NewContainer();
        for (auto& cell : mNewCells) cell = ImageRoutines::NewDefaultImage(textures.PatternItemRed_Texture(), false);
        for (auto& cell : mAchievedCells) cell = ImageRoutines::NewDefaultImage(textures.PatternItemRed_Texture(), false);
        mCheck = ImageRoutines::NewDefaultImage(textures.Get("goalDoneCheck_Web"));
        mCheck->setScale(static_cast<float>(DONE_CHECK_IMAGE_NORMAL_SCALE));
        mSprite->addChild(mNewPatternSprite);
    }
    mCurrentType = type;
    mCurrentColour = colour;
    // A negative type means there is no pattern to show, so the slider starts on the done picture
    // without any animation.
    if (type < 0) {
        mFinal = true;
        ShowDonePicture();
    } else {
        SetNewPattern(type, colour);
    }
}

// ANY_COLOR is dealt with before the range test. Other colours become an index counted from
// RED_COLOR, so red is item 0. The two fatal calls differ just in their message.
std::shared_ptr<engine::Texture> PatternSlider::ColourTexture(int colour) const
{
    const auto& textures = GoalsShared::HUDTextures(mMobile);
    if (colour == PatternColor::ANY_COLOR) return textures.PatternItemAny_Texture();
    if (colour < PatternColor::RED_COLOR || colour > PatternColor::VIOLET_COLOR) {
        if (!mMobile) UtilFunctions::FatalError("PatternSlider::FillNewPatternSprite - wrong color");
        UtilFunctions::FatalError("PatternSlider::SetNewPattern - wrong color");
    }
    return textures.Get(textures.PatternItemName(colour - PatternColor::RED_COLOR));
}

// Cells are (column, row) pairs and the type number is the row of the table, so the table must
// keep the order of the PatternType values. The fifth row, for example, is three cells across the
// top and two more down the left side. No row has more than five cells.
const std::vector<std::pair<int, int>>& PatternSlider::WebCells(int type)
{
    static const std::vector<std::vector<std::pair<int, int>>> CELLS = {
        {},
        {{0, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}},
        {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}},
    };
    if (type < PatternType::THREE_IN_LINE_PATTERN || type > PatternType::CROSS_PATTERN)
        UtilFunctions::FatalError("PatternSlider::FillNewPatternSprite - wrong type");
    return CELLS[static_cast<size_t>(type)];
}

void PatternSlider::SetNewPattern(int type, int colour)
{
    if (!mMobile) {
        FillNewPatternSprite(type, colour);
        return;
    }
    // A cross has no mobile picture. Without this stop it would fall into the line branch below
    // and get a berry count from its type number.
    if (type == PatternType::CROSS_PATTERN) UtilFunctions::FatalError("PatternSlider::SetNewPattern - cross pattern");
    mSprite->removeChildren();
    mBerriesSprite->removeChildren();
    mBerriesCount = 0;
    if (type == PatternType::T_PATTERN || type == PatternType::G_PATTERN) {
        if (colour != PatternColor::ANY_COLOR) UtilFunctions::FatalError("PatternSlider::SetNewPattern - only any color for L and T");
        mSprite->addChild(type == PatternType::T_PATTERN ? mTPattern : mGPattern);
    } else {
        // Line types are counted up from three: THREE_IN_LINE_PATTERN gives 3 berries and the type
        // one above it gives 4.
        const int count = type - PatternType::THREE_IN_LINE_PATTERN + 3;
        mSprite->addChild(mBerriesBg);
        const auto texture = ColourTexture(colour);
        for (int i = 0; i < count; ++i) {
            auto& berry = mBerries[static_cast<size_t>(i)];
            berry->setTexture(texture);
            // The new texture may differ in size, so the berry is measured again and its pivot put
            // back in the middle, in unscaled units.
            berry->readjustSize();
            berry->setPivotX(berry->width() / berry->scaleX() / 2);
            berry->setPivotY(berry->height() / berry->scaleY() / 2);
            mBerriesSprite->addChild(berry);
        }
        mSprite->addChild(mBerriesSprite);
        mBerriesCount = count;
    }
    mCurrentType = type;
    mCurrentColour = colour;
    PatternLayout();
}

// Mobile layout, run after a pattern change and on resize. Landscape turns the strip upright, so
// the x and y offsets trade places. It leaves the done picture to DoneLayout.
void PatternSlider::PatternLayout()
{
    if (!mMobile || mFinal) return;
    const bool landscape = VisibleStage::IsLandscape();
    mBerriesBg->setRotation(landscape ? static_cast<float>(std::numbers::pi / 2) : 0.0f);
    if (mCurrentType == PatternType::G_PATTERN || mCurrentType == PatternType::T_PATTERN) {
        mSprite->setX(landscape ? 2.0f : -70.0f);
        mSprite->setY(landscape ? -70.0f : 2.0f);
        return;
    }
    mSprite->setX(landscape ? 0.0f : -81.0f);
    mSprite->setY(landscape ? -81.0f : 0.0f);
    mBerriesSprite->setX(mBerriesBg->x());
    mBerriesSprite->setY(mBerriesBg->y());
    // Back to 1 before measuring, or the scale from the last layout would count towards the new
    // one.
    mBerriesSprite->setScale(1);
    const int n = mBerriesCount;
    for (int i = 0; i < n; ++i) {
        auto& berry = mBerries[static_cast<size_t>(i)];
        // Spaces the berries 24 apart around zero: three sit at -24, 0 and 24, four at -36, -12,
        // 12 and 36.
        const float along = static_cast<float>(-12 * n + 24 * i + 12);
        berry->setX(landscape ? 1.0f : along);
        berry->setY(landscape ? along : 0.0f);
    }
    engine::Rectangle bg, berries;
    mBerriesBg->getBounds(mSprite.get(), bg);
    mBerriesSprite->getBounds(mSprite.get(), berries);
    // Stretches or shrinks the row to fill the background less 15 along its length. A background
    // 135 wide and berries 80 wide give 1.5. A scale from empty bounds is not applied.
    const double scale = landscape ? (bg.height - 15) / berries.height : (bg.width - 15) / berries.width;
    if (berries.width > 0 && berries.height > 0) mBerriesSprite->setScale(static_cast<float>(scale));
}

void PatternSlider::ShowDonePicture()
{
    if (mMobile) {
        mSprite->removeChildren();
        mBerriesSprite->removeChildren();
        mBerriesCount = 0;
        mSprite->addChild(mDoneBg);
        mSprite->addChild(mDonePicture);
        DoneLayout();
        return;
    }
    // The sprite may still carry the pivot and scale of a pattern, so both are reset before the
    // check goes in.
    mNewPatternSprite->removeChildren();
    mNewPatternSprite->setPivotX(0);
    mNewPatternSprite->setPivotY(0);
    mNewPatternSprite->setScale(1);
    mCheck->setScale(static_cast<float>(DONE_CHECK_IMAGE_NORMAL_SCALE));
    mNewPatternSprite->addChild(mCheck);
}

void PatternSlider::DoneLayout()
{
    const bool landscape = VisibleStage::IsLandscape();
    mDoneBg->setRotation(landscape ? static_cast<float>(std::numbers::pi / 2) : 0.0f);
    mSprite->setX(landscape ? 0.0f : -58.0f);
    mSprite->setY(landscape ? -58.0f : 0.0f);
}

void PatternSlider::FillNewPatternSprite(int type, int colour)
{
    const auto texture = ColourTexture(colour);
    const auto& cells = WebCells(type);
    auto& sprite = *mNewPatternSprite;
    sprite.removeChildren();
    sprite.setScale(1);
    sprite.setPivotX(0);
    sprite.setPivotY(0);
    // Cells are one unit apart: a width of 20 puts them at 0, 21 and 42.
    const double pitch = mNewCells[0]->width() + 1;
    for (size_t i = 0; i < cells.size(); ++i) {
        auto& image = mNewCells[i];
        image->setTexture(texture);
        image->readjustSize();
        image->setX(static_cast<float>(cells[i].first * pitch));
        image->setY(static_cast<float>(cells[i].second * pitch));
        sprite.addChild(image);
    }
    engine::Rectangle bounds;
    sprite.getBounds(&sprite, bounds);
    // The smaller ratio makes the whole pattern fit both ways. The pivot then goes to the middle
    // of the bounds, so position 0, 0 centres it in the viewport, whose clip rectangle is centred
    // there too.
    const double scale = std::min(VIEWPORT_WIDTH / bounds.width, VIEWPORT_HEIGHT / bounds.height);
    sprite.setScale(static_cast<float>(scale));
    sprite.setPivotX(bounds.x + bounds.width / 2);
    sprite.setPivotY(bounds.y + bounds.height / 2);
    sprite.setX(0);
    sprite.setY(0);
    mCurrentType = type;
    mCurrentColour = colour;
}

// Takes 0.2 s out and 0.2 s in. atMiddle runs at alpha 0, so the change of picture is not seen.
// Neither callback runs once the slider or its sprite is gone.
void PatternSlider::Fade(std::function<void()> atMiddle, std::function<void()> atEnd)
{
    std::weak_ptr<PatternSlider> weak = weak_from_this();
    GoalsShared::Clock()->tween(mSprite, 0.2, engine::Transitions::EASE_IN)->fadeTo(0).setOnComplete([weak, atMiddle, atEnd] {
        const auto self = weak.lock();
        if (!self || !self->mSprite) return;
        atMiddle();
        GoalsShared::Clock()->tween(self->mSprite, 0.2, engine::Transitions::EASE_OUT)->fadeTo(1).setOnComplete([weak, atEnd] {
            if (const auto me = weak.lock(); me && me->mSprite) atEnd();
        });
    });
}

void PatternSlider::SlideToNewPattern(int type, int colour, std::function<void()> onComplete)
{
    if (mActive) UtilFunctions::FatalError("PatternSlider::SlideToNewPattern - called when is active");
    mActive = true;
    mOnComplete = std::move(onComplete);
    // Must be cleared before SetNewPattern, because PatternLayout does nothing while it is set.
    mFinal = false;
    if (!mMobile) {
        mRingDone = mCheckPulseDone = true;
        // Sprites and cells are swapped together, so each sprite keeps its own images. The picture
        // on show becomes the achieved one and the other is refilled.
        std::swap(mNewPatternSprite, mAchievedPatternSprite);
        std::swap(mNewCells, mAchievedCells);
        FillNewPatternSprite(type, colour);
        StartWebSlide();
        return;
    }
    mCurrentType = type;
    mCurrentColour = colour;
    // The lambdas hold a plain this, which is valid because Fade locks its weak pointer before
    // calling them.
    Fade([this, type, colour] { SetNewPattern(type, colour); }, [this] { Complete(); });
}

void PatternSlider::FinalSlide(std::function<void()> onComplete)
{
    if (mActive) UtilFunctions::FatalError("PatternSlider::FinalSlide - called when is active");
    mActive = true;
    mOnComplete = std::move(onComplete);
    mFinal = true;
    // The negative type makes OnResize choose DoneLayout.
    mCurrentType = mCurrentColour = -1;
    if (!mMobile) {
        mRingDone = mCheckPulseDone = false;
        std::swap(mNewPatternSprite, mAchievedPatternSprite);
        std::swap(mNewCells, mAchievedCells);
        ShowDonePicture();
        StartWebSlide();
        return;
    }
    Fade([this] { ShowDonePicture(); },
         [this] {
             engine::Rectangle bounds;
             mSprite->getBounds(mSprite.get(), bounds);
             StartRing(mSprite, bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, [this] { Complete(); });
         });
}

// The ring leaves its parent and the clock before onEnd runs, so that callback may finish the
// change or start another.
void PatternSlider::StartRing(const std::shared_ptr<engine::DisplayObjectContainer>& parent, double x, double y, std::function<void()> onEnd)
{
    mCircleDrawer->setX(static_cast<float>(x));
    mCircleDrawer->setY(static_cast<float>(y));
    parent->addChild(mCircleDrawer);
    std::weak_ptr<PatternSlider> weak = weak_from_this();
    mCircleDrawer->Do(26, 0.3, 0.5, 10, 70, [weak, onEnd = std::move(onEnd)] {
        const auto self = weak.lock();
        if (!self || !self->mCircleDrawer) return;
        self->mCircleDrawer->removeFromParent();
        if (const auto clock = GoalsShared::Clock()) clock->remove(self->mCircleDrawer);
        onEnd();
    });
    GoalsShared::PlayGoalReachedSound();
    GoalsShared::Clock()->add(mCircleDrawer);
}

// Parks the new picture out of sight on the right. With a viewport 100 wide it starts at 120; a
// pattern scaled to fit reaches at most 50 to its left, to 70, while the clip ends at 50.
void PatternSlider::StartWebSlide()
{
    mSlideDone = false;
    mSlideElapsed = 0;
    mNewPatternSprite->setX(static_cast<float>(1.2 * VIEWPORT_WIDTH));
    mSprite->addChild(mNewPatternSprite);
    mSprite->addChild(mAchievedPatternSprite);
    mSprite->setClipRect(engine::Rectangle(static_cast<float>(-VIEWPORT_WIDTH / 2), static_cast<float>(-VIEWPORT_HEIGHT / 2),
                                           static_cast<float>(VIEWPORT_WIDTH), static_cast<float>(VIEWPORT_HEIGHT)));
}

void PatternSlider::advanceTime(double seconds)
{
    if (mMobile || !mActive || mSlideDone) return;
    mSlideElapsed += seconds;
    const double t = mSlideElapsed / WEB_SLIDE_TIME;
    const double reach = 1.2 * VIEWPORT_WIDTH;
    if (t <= 1) {
        // The two pictures stay 1.2 viewport widths apart throughout. At a quarter of the time the
        // old one has moved 0.0625 of that distance and the new one has 0.9375 of it still to go.
        mAchievedPatternSprite->setX(static_cast<float>(-reach * EaseInOut(t)));
        mNewPatternSprite->setX(static_cast<float>(reach * EaseInOut(1 - t)));
        return;
    }
    mAchievedPatternSprite->removeFromParent();
    mNewPatternSprite->setX(0);
    mSlideDone = true;
    // The clip is lifted before the ring starts, since it would cut off whatever passes the
    // viewport's edge.
    mSprite->setClipRect(std::nullopt);
    if (!mFinal) {
        Complete();
        return;
    }
    std::weak_ptr<PatternSlider> weak = weak_from_this();
    StartRing(mSprite, 0, 0, [weak] {
        if (const auto self = weak.lock()) {
            self->mRingDone = true;
            self->FinishIfDone();
        }
    });
    const auto clock = GoalsShared::Clock();
    // The pulse takes 0.7 s: 0.2 up, 0.3 held, 0.2 back. It runs beside the ring, and whichever
    // ends last gets through FinishIfDone to Complete.
    clock->tween(mCheck, 0.2, engine::Transitions::EASE_IN_OUT)->scaleTo(1.3).setOnComplete([weak] {
        if (!weak.lock()) return;
        GoalsShared::Clock()->delayCall([weak] {
            const auto self = weak.lock();
            if (!self || !self->mCheck) return;
            GoalsShared::Clock()->tween(self->mCheck, 0.2, engine::Transitions::EASE_IN_OUT)->scaleTo(DONE_CHECK_IMAGE_NORMAL_SCALE).setOnComplete([weak] {
                if (const auto me = weak.lock()) {
                    me->mCheckPulseDone = true;
                    me->FinishIfDone();
                }
            });
        }, 0.3);
    });
}

void PatternSlider::FinishIfDone()
{
    if (mRingDone && mCheckPulseDone) Complete();
}

// mActive and mOnComplete are cleared before the callback runs, so it can start the next change
// without hitting the fatal check or having its new callback wiped.
void PatternSlider::Complete()
{
    mActive = false;
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
}

void PatternSlider::OnResize()
{
    if (!mMobile) return;
    if (mFinal && mCurrentType < 0)
        DoneLayout();
    else
        PatternLayout();
}

void PatternSlider::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    // Mobile stops here because the parts below are made for the web alone.
    if (mMobile) return;
    CoordinatesNormalization::NormalizeCoords(mNewPatternSprite);
    CoordinatesNormalization::NormalizeCoords(mAchievedPatternSprite);
    CoordinatesNormalization::NormalizeCoords(mCheck);
    for (const auto& cell : mNewCells) CoordinatesNormalization::NormalizeCoords(cell);
    for (const auto& cell : mAchievedCells) CoordinatesNormalization::NormalizeCoords(cell);
}

// Moves the whole slider within its parent. On mobile the layout methods set the same position, so
// a value given here lasts until the next layout.
void PatternSlider::X(double value) { mSprite->setX(static_cast<float>(value)); }
double PatternSlider::X() const { return mSprite->x(); }
void PatternSlider::Y(double value) { mSprite->setY(static_cast<float>(value)); }
double PatternSlider::Y() const { return mSprite->y(); }

void PatternSlider::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) { parent->addChild(mSprite); }
void PatternSlider::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) { parent->addChildAt(mSprite, index); }
void PatternSlider::RemoveFromParent() { mSprite->removeFromParent(); }
std::shared_ptr<engine::DisplayObjectContainer> PatternSlider::GetParent() const { return mSprite ? mSprite->parent() : nullptr; }

// Stops a running change without calling its callback. Clock entries and tweens go first, while
// their targets are still held. Resetting mSprite also makes late callbacks that test it give up.
void PatternSlider::Delete()
{
    if (const auto clock = GoalsShared::Clock()) {
        clock->remove(this);
        if (mCircleDrawer) clock->remove(mCircleDrawer);
        clock->removeTweens(mSprite);
        if (mCheck) clock->removeTweens(mCheck);
    }
    if (mCircleDrawer) mCircleDrawer->Delete();
    mCircleDrawer.reset();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
    mSprite.reset();
    mOnComplete = nullptr;
    mActive = false;
}
