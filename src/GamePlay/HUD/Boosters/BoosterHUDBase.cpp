/*
 * Runs one booster button, from its images and count to taps and the shake. Whether the booster is
 * open is decided once in the constructor, and a locked button has only a background and a lock. A
 * tap starts the booster if one is in stock, and otherwise goes to the stock's purchase call.
 * While the booster is in use the button is active and hints are off, until one of the end
 * callbacks leads to OnBoosterEnded. The shake advances with the gameplay clock and reports back
 * when its time is up.
 */
#include "GamePlay/HUD/Boosters/BoosterHUDBase.h"

#include <cmath>

#include "Common/Constants/BoostersName.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Boosters/BoostersData.h"
#include "GamePlay/Boosters/BoostersLogic.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/Boosters/BoostersActivator.h"
#include "GamePlay/LevelField/EffectSounds.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/input/Cursor.h"
#include "engine/input/TouchEvent.h"

namespace {

std::shared_ptr<BoostersData> Stock()
{
    // Null when the boosters logic is not there; callers then treat the booster as locked or its
    // quantity as zero.
    const auto logic = GamePlay::BoostersLogicInstance();
    return logic ? logic->BoostersDataInstance() : nullptr;
}

std::shared_ptr<HintsController> Hints()
{
    const auto field = GamePlay::LevelFieldInstance();
    return field ? field->HintsControllerInstance() : nullptr;
}

}  // namespace

std::string BoosterHUDBase::NameOf(int number)
{
    switch (number) {
    case 0: return std::string(BoostersName::BUTTERFLY_NET);
    case 1: return std::string(BoostersName::RAKE);
    case 2: return std::string(BoostersName::SEEDS);
    // Place 3 ends here, and so does any number outside 0 to 2.
    default: return std::string(BoostersName::ANIMAL_SPRAY);
    }
}

BoosterHUDBase::BoosterHUDBase(int number, bool mobile, const Textures& textures, std::string shakeFatal)
    : mBoosterNum(number)
    , mThisBoosterName(NameOf(number))
    , mMobile(mobile)
    , mTextures(textures)
    , mShakeFatal(std::move(shakeFatal))
{
    const auto stock = Stock();
    mBoosterEnabled = stock && stock->BoosterOpenLevelIsValidForCurrentLevel(mThisBoosterName);
    mBackground = ImageRoutines::NewDefaultImage(textures.background);
    mTapImages.push_back(mBackground);
    if (mBoosterEnabled) {
        // Only the background takes touches, and only on an open booster.
        mBackground->setTouchable(true);
        mPicture = ImageRoutines::NewDefaultImage(textures.picture);
        mCounterBg = ImageRoutines::NewDefaultImage(textures.counterWhenEmpty);
        mDigits = std::make_shared<RasterDigitText>(UtilFunctions::GetTexturesVectorFromResources(0, 9, textures.digitsPrefix));
        mDigits->setTouchable(false);
        // The lock is left out of the tap images, as OnTouch ignores a locked button anyway.
        mTapImages.insert(mTapImages.end(), {mPicture, mCounterBg, mDigits});
    } else {
        mLock = ImageRoutines::NewDefaultImage(textures.lock);
    }
    mSprite->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) { OnTouch(static_cast<engine::TouchEvent&>(event)); });
}

void BoosterHUDBase::AddToClock(const std::shared_ptr<engine::Animatable>& button)
{
    // Done after construction, because the clock takes a shared pointer to the finished button.
    // Without a clock the button still exists, but nothing advances its shake.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(button);
}

void BoosterHUDBase::AddImages()
{
    mSprite->addChild(mBackground);
    if (mBoosterEnabled) {
        mSprite->addChild(mPicture);
        mSprite->addChild(mCounterBg);
        mSprite->addChild(mDigits);
    } else {
        mSprite->addChild(mLock);
    }
}

void BoosterHUDBase::SetTouchableState(bool touchable)
{
    mSprite->setTouchable(touchable);
}

double BoosterHUDBase::Width() const
{
    return mBackground->width();
}

double BoosterHUDBase::Height() const
{
    return mBackground->height();
}

void BoosterHUDBase::X(double value)
{
    mSprite->setX(static_cast<float>(value));
}

void BoosterHUDBase::Y(double value)
{
    mSprite->setY(static_cast<float>(value));
}

double BoosterHUDBase::X() const
{
    return mSprite->x();
}

double BoosterHUDBase::Y() const
{
    return mSprite->y();
}

void BoosterHUDBase::PlaceCounter(double x, double y)
{
    // Stored even for a locked button. On an open one UpdateHUD uses the stored position to place
    // the counter again after each change.
    mCounterX = x;
    mCounterY = y;
    if (!mBoosterEnabled)
        return;
    mCounterBg->setX(static_cast<float>(x));
    mCounterBg->setY(static_cast<float>(y));
    // The pivot depends on the current text size, so the text must be set before this runs. Going
    // from 9 to 10 changes the width and with it the centre.
    mDigits->setPivotX(mDigits->width() / 2);
    mDigits->setPivotY(mDigits->height() / 2);
    mDigits->setX(static_cast<float>(x));
    mDigits->setY(static_cast<float>(mMobile ? y - 1 : y));
}

