/*
 * Runs the lesson as a chain in which each step starts the next: the mask fades in, the message
 * and character appear, a delayed call hides them, and Finish hands the game back. While it runs,
 * the mixer cannot move and hints are off. Every step works on the same members, so Delete has to
 * stop the pending ones before it lets the pictures go.
 */
#include "GamePlay/Tutorials/BerryCatchingModeTutorial.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/Tutorials/FullScreenMask.h"
#include "GamePlay/Tutorials/LessonClocks.h"
#include "GamePlay/Tutorials/LessonContext.h"
#include "GamePlay/Tutorials/LessonTextures.h"
#include "GamePlay/Tutorials/SparklesController.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/DelayedCall.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace {

// Seconds the message stays at full strength. With 0.5 for the mask and 0.3 for each of the two
// message fades, the lesson lasts 4.1 s.
constexpr double MESSAGE_TIME = 3;

}  // namespace

BerryCatchingModeTutorial::BerryCatchingModeTutorial()
{
    // The mask gets a function and not a finished shape, so the hole can be worked out again for a
    // new stage size.
    mMask = std::make_shared<FullScreenMask>([]() {
        double x = 0, y = 0;
        CircleCentre(x, y);
        engine::Shape shape;
        shape.fillCircle(static_cast<float>(x), static_cast<float>(y), CIRCLE_MASK_RADIUS, 0xFFFFFFFF);
        return shape;
    });
    mCharacter = ImageRoutines::NewDefaultImage(LessonTextures::DrAlbert());
    mMessage = TextFieldRoutines::NewDefaultTextField(150, 50, UtilFunctions::GetTranslatedString("Tutorial/BerryCatchingMode_firstMessage"),
                                                      35, 0xFFFFFF);
    mSparkles = std::make_shared<SparklesController>();
}

// The pending call holds a raw this, so it must not outlive the lesson.
BerryCatchingModeTutorial::~BerryCatchingModeTutorial()
{
    if (mHideCall)
        mHideCall->cancel();
}

// On a landscape stage of 1000 by 600 with cells of 50, the centre is x = 580 and y = 0.68 * 600 +
// 50 = 458.
void BerryCatchingModeTutorial::CircleCentre(double& x, double& y)
{
    const double W = VisibleStage::Width(), H = VisibleStage::Height();
    x = 0.58 * W;
    y = (VisibleStage::IsLandscape() ? 0.68 : 0.63) * H + LessonContext::CellSize();
}

void BerryCatchingModeTutorial::OnBerryCatchingModeEnter(Callback onComplete)
{
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    const auto mixer = BerryCatching::CurrentMixer();
    // The lesson also runs without a mixer; only the steps that concern it are skipped.
    if (mixer) {
        // Held still until Finish, so that catching cannot start under the message.
        mixer->DisableMovement();
        // The mixer comes in hidden on this level: the lesson brings it up.
        mixer->GetSprite()->setAlpha(0);
        mixer->GetSprite()->setVisible(true);
        LessonClocks::Fade(LessonClocks::Gameplay(), mixer->GetSprite(), 0.3, 1, engine::Transitions::EASE_IN, nullptr);
        mixer->SetGlobalPos(0.6 * VisibleStage::Width());
    }
    if (const auto layer = GamePlay::TutorialsSprite())
        mMask->AddToParent(layer);
    // The message waits for the end of this fade, so it appears over a mask that is fully in.
    mMask->FadeIn(0.5, [this]() { ShowMessage(); });
    LessonContext::SetHints(false);
    mMask->RedrawMask();
    StrewSparkles();
    if (mixer)
        if (const auto top = GamePlay::TutorialsTopSprite())
            mixer->SetArrowsSprite(top);
    // Remembers that the game was told the lesson is active, so that Finish reports idle just
    // once.
    mBusy = true;
    GamePlay::ReportActive(mRequesterId);
    OnResize();
}

void BerryCatchingModeTutorial::StrewSparkles()
{
    double x = 0, y = 0;
    CircleCentre(x, y);
    // Old sparkles go first; otherwise a resize would leave a ring around the former centre.
    mSparkles->FreeAll();
    mSparkles->AddSparkleOnCircle(x, y, CIRCLE_MASK_RADIUS);
}

