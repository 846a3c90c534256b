/*
 * Builds a berry from layered images and runs its timed effects: the vanish, the twinkle and the
 * fading of the ice. Each effect is started by a method that stores a callback, is moved on by
 * advanceTime, and ends by handing the callback out. The twinkle and ice timers hold -1 while
 * idle, and starting either one twice is fatal. A callback is taken out of its member before it
 * runs, so it may start the same effect again. The multiplier is plain data that selects the
 * berry's texture, and a ginger is a child borrowed from the field's pool.
 */
#include "GamePlay/Items/BerryItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsResources.h"
#include "GamePlay/SoundDelayer/SoundDelayer.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/Ginger.h"
#include "GamePlay/Items/VanishFX.h"
#include "GamePlay/LevelField/Gingers/GingersPool.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace {

// The result is a reference, so the case without resources needs an empty pointer that outlives
// the call.
const std::shared_ptr<GamePlayLevelField_ResourceGetters>& Textures()
{
    static const std::shared_ptr<GamePlayLevelField_ResourceGetters> none;
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayLevelField_ResourceGettersInstance() : none;
}

// Without parameters the cell counts as 40 units, which puts a ginger 10 units off the centre in
// SetGinger.
double CellSize()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->LevelCellSize() : 40.0;
}

// Null when there is no level field. SetGinger then makes a ginger of its own, and
// ReleaseGingerToPool deletes it instead of returning it.
std::shared_ptr<GingersPool> Gingers()
{
    const auto field = GamePlay::LevelFieldInstance();
    return field ? field->GingersPoolInstance() : nullptr;
}

}  // namespace

BerryItem::BerryItem(int type)
    : VisibleItem(type)
{
    const auto& textures = Textures();
    mImage = ImageRoutines::NewDefaultImage(textures ? textures->GetItemTexture(type, 0) : nullptr);
    // The picture's own shadow sits low right; this keeps the berry's body on the cell centre.
    mImage->setPivotX(mImage->pivotX() - 2);
    // A smaller pivot moves the drawing the other way, here 2 units right and 2 down.
    mImage->setPivotY(mImage->pivotY() - 2);
    mImage->setTouchable(true);
    mSprite->addChild(mImage);
    mVanishFX = std::make_shared<VanishFX>(mSprite);
    if (const auto fx = ZestrelGame::GamePlayResourcesInstance())
        if (const auto flare = fx->GamePlayFX_ResourceGettersInstance()->GetFlare01_Texture())
            mFlare = ImageRoutines::NewDefaultImage(flare);
    // The background goes in at index 0 and the ice at the end, so the berry's picture lies
    // between them. The lock makes Multiplier(int) ignore every value until
    // MultiplierLocked(false) is called. The sound token taken here is used later by DestroyIce.
    if (IsBerryWithIce()) {
        mIceBackGroundImage = ImageRoutines::NewDefaultImage(textures->GetIceBackground_Texture());
        mIceImage = ImageRoutines::NewDefaultImage(textures->GetIce_Texture());
        mSprite->addChildAt(mIceBackGroundImage, 0);
        mSprite->addChild(mIceImage);
        mMultiplierLocked = true;
        mImage->setTouchable(false);
        if (const auto delayer = GamePlay::SoundDelayerInstance())
            mIceSoundToken = delayer->GetNewDelayedSoundToken(0.05, 0.05, "BerryWithIce");
    }
}

// Changes the number only; the picture follows when UpdateMultiplierImage is called. At 4,
// IncMultiplier asks for 5 and the clamp gives 4 again.
void BerryItem::Multiplier(int value)
{
    if (mMultiplierLocked)
        return;
    mMultiplier = std::clamp(value, MULTIPLIER_MIN_VALUE, MULTIPLIER_MAX_VALUE);
}

// If there is no texture for this type and multiplier, the berry keeps the picture it has.
void BerryItem::UpdateMultiplierImage()
{
    const auto& textures = Textures();
    if (!textures || !mImage)
        return;
    if (const auto texture = textures->GetItemTexture(Type(), mMultiplier))
        mImage->setTexture(texture);
}

void BerryItem::IncMultiplierTextureAndData()
{
    IncMultiplier();
    UpdateMultiplierImage();
}

// A berry carries at most one ginger, and a second call before a release is fatal.
void BerryItem::SetGinger()
{
    if (mGinger)
        UtilFunctions::FatalError("BerryItem::SetGinger - already have a ginger");
    const auto pool = Gingers();
    mGinger = pool ? pool->GetInstanceFromPool() : std::make_shared<Ginger>();
    // Index 1 is just above the lowest child. The min falls back to 0 for a sprite without
    // children, so the index never passes the end.
    mGinger->AddToParentAt(mSprite, std::min(1, mSprite->numChildren()));
    const double quarter = CellSize() / 4;
    mGinger->X(quarter);
    mGinger->Y(quarter);
}