void BoosterHUDBase::UpdateHUD()
{
    if (!mBoosterEnabled)
        return;
    const auto stock = Stock();
    const int quantity = stock ? stock->BoosterBoughtQuantity(mThisBoosterName) : 0;
    mDigits->setText(quantity > 0 ? std::to_string(quantity) : "");
    mCounterBg->setTexture(quantity > 0 ? mTextures.counter : mTextures.counterWhenEmpty);
    // The two counter textures may differ in size, so the image is resized before its pivot is
    // taken from width and height.
    mCounterBg->readjustSize();
    mCounterBg->setPivotX(mCounterBg->width() / 2);
    mCounterBg->setPivotY(mCounterBg->height() / 2);
    PlaceCounter(mCounterX, mCounterY);
}

bool BoosterHUDBase::IsOverImages(float stageX, float stageY) const
{
    for (const auto& image : mTapImages)
        if (image && DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(*image, stageX, stageY))
            return true;
    return false;
}

void BoosterHUDBase::OnTouch(engine::TouchEvent& event)
{
    if (!mBoosterEnabled)
        return;
    if (mMobile && (mIsActiveNow || event.allTouches().size() > 1))
        return;
    engine::Cursor::set(event.interactsWith(*mSprite) ? engine::CursorShape::Hand : engine::CursorShape::Arrow);
    // A tap must begin on the background, but it may end over any of the tap images.
    if (event.getTouch(*mBackground, engine::TouchPhase::Began))
        mTouchBegan = true;
    const auto ended = event.getTouch(*mSprite, engine::TouchPhase::Ended);
    if (!ended)
        return;
    const bool began = mTouchBegan;
    // Cleared on every release, even one outside the button. Otherwise a press dragged away would
    // stay armed and a later release could count as a tap.
    mTouchBegan = false;
    if (began && IsOverImages(ended->globalX(), ended->globalY()))
        OnTap();
}

void BoosterHUDBase::OnTap()
{
    PlayEffectSound([](const SoundsResources& sounds) { return sounds.GetButtonClickSound(); });
    const auto field = GamePlay::LevelFieldInstance();
    const auto activator = field ? field->BoostersActivatorInstance() : nullptr;
    // The activator may hold the callback longer than the button lives. A weak pointer neither
    // prolongs that life nor leaves the callback with a dangling one.
    std::weak_ptr<BoosterHUDBase> alive = weak_from_this();
    auto ended = [alive](const std::shared_ptr<IBooster>&) {
        if (const auto self = alive.lock())
            self->OnBoosterEnded();
    };
    if (mIsActiveNow) {
        // Only the web gets here: a second click gives the aiming booster up.
        if (activator)
            activator->DeactivateBooster(mThisBoosterName, std::move(ended));
        return;
    }
    const auto stock = Stock();
    if (stock && stock->BoosterBoughtQuantity(mThisBoosterName) > 0) {
        // Set before the activator is called: if the booster ended during that call,
        // OnBoosterEnded would clear the flag first and a later assignment would leave the button
        // stuck as active.
        mIsActiveNow = true;
        if (const auto hints = Hints())
            hints->Disable();
        if (activator)
            activator->ActivateBooster(mThisBoosterName, std::move(ended));
        return;
    }
    if (stock)
        stock->OnBuyBooster(mThisBoosterName);
}

void BoosterHUDBase::OnBoosterEnded()
{
    mIsActiveNow = false;
    if (const auto hints = Hints())
        hints->Enable();
}

void BoosterHUDBase::OnBoosterComplete(const std::shared_ptr<IBooster>&)
{
    OnBoosterEnded();
}

void BoosterHUDBase::OnBoosterDeactivated(const std::shared_ptr<IBooster>&)
{
    OnBoosterEnded();
}

bool BoosterHUDBase::CanBeShakedNow() const
{
    // A button whose touches are switched off does not shake, nor does one that is already
    // shaking.
    return !mIsInShake && mSprite->touchable() && mBoosterEnabled;
}

void BoosterHUDBase::ShakeBooster(std::function<void()> onComplete)
{
    if (mIsInShake)
        UtilFunctions::FatalError(mShakeFatal);
    mOnShakeComplete = std::move(onComplete);
    mIsInShake = true;
    mTime = 0;
}

void BoosterHUDBase::advanceTime(double seconds)
{
    if (!mIsInShake)
        return;
    mTime += seconds;
    // p runs from 0 to 1 over the shake, and the cubic factor lets the swing die out towards the
    // end. At 0.15 s p is 0.5, the factor is 0.875 and the swing limit 0.4375 radians; the sine of
    // 5.25 then gives about -0.38.
    const double p = mTime / SHAKE_TIME;
    const auto& picture = mPicture ? mPicture : mBackground;
    if (p <= 1) {
        picture->setRotation(static_cast<float>(std::sin(35 * mTime) * (1 - p * p * p) * 0.5));
        return;
    }
    // The last frame rarely falls exactly on p = 1, so the picture is set upright explicitly.
    picture->setRotation(0);
    // Must precede the callback, because ShakeBooster treats a start during a running shake as
    // fatal.
    mIsInShake = false;
    GamePlay::TakeAndCall(mOnShakeComplete);
}

void BoosterHUDBase::NormalizeImages()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    for (const auto& image : {mBackground, mPicture, mLock, mCounterBg})
        if (image)
            CoordinatesNormalization::NormalizeCoords(image);
    if (mDigits)
        mDigits->OnNormalizeCoords();
}

void BoosterHUDBase::Delete()
{
    // Leaving the clock comes first, so that neither the shake nor a tween touches the sprite once
    // it is disposed. The touch listener captures a plain this and is removed before disposal as
    // well.
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        clock->remove(this);
        clock->removeTweens(mSprite);
    }
    mOnShakeComplete = nullptr;
    mTapImages.clear();
    mSprite->removeEventListeners();
    DisposeSprite();
}
