/*
 * Plays one match-of-five catch, from the berries on the board to a single credit at the goal.
 * Start sends the marked berries of the pivot's colour flying to the pivot, where a counter adds
 * them up; the big berry and counter then pulse, fly to the goal and give way to a filling jar,
 * from which the total flies off. advanceTime drives all of this, and each phase starts the next
 * through callbacks. Two joins wait on pairs of flags: both pulses before the flight to the goal,
 * jar and counter flight before EndJar. Gathered pieces keep their cells until EndJar.
 */
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/MatchOfFiveCollecter.h"

#include <cmath>
#include <string>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/Items/Item.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/IMatchOfFiveField.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/FrameClip.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace {

// Animation frames give rotation in degrees, display objects take radians.
constexpr double DEG = M_PI / 180;

// Slow start, fast finish: at half the time an eighth of the way is done.
double Cube(double t) { return t * t * t; }

// The clamp keeps the point between a and b even when a tick overshoots.
engine::Point OnLine(const engine::Point& a, const engine::Point& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return engine::Point(static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t));
}

// With the pivot in the middle, scaling and turning happen around the centre, and x and y name the
// centre rather than a corner.
std::shared_ptr<engine::Image> Centred(const std::shared_ptr<engine::Texture>& texture)
{
    auto image = engine::Image::create(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setTouchable(false);
    return image;
}

void Place(const std::shared_ptr<engine::DisplayObject>& object, const engine::Point& at)
{
    object->setX(at.x);
    object->setY(at.y);
}

}  // namespace

// Builds the sprites once for reuse by later catches. itemsCount must cover the most berries one
// catch can gather, since Start fills mNonPivotItems by a running index. The FIRST_BERRY pictures
// just give the objects something to be built from; Start and StartJar put in the caught colour.
MatchOfFiveCollecter::MatchOfFiveCollecter(std::shared_ptr<IMatchOfFiveField> field, int itemsCount)
    : mField(field), mNonPivotItems(static_cast<size_t>(itemsCount)), mJarFillingSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mPivotItemImageBig = Centred(field->BerryTexture(Item::FIRST_BERRY));
    mShine = engine::FrameClip::create(field->ShineFrames(), 30);
    mShine->setLoop(false);
    mShine->setTouchable(false);
    mShine->setPivotX(mShine->width() / 2);
    mShine->setPivotY(mShine->height() / 2);
    mPivotItemCounterText = std::make_shared<RasterDigitText>(field->Digits(Item::FIRST_BERRY));
    mPivotItemCounterText->kerning(5);
    mPivotItemCounterText->setTouchable(false);
    mPivotItemFinalScaling.InitFromGlobalPool("MatchOfFivePivotItem");
    mPivotItemTextAnimation.InitFromGlobalPool("MatchOfFiveTextScale");
    mJarGlowImage = Centred(field->JarGlowTexture());
    mJarImage = Centred(field->JarTexture());
    mJarAnimation.InitFromGlobalPool("GoalJar");
    mGoalJarStarImage = Centred(field->JarStarTexture());
    mGoalJarStartAnimation.InitFromGlobalPool("MatchOfFiveJarStar");
    mJarFillingAnimation.InitFromGlobalPool("MatchOfFiveJarFilling");
    for (int i = 0; i < mJarFillingAnimation.CountTracks(); ++i) {
        auto image = engine::Image::create(field->BerryTexture(Item::FIRST_BERRY));
        image->setTouchable(false);
        // Each below the ones before it: track 0's berry is in front.
        mJarFillingSprite->addChildAt(image, 0);
        mJarFillingImages.push_back(image);
        // The callbacks hold this and the track number, so the object must stay at its address,
        // and image i must stay paired with track i.
        mJarFillingAnimationCallbacks.push_back([this, i](SingleAnimation&, const AnimationFrameData* frame) {
            auto& berry = *mJarFillingImages[static_cast<size_t>(i)];
            // No frame means the track has nothing to show now, so its berry is hidden.
            if (!frame) {
                berry.setVisible(false);
                return;
            }
            auto f = mField.lock();
            // Shrinks the animation's path to the jar: 0.24 off mobile, 0.3 on mobile or when the
            // field is gone. A frame x of 100 gives 100 * 0.24 - 2 = 22 or 100 * 0.3 - 2 = 28.
            const double k = f && !f->IsMobile() ? 0.3 * 0.8 : 0.3;
            berry.setVisible(true);
            berry.setX(static_cast<float>(frame->x * k - 2));
            berry.setY(static_cast<float>(frame->y * k - 7));
            berry.setScaleX(static_cast<float>(frame->scaleX));
            berry.setScaleY(static_cast<float>(frame->scaleY));
            berry.setRotation(static_cast<float>(frame->rotation * DEG));
            berry.setAlpha(static_cast<float>(frame->alpha));
        });
    }
    Reset();
}