void BerryCatchingModeTutorial::PlacePictures()
{
    const double W = VisibleStage::Width(), H = VisibleStage::Height();
    if (mCharacter) {
        mCharacter->setX(static_cast<float>(0.25 * W));
        mCharacter->setY(static_cast<float>(0.65 * H));
    }
    if (mMessage) {
        mMessage->setX(static_cast<float>(0.6 * W));
        mMessage->setY(static_cast<float>(0.35 * H));
    }
}

void BerryCatchingModeTutorial::ShowMessage()
{
    const auto layer = GamePlay::TutorialsSprite();
    for (const auto& picture : {std::static_pointer_cast<engine::DisplayObject>(mCharacter),
                                std::static_pointer_cast<engine::DisplayObject>(mMessage)}) {
        // Made transparent before joining the layer, so that neither picture flashes up ahead of
        // its fade.
        picture->setAlpha(0);
        if (layer)
            layer->addChild(picture);
    }
    PlacePictures();
    const auto clock = LessonClocks::Gameplay();
    LessonClocks::Fade(clock, mMessage, 0.3, 1, engine::Transitions::EASE_IN, nullptr);
    // Both fades last 0.3 s, so only one of them needs to carry the next step.
    LessonClocks::Fade(clock, mCharacter, 0.3, 1, engine::Transitions::EASE_IN, [this]() {
        // Without a gameplay clock nothing could call Hide later, so it is called at once.
        if (const auto gameplay = LessonClocks::Gameplay())
            mHideCall = gameplay->delayCall([this]() { Hide(); }, MESSAGE_TIME);
        else
            Hide();
    });
}

void BerryCatchingModeTutorial::Hide()
{
    mHideCall.reset();
    // The mask takes 0.5 s to go and the pictures 0.3 s, so Finish runs while the mask is still
    // fading. That is why the mask is deleted by its own completion and not by Finish.
    if (mMask && !mMask->IsActive())
        mMask->FadeOut(0.5, [this]() { DeleteMask(); });
    mSparkles->FreeAll();
    const auto clock = LessonClocks::Gameplay();
    LessonClocks::Fade(clock, mCharacter, 0.3, 0, engine::Transitions::EASE_IN, [this]() {
        mCharacter->removeFromParent();
        mCharacter->dispose();
    });
    // The message's fade ends the lesson, so Finish must be called from this one only.
    LessonClocks::Fade(clock, mMessage, 0.3, 0, engine::Transitions::EASE_IN, [this]() {
        mMessage->removeFromParent();
        mMessage->dispose();
        Finish();
    });
}

void BerryCatchingModeTutorial::Finish()
{
    mSparkles->FreeAll();
    if (const auto mixer = BerryCatching::CurrentMixer())
        mixer->EnableMovement();
    LessonContext::SetHints(true);
    mIsActive = false;
    if (mBusy) {
        mBusy = false;
        GamePlay::ReportIdle(mRequesterId);
    }
    // Comes last, so the completion finds the mixer, the hints and the idle report already
    // settled.
    GamePlay::TakeAndCall(mOnComplete);
}

void BerryCatchingModeTutorial::OnResize()
{
    // The pictures are placed again only while the lesson runs, but the mask is redrawn as long as
    // it exists, since it outlasts Finish.
    if (mIsActive) {
        StrewSparkles();
        PlacePictures();
    }
    if (mMask)
        mMask->RedrawMask();
}

void BerryCatchingModeTutorial::OnNormalizeCoords()
{
    if (mMask)
        mMask->OnNormalizeCoords();
}

// Reached from the end of the mask's fade and from Delete; the reset makes a second call do
// nothing.
void BerryCatchingModeTutorial::DeleteMask()
{
    if (mMask)
        mMask->Delete();
    mMask.reset();
}

// Ends the lesson at any stage and drops the completion without calling it. The null checks let it
// run twice.
void BerryCatchingModeTutorial::Delete()
{
    mIsActive = false;
    if (mHideCall)
        mHideCall->cancel();
    mHideCall.reset();
    if (mSparkles)
        mSparkles->Delete();
    mSparkles.reset();
    DeleteMask();
    for (const auto& picture : {std::static_pointer_cast<engine::DisplayObject>(mCharacter),
                                std::static_pointer_cast<engine::DisplayObject>(mMessage)})
        if (picture) {
            // The completions of these fades use the members that are reset below, so the fades
            // must stop first.
            LessonClocks::StopFades(picture);
            picture->removeFromParent();
            picture->dispose();
        }
    mCharacter.reset();
    mMessage.reset();
    mOnComplete = nullptr;
}