// Hands the ginger over to the caller and leaves the berry empty, ready for another SetGinger.
// Calling it without a ginger is fatal, so check HasGinger first.
std::shared_ptr<Ginger> BerryItem::ReleaseGinger(engine::Point& stagePosition)
{
    if (!mGinger)
        UtilFunctions::FatalError("BerryItem::ReleaseGinger - ginger is null");
    // The ginger's coordinates are relative to mSprite. Converted to the stage, they let the
    // caller show it at the same spot under another parent.
    stagePosition = mSprite->localToGlobal(engine::Point(static_cast<float>(mGinger->X()), static_cast<float>(mGinger->Y())));
    mGinger->RemoveFromParent();
    return std::exchange(mGinger, nullptr);
}

void BerryItem::ReleaseGingerToPool()
{
    if (!mGinger)
        UtilFunctions::FatalError("BerryItem::ReleaseGingerToPool - ginger not exist");
    // The member is emptied first, so HasGinger is already false while the pool takes the ginger
    // back.
    const auto ginger = std::exchange(mGinger, nullptr);
    if (const auto pool = Gingers())
        pool->ReleaseToPool(ginger);
    else
        ginger->Delete();
}

// shared_from_this needs a berry that a shared_ptr already owns, so this must not be reached from
// the constructor. An empty callback is skipped.
void BerryItem::CallBack(const Callback& callback)
{
    if (callback)
        callback(std::static_pointer_cast<BerryItem>(shared_from_this()));
}

// Starts the pulse that AdvanceTwinkle plays. Without a flare texture or a level field the berry
// still pulses and the callback still comes.
void BerryItem::TwinkleOnce(Callback callback)
{
    if (IsBerryWithIce())
        UtilFunctions::FatalError("BerryItem::TwinkleOnce - called in berry with weeds");
    if (mTwinkleTime >= 0)
        UtilFunctions::FatalError("TwinkleFX::TwinkleOnce - called when is active");
    mTwinkleTime = 0;
    mTwinkleCallback = std::move(callback);
    const auto field = GamePlay::LevelFieldInstance();
    if (mFlare && field) {
        mFlare->setAlpha(0);
        mFlare->setX(static_cast<float>(X()));
        mFlare->setY(static_cast<float>(Y()));
        // The flare hangs in the field's effects layer and not in mSprite, so it does not follow
        // the berry by itself. AdvanceTwinkle copies position and scale to it on each step.
        field->GetTopEffectsAddBlendingSprite()->addChild(mFlare);
    }
}

void BerryItem::AdvanceTwinkle(double seconds)
{
    if (mTwinkleTime < 0)
        return;
    mTwinkleTime += seconds;
    // The timer, the scale and the flare are all put back before the callback runs. A callback
    // that calls TwinkleOnce thus finds the berry idle, and the flare it adds is not removed
    // again.
    if (mTwinkleTime > TWINKLE_TIME) {
        mTwinkleTime = -1;
        SetUniformScale(1);
        if (mFlare)
            mFlare->removeFromParent();
        CallBack(std::exchange(mTwinkleCallback, nullptr));
        return;
    }
    // Half a sine wave over TWINKLE_TIME: s goes from 0 to 1 and back. Halfway, at 0.15 s, s is 1,
    // so the berry is at scale 1.25 and the flare is fully opaque.
    const double s = std::sin(mTwinkleTime / TWINKLE_TIME * std::numbers::pi);
    const double k = 1 + s / 4;
    SetUniformScale(k);
    if (mFlare) {
        mFlare->setScale(static_cast<float>(k));
        mFlare->setX(static_cast<float>(X()));
        mFlare->setY(static_cast<float>(Y()));
        mFlare->setAlpha(static_cast<float>(s));
        // The rotation is added to, not computed from the time, so each twinkle goes on from the
        // angle where the last one ended.
        mFlare->setRotation(static_cast<float>(mFlare->rotation() + 2 * seconds));
    }
}

// The multiplier and the picture change at once, before the pulse. If a pulse is already running,
// a second TwinkleOnce would be fatal, so the callback is called immediately and the running pulse
// keeps its own.
void BerryItem::VisualIncMultiplier(Callback callback)
{
    if (IsBerryWithIce())
        UtilFunctions::FatalError("BerryItem::VisualIncMultiplier - called in berry with weeds");
    IncMultiplierTextureAndData();
    if (mTwinkleTime >= 0)
        CallBack(callback);
    else
        TwinkleOnce(std::move(callback));
}

void BerryItem::JamVisuallyMultiply(int, bool increase, Callback callback)
{
    if (IsBerryWithIce())
        UtilFunctions::FatalError("BerryItem::SimpleVisuallyMultiply - called in berry with weeds");
    if (increase)
        IncMultiplierTextureAndData();
    CallBack(callback);
}