// Back to the state before a catch. Scale 0 keeps the sprites unseen until a phase sizes them. The
// shine speed, counter rotation and counter alpha are restored because the jar phase and the
// counter's flight work on the same objects.
void MatchOfFiveCollecter::Reset()
{
    mIsActive = false;
    mOnComplete = nullptr;
    mPivotItemImageBig->setScale(0);
    mShine->setScale(0);
    mShine->setRotation(0);
    mShine->setFps(30);
    mPivotItemCounterText->setScale(0);
    mPivotItemCounterText->setAlpha(1);
    mPivotItemCounterText->setRotation(0);
    mJarImage->setScale(0);
    mPivotItemCounterValue = mNonPivotItemsCount = mNonPivotItemsToComplete = mPivotItemFXFrames = 0;
    mPivotItemScalingComplete = mPivotTextScalingComplete = mGoToGoalActive = mGoToGoalStarted = false;
    mJarActive = mJarComplete = mCounterTextActive = mCounterTextStarted = mCounterTextComplete = mJarFillingActive = false;
}

void MatchOfFiveCollecter::Start(int x, int y, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("MatchOfFiveCollecting::Start - called when is active");
    auto field = mField.lock();
    // Must come before onComplete is stored, as Reset clears mOnComplete.
    Reset();
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mPivotX = x;
    mPivotY = y;
    mPivotType = field->ItemType(x, y);
    // A hamster pivot gathers berries of its own colour. Type and colour are kept for the whole
    // catch, so later phases do not ask the board again.
    mColour = Item::IsHamster(mPivotType) ? Item::GetBerryTypeByHamster(mPivotType) : Item::GetGenericBerryType(mPivotType);
    const engine::Point pivot = field->PiecePosition(x, y);
    for (int cy = 0; cy < field->Height(); ++cy) {
        for (int cx = 0; cx < field->Width(); ++cx) {
            const int type = field->ItemType(cx, cy);
            // The pivot is skipped here because it does not fly; its own share is added to the
            // counter below.
            if ((cx == x && cy == y) || !field->IsItemMarkedForMatchOfFive(cx, cy)) continue;
            if (!Item::IsBerry(type) || Item::GetGenericBerryType(type) != mColour) continue;
            field->BringPieceToFront(cx, cy);
            // Flights fill the list from index 0 without gaps, so the first mNonPivotItemsCount
            // entries are this catch's and later loops stop there.
            mNonPivotItems[static_cast<size_t>(mNonPivotItemsCount++)].Start(
                field, cx, cy, pivot, [this](MatchOfFiveNonPivotItemCollecting& flight) { OnNonItemCollectingComplete(flight); });
            ++mNonPivotItemsToComplete;
        }
    }
    // An iced pivot with no berries to gather has nothing to credit, so the catch ends inside
    // Start. The callback may therefore come before Start returns.
    if (mNonPivotItemsCount == 0 && Item::IsBerryWithIce(mPivotType)) {
        mIsActive = false;
        auto done = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (done) done();
        return;
    }
    mPivotItemImageBig->setTexture(field->BerryTexture(mColour));
    // The size and pivot still belong to the previous texture, so both are taken anew after the
    // change.
    mPivotItemImageBig->readjustSize();
    mPivotItemImageBig->setPivotX(mPivotItemImageBig->texture() ? mPivotItemImageBig->texture()->width() / 2 : 0);
    mPivotItemImageBig->setPivotY(mPivotItemImageBig->texture() ? mPivotItemImageBig->texture()->height() / 2 : 0);
    auto items = field->ItemsLayer();
    // Added in drawing order: the berry, the shine over it, the number in front.
    for (const std::shared_ptr<engine::DisplayObject>& object :
         {std::static_pointer_cast<engine::DisplayObject>(mPivotItemImageBig), std::static_pointer_cast<engine::DisplayObject>(mShine),
          std::static_pointer_cast<engine::DisplayObject>(mPivotItemCounterText)}) {
        Place(object, pivot);
        items->addChild(object);
    }
    mShine->stop();
    mPivotItemCounterText->SetNewDigits(field->Digits(mColour));
    PlaceCounter(pivot);
    // A piece is worth its multiplier plus one. A plain pivot and four plain berries, all with
    // multiplier 0, make 5; a multiplier of 2 on one of them makes 7. An iced or hamster pivot
    // adds nothing, as it stays on the board.
    mPivotItemCounterValue = Item::IsBerryWithoutIce(mPivotType) ? field->Multiplier(x, y) + 1 : 0;
    if (mNonPivotItemsCount == 0) {
        // Nothing to gather: the pulse takes the pivot over from its full size.
        UpdateCounterAndShine(2);
        EndOfGathering();
    }
}

// The number grows wider as it gains digits, for example from 9 to 10, so its centre is measured
// again after each new text.
void MatchOfFiveCollecter::PlaceCounter(const engine::Point& at)
{
    mPivotItemCounterText->setText(std::to_string(mPivotItemCounterValue));
    mPivotItemCounterText->setPivotX(mPivotItemCounterText->width() / 2);
    mPivotItemCounterText->setPivotY(mPivotItemCounterText->height() / 2);
    Place(mPivotItemCounterText, engine::Point(at.x - 3, at.y - 3));
}

// Shows the current mPivotItemCounterValue, so the value must be updated before the call. The
// shine does not loop; it is rewound to replay for each arrival, slightly smaller than the berry.
void MatchOfFiveCollecter::UpdateCounterAndShine(double scale)
{
    auto field = mField.lock();
    mPivotItemImageBig->setScale(static_cast<float>(scale));
    mShine->setCurrentFrame(0);
    mShine->setScale(static_cast<float>(scale - 0.1));
    mShine->play();
    mPivotItemCounterText->setScale(static_cast<float>(scale));
    PlaceCounter(field->PiecePosition(mPivotX, mPivotY));
}

void MatchOfFiveCollecter::OnNonItemCollectingComplete(MatchOfFiveNonPivotItemCollecting& flight)
{
    auto field = mField.lock();
    if (--mNonPivotItemsToComplete < 0) {
        UtilFunctions::FatalError("MatchOfFiveCollecter::OnNonItemCollectingComplete - counter is under zero:" + std::to_string(mNonPivotItemsToComplete));
    }
    // The multiplier is read from the board, which works because the arrived berry still holds its
    // cell.
    mPivotItemCounterValue += field->Multiplier(flight.ItemX(), flight.ItemY()) + 1;
    const int arrived = mNonPivotItemsCount - mNonPivotItemsToComplete;
    // Growth follows the share that has arrived: of four flights the first leaves 3 to complete,
    // so arrived is 1 and the scale is 1 plus a quarter of PIVOT_ITEM_MAX_SCALE. The last adds the
    // whole of it.
    UpdateCounterAndShine(1 + static_cast<double>(arrived) / mNonPivotItemsCount * PIVOT_ITEM_MAX_SCALE);
    if (mNonPivotItemsToComplete == 0) EndOfGathering();
}