void BerryItem::MarkFromShapeOfFive(Callback callback)
{
    if (IsBerryWithIce())
        UtilFunctions::FatalError("BerryItem::MarkFromShapeOfFive - called in berry with weeds");
    CallBack(callback);
}

void BerryItem::DestroyIce(Callback callback)
{
    if (!IsBerryWithIce())
        UtilFunctions::FatalError("BerryItem::DestroyIce - called in berry without weeds");
    if (mIceTime >= 0)
        UtilFunctions::FatalError("WeedsDestroyer::DestroyWeeds - called when is active");
    // Zero marks the fade as running; AdvanceIce does the rest and calls the callback.
    mIceTime = 0;
    mIceCallback = std::move(callback);
    AddToParent(GetParent());
    const auto delayer = GamePlay::SoundDelayerInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    if (delayer && resources && resources->SoundsResourcesInstance())
        delayer->PlaySound(resources->SoundsResourcesInstance()->GetIceDestroySound(), mIceSoundToken);
}

void BerryItem::AdvanceIce(double seconds)
{
    if (mIceTime < 0)
        return;
    mIceTime += seconds;
    // The alpha falls by 15 per second: after 0.04 s it is 0.4. The max keeps a long step from
    // giving a negative alpha.
    const float alpha = static_cast<float>(std::max(0.0, 1 - mIceTime * 15));
    // One value drives both layers, so the ice and its background fade together. They stay
    // children of the sprite, fully transparent at the end.
    for (const auto& image : {mIceImage, mIceBackGroundImage})
        if (image)
            image->setAlpha(alpha);
    if (alpha > 0)
        return;
    // Idle again before the callback, so IsInDestroyingIceNow is already false inside it.
    mIceTime = -1;
    CallBack(std::exchange(mIceCallback, nullptr));
}

void BerryItem::Vanish(Callback callback)
{
    // The effect dies with the berry, so it may hold `this`; the callback waits here, which
    // keeps the effect's own callback within std::function's buffer.
    mVanishCallback = std::move(callback);
    mVanishFX->Vanish([this] { OnVanished(); });
}

void BerryItem::Vanish(std::function<void()> onDone)
{
    // Kept apart from mVanishCallback, as this one takes no berry. Both forms of Vanish end in
    // OnVanished.
    mVanishDone = std::move(onDone);
    mVanishFX->Vanish([this] { OnVanished(); });
}

void BerryItem::OnVanished()
{
    // Taken into a local first, because the berry's callback may call Delete, which clears
    // mVanishDone, or may drop the last reference to the berry. After that call only the local is
    // touched.
    auto done = std::exchange(mVanishDone, nullptr);
    CallBack(std::exchange(mVanishCallback, nullptr));
    if (done)
        done();
}

// Delete drops the effect, so a deleted berry answers false.
bool BerryItem::IsInVanishingNow() const
{
    return mVanishFX && mVanishFX->IsActive();
}

void BerryItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    if (mVanishFX)
        mVanishFX->advanceTime(seconds);
    // The twinkle and the ice have no clock of their own, so they stand still whenever the berry
    // is not advanced.
    AdvanceTwinkle(seconds);
    AdvanceIce(seconds);
}

void BerryItem::Reset()
{
    // A locked multiplier ignores this zero, and the picture is then refreshed for the value it
    // kept.
    Multiplier(0);
    UpdateMultiplierImage();
    VisibleItem::Reset();
}

void BerryItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    // Shrunk to nothing (waiting for its show-in) the pixel grid of its inside is undefined.
    if (ScaleX() == 0 || ScaleY() == 0)
        return;
    // A plain berry has no ice images, hence the null check.
    for (const auto& image : {mImage, mIceBackGroundImage, mIceImage})
        if (image)
            CoordinatesNormalization::NormalizeCoords(image);
}

// A second call returns at once. Waiting callbacks are dropped without being called, which also
// frees whatever they captured. A ginger still riding is deleted with the berry and not returned
// to the pool.
void BerryItem::Delete()
{
    if (IsDeleted())
        return;
    if (mVanishFX)
        mVanishFX->Delete();
    mVanishFX.reset();
    mVanishCallback = nullptr;
    mVanishDone = nullptr;
    if (mGinger)
        mGinger->Delete();
    mGinger.reset();
    mImage.reset();
    // The flare is never a child of mSprite, so it has to be taken off the field's layer and
    // disposed here.
    if (mFlare) {
        mFlare->removeFromParent();
        mFlare->dispose();
    }
    mFlare.reset();
    mTwinkleCallback = nullptr;
    mIceCallback = nullptr;
    mIceImage.reset();
    mIceBackGroundImage.reset();
    VisibleItem::Delete();
}