// Starts two pulses, one for berry and shine, one for the number. They may end in either order, so
// each sets its flag and asks whether the other is done.
void MatchOfFiveCollecter::EndOfGathering()
{
    auto field = mField.lock();
    mShine->setCurrentFrame(0);
    field->AddBigExplosion(field->PiecePosition(mPivotX, mPivotY));
    // NAN stands for "no frame seen yet"; each pulse then stores its first frame as the base.
    mFirstPivotScaleX = mFirstPivotScaleY = mFirstTextScaleX = mFirstTextScaleY = NAN;
    mPivotItemFinalScaling.Start(0, mPivotItemFinalScaling.GetSingleAnimationData()->DefaultDuration(),
                                 [this](SingleAnimation&, const AnimationFrameData* frame) {
                                     if (!frame) {
                                         mPivotItemScalingComplete = true;
                                         TestIfNeedToStartGoToGoal();
                                         return;
                                     }
                                     if (std::isnan(mFirstPivotScaleX)) mFirstPivotScaleX = frame->scaleX, mFirstPivotScaleY = frame->scaleY;
                                     for (auto* object : {static_cast<engine::DisplayObject*>(mPivotItemImageBig.get()),
                                                          static_cast<engine::DisplayObject*>(mShine.get())}) {
                                         // Scaling is relative to the first frame, so the pulse
                                         // begins at exactly 2 whatever the animation's own start.
                                         // With a first frame of 1 and a later one of 1.5, this
                                         // gives 2 + 0.5 * 0.6 = 2.3.
                                         object->setScaleX(static_cast<float>(2 + (frame->scaleX - mFirstPivotScaleX) * 0.6));
                                         object->setScaleY(static_cast<float>(2 + (frame->scaleY - mFirstPivotScaleY) * 0.6));
                                     }
                                 });
    mPivotItemTextAnimation.Start(0, mPivotItemTextAnimation.GetSingleAnimationData()->DefaultDuration(),
                                  [this](SingleAnimation&, const AnimationFrameData* frame) {
                                      if (!frame) {
                                          mPivotTextScalingComplete = true;
                                          TestIfNeedToStartGoToGoal();
                                          return;
                                      }
                                      if (std::isnan(mFirstTextScaleX)) mFirstTextScaleX = frame->scaleX, mFirstTextScaleY = frame->scaleY;
                                      mPivotItemCounterText->setScaleX(static_cast<float>(2 + (frame->scaleX - mFirstTextScaleX) * 0.5));
                                      mPivotItemCounterText->setScaleY(static_cast<float>(2 + (frame->scaleY - mFirstTextScaleY) * 0.5));
                                  });
}

// Called at the end of each pulse; the first call returns, the second starts the flight to the
// goal.
void MatchOfFiveCollecter::TestIfNeedToStartGoToGoal()
{
    if (!mPivotItemScalingComplete || !mPivotTextScalingComplete) return;
    if (mGoToGoalStarted) UtilFunctions::FatalError("MatchOfFiveCollecter::TestIfNeedToStartGoToGoal - mGoToGoalStarted");
    auto field = mField.lock();
    mGoToGoalStarted = mGoToGoalActive = true;
    mInGoToGoalTimeElapsed = 0;
    mShine->removeFromParent();
    // The berry changes layers, so its place on the field is converted to keep it where it was on
    // screen.
    mStart = field->FieldToGoalLayer(field->PiecePosition(mPivotX, mPivotY));
    mEnd = field->GoalCentre(mColour);
    auto layer = field->ToGoalLayer();
    Place(mPivotItemImageBig, mStart);
    layer->addChild(mPivotItemImageBig);
    Place(mPivotItemCounterText, engine::Point(mStart.x - 3, mStart.y - 3));
    layer->addChild(mPivotItemCounterText);
    // The flown berries are now part of the big one, so they vanish from view while their cells
    // stay taken until EndJar. An iced or hamster pivot remains visible.
    for (int i = 0; i < mNonPivotItemsCount; ++i) field->HidePiece(mNonPivotItems[static_cast<size_t>(i)].ItemX(), mNonPivotItems[static_cast<size_t>(i)].ItemY());
    if (Item::IsBerryWithoutIce(mPivotType)) field->HidePiece(mPivotX, mPivotY);
}

// Swaps the big berry for the jar at the goal. The counter is taken off and added again further
// down so that it lies above the jar.
void MatchOfFiveCollecter::StartJar()
{
    if (mJarActive) UtilFunctions::FatalError("MatchOfFiveCollecter::StartJar - called when is active");
    auto field = mField.lock();
    mJarActive = true;
    mPivotItemImageBig->removeFromParent();
    mPivotItemCounterText->removeFromParent();
    if (mJarFillingActive) UtilFunctions::FatalError("MatchOfFiveCollecter::StartJarFilling - called when is active");
    mJarFillingActive = true;
    auto layer = field->ToGoalLayer();
    Place(mJarFillingSprite, mEnd);
    layer->addChild(mJarFillingSprite);
    for (auto& berry : mJarFillingImages) {
        berry->setTexture(field->BerryTexture(mColour));
        berry->readjustSize();
        // Hidden until the berry's track delivers its first frame.
        berry->setVisible(false);
    }
    mJarFillingAnimation.Start(nullptr, nullptr, &mJarFillingAnimationCallbacks);
    // Again in drawing order: jar over its filling, then glow, shine, number, and the star in
    // front.
    for (auto object : {std::static_pointer_cast<engine::DisplayObject>(mJarImage), std::static_pointer_cast<engine::DisplayObject>(mJarGlowImage),
                        std::static_pointer_cast<engine::DisplayObject>(mShine), std::static_pointer_cast<engine::DisplayObject>(mPivotItemCounterText),
                        std::static_pointer_cast<engine::DisplayObject>(mGoalJarStarImage)}) {
        layer->addChild(object);
    }
    // Poses jar and glow before the animation runs. The glow keeps this pose, since OnJarFrame
    // moves just the jar.
    mJarAnimation.InitFirstFrame([this](SingleAnimation&, const AnimationFrameData* frame) {
        if (!frame) return;
        for (auto* image : {mJarImage.get(), mJarGlowImage.get()}) {
            image->setRotation(static_cast<float>(frame->rotation * DEG));
            image->setScaleX(static_cast<float>(frame->scaleX * 0.9));
            image->setScaleY(static_cast<float>(frame->scaleY * 0.9));
        }
        mJarImage->setAlpha(static_cast<float>(frame->alpha));
    });
    Place(mJarImage, mEnd);
    Place(mJarGlowImage, mEnd);
    const auto& jarTexture = mJarImage->texture();
    const float jarWidth = jarTexture ? jarTexture->width() : 0, jarHeight = jarTexture ? jarTexture->height() : 0;
    // The star sits half a jar to the right and a tenth of its height down: for a 100 by 80 jar,
    // 50 and 8 from mEnd. Without a texture both offsets are 0.
    Place(mGoalJarStarImage, engine::Point(mEnd.x + jarWidth / 2, mEnd.y + jarHeight * 0.1f));
    Place(mShine, mEnd);
    mShine->setScale(0);
    // Twice the speed used while gathering; Reset puts 30 back.
    mShine->setFps(60);
    mShine->stop();
    Place(mPivotItemCounterText, engine::Point(mEnd.x - 5, mEnd.y + 5));
    mPivotItemCounterText->setScale(0);
    mPivotItemFXFrames = 0;
    mGoalJarStartAnimation.Start(0, mGoalJarStartAnimation.GetSingleAnimationData()->DefaultDuration(),
                                 [this](SingleAnimation&, const AnimationFrameData* frame) {
                                     if (!frame) {
                                         mGoalJarStarImage->removeFromParent();
                                         return;
                                     }
                                     mGoalJarStarImage->setScaleX(static_cast<float>(frame->scaleX * 2));
                                     mGoalJarStarImage->setScaleY(static_cast<float>(frame->scaleY * 2));
                                     mGoalJarStarImage->setAlpha(static_cast<float>(frame->alpha));
                                     mGoalJarStarImage->setRotation(static_cast<float>(frame->rotation * DEG));
                                 });
    mJarAnimation.Start(0, mJarAnimation.GetSingleAnimationData()->DefaultDuration(),
                        [this](SingleAnimation&, const AnimationFrameData* frame) { OnJarFrame(frame); });
}

// Handles one step of the jar's animation: poses jar and shine, counts the number up, and launches
// its flight. A null frame is the end of the animation.
void MatchOfFiveCollecter::OnJarFrame(const AnimationFrameData* frame)
{
    // The glow is a brief flash, gone from the third step on.
    if (++mPivotItemFXFrames >= 3) mJarGlowImage->removeFromParent();
    if (!frame) {
        // If the animation ended before reaching time 0.8, the flight has not begun. It must start
        // here, or mCounterTextComplete would never be set and the catch would not end.
        if (!mCounterTextStarted) StartCounterFlight();
        mJarGlowImage->removeFromParent();
        mJarImage->removeFromParent();
        mJarComplete = true;
        // The jar and the counter's flight can end in either order; whichever is last calls
        // EndJar.
        if (mCounterTextComplete) EndJar();
        return;
    }
    if (mJarImage->scaleX() == 0) mShine->play();
    mShine->setRotation(static_cast<float>(frame->rotation * DEG));
    mShine->setScaleX(static_cast<float>(frame->scaleX * 1.8));
    mShine->setScaleY(static_cast<float>(frame->scaleY * 1.8));
    mJarImage->setRotation(static_cast<float>(frame->rotation * DEG));
    mJarImage->setScaleX(static_cast<float>(frame->scaleX * 0.9));
    mJarImage->setScaleY(static_cast<float>(frame->scaleY * 0.9));
    mJarImage->setAlpha(static_cast<float>(frame->alpha));
    if (frame->time < 0.8) {
        mPivotItemCounterText->setScaleX(static_cast<float>(frame->scaleX));
        mPivotItemCounterText->setScaleY(static_cast<float>(frame->scaleY));
        mPivotItemCounterText->setRotation(static_cast<float>(frame->rotation * DEG));
        // Counts up in whole numbers: with a total of 7, time 0.4 gives 0.4 / 0.8 * 7 = 3.5, shown
        // as 3. From 0.8 on the flight owns the number's pose, so the jar no longer sets it.
        mPivotItemCounterText->setText(std::to_string(static_cast<int>(frame->time / 0.8 * mPivotItemCounterValue)));
    } else if (!mCounterTextStarted) {
        StartCounterFlight();
    }
    mPivotItemCounterText->setPivotX(mPivotItemCounterText->width() / 2);
    mPivotItemCounterText->setPivotY(mPivotItemCounterText->height() / 2);
}

void MatchOfFiveCollecter::StartCounterFlight()
{
    auto field = mField.lock();
    mCounterTextStarted = mCounterTextActive = true;
    mCounterTextTimeElapsed = 0;
    // The count-up cuts fractions off and can stop short, so the exact total is written before the
    // number leaves.
    mPivotItemCounterText->setText(std::to_string(mPivotItemCounterValue));
    mCounterTextStart = engine::Point(mPivotItemCounterText->x(), mPivotItemCounterText->y());
    // The flight starts from whatever tilt the jar gave the number and turns it back to 0 on the
    // way.
    mCounterTextStartRotation = mPivotItemCounterText->rotation();
    const engine::Point goal = field->GoalCentre(mColour);
    mCounterTextEnd = engine::Point(goal.x - 10, goal.y);
}

void MatchOfFiveCollecter::advanceTime(double seconds)
{
    if (!mIsActive) return;
    mShine->advanceTime(seconds);
    // While gathering, the shine stays attached after its last frame because the next arrival
    // replays it. In the jar phase it plays once and goes.
    if (mShine->parent() && mJarActive && mShine->currentFrame() == mShine->numFrames() - 1) mShine->removeFromParent();
    mPivotItemFinalScaling.advanceTime(seconds);
    mPivotItemTextAnimation.advanceTime(seconds);
    mJarAnimation.advanceTime(seconds);
    // The jar's last frame may have run EndJar and its callback, so nothing more may be stepped
    // for this catch.
    if (!mIsActive) return;
    mJarFillingAnimation.advanceTime(seconds);
    mGoalJarStartAnimation.advanceTime(seconds);
    // Flights move after the pulses have been stepped, so pulses started by the last arrival get
    // their first time on the next tick.
    for (int i = 0; i < mNonPivotItemsCount; ++i) mNonPivotItems[static_cast<size_t>(i)].advanceTime(seconds);
    if (mGoToGoalActive) {
        mInGoToGoalTimeElapsed += seconds;
        // Position follows the cube of the time share: at half of GO_TO_GOAL_TIME the berry is an
        // eighth of the way. Past 1 it is set exactly on mEnd and the jar begins.
        const double fraction = mInGoToGoalTimeElapsed / GO_TO_GOAL_TIME;
        const engine::Point at = fraction > 1 ? mEnd : OnLine(mStart, mEnd, Cube(fraction));
        Place(mPivotItemImageBig, at);
        Place(mPivotItemCounterText, engine::Point(at.x - 3, at.y - 3));
        if (fraction > 1) {
            mGoToGoalActive = false;
            StartJar();
        }
    }
    // A flight launched by the jar's step above already gets this tick's time.
    if (mCounterTextActive) {
        mCounterTextTimeElapsed += seconds;
        const double fraction = mCounterTextTimeElapsed / COUNTER_FLIGHT_TIME;
        if (fraction > 1) {
            mPivotItemCounterText->setRotation(0);
            Place(mPivotItemCounterText, mCounterTextEnd);
            mPivotItemCounterText->setScale(0.5f);
            mCounterTextActive = false;
            mCounterTextComplete = true;
            mPivotItemCounterText->removeFromParent();
            // Comes last in the branch, after the flags are set and the number is off the display,
            // because EndJar runs the completion callback.
            if (mJarComplete) EndJar();
        } else {
            const double e = Cube(fraction);
            mPivotItemCounterText->setRotation(static_cast<float>(mCounterTextStartRotation * (1 - e)));
            Place(mPivotItemCounterText, OnLine(mCounterTextStart, mCounterTextEnd, e));
            // Shrinks from 1 to 0.5 on the same curve as the path: halfway through the time, e is
            // 0.125 and the scale 0.9375.
            mPivotItemCounterText->setScale(static_cast<float>(1 - 0.5 * e));
        }
    }
}

// The point where the catch reaches the game: the goal gets the total and the cells are emptied.
// An iced or hamster pivot keeps its cell, matching the 0 it added to the counter.
void MatchOfFiveCollecter::EndJar()
{
    auto field = mField.lock();
    mJarFillingSprite->removeFromParent();
    mJarFillingAnimation.Stop();
    // One credit for the whole catch.
    field->AddInstantCollected(mColour, mPivotItemCounterValue);
    for (int i = 0; i < mNonPivotItemsCount; ++i) field->RemoveBerry(mNonPivotItems[static_cast<size_t>(i)].ItemX(), mNonPivotItems[static_cast<size_t>(i)].ItemY());
    if (Item::IsBerryWithoutIce(mPivotType)) field->RemoveBerry(mPivotX, mPivotY);
    // The state is settled and the callback moved out before the call, since it may lead straight
    // to the release of the jars or to another Start.
    mIsActive = false;
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
}

// Stops the catch in whatever phase it is: no credit, no callback, and the cells are left as they
// are. The pulses, jar and star animations need no stop of their own, as advanceTime returns once
// mIsActive is false.
void MatchOfFiveCollecter::Delete()
{
    for (auto& flight : mNonPivotItems) flight.Delete();
    mPivotItemImageBig->removeFromParent();
    mShine->removeFromParent();
    mPivotItemCounterText->removeFromParent();
    mJarImage->removeFromParent();
    mJarGlowImage->removeFromParent();
    mGoalJarStarImage->removeFromParent();
    mJarFillingSprite->removeFromParent();
    mJarFillingAnimation.Stop();
    mOnComplete = nullptr;
    mIsActive = false;
}
