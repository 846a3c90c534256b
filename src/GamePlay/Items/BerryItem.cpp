#include "GamePlay/Items/BerryItem.h"

#include <algorithm>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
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

const std::shared_ptr<GamePlayLevelField_ResourceGetters>& Textures()
{
    static const std::shared_ptr<GamePlayLevelField_ResourceGetters> none;
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayLevelField_ResourceGettersInstance() : none;
}

double CellSize()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->LevelCellSize() : 40.0;
}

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
    mImage->setPivotY(mImage->pivotY() - 2);
    mImage->setTouchable(true);
    mSprite->addChild(mImage);
    mVanishFX = std::make_shared<VanishFX>(mSprite);
    if (IsBerryWithIce()) {
        mIceBackGroundImage = ImageRoutines::NewDefaultImage(textures->GetIceBackground_Texture());
        mIceImage = ImageRoutines::NewDefaultImage(textures->GetIce_Texture());
        mSprite->addChildAt(mIceBackGroundImage, 0);
        mSprite->addChild(mIceImage);
        mMultiplierLocked = true;
        mImage->setTouchable(false);
    }
}

void BerryItem::Multiplier(int value)
{
    if (mMultiplierLocked)
        return;
    mMultiplier = std::clamp(value, MULTIPLIER_MIN_VALUE, MULTIPLIER_MAX_VALUE);
}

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

void BerryItem::SetGinger()
{
    if (mGinger)
        UtilFunctions::FatalError("BerryItem::SetGinger - already have a ginger");
    const auto pool = Gingers();
    mGinger = pool ? pool->GetInstanceFromPool() : std::make_shared<Ginger>();
    mGinger->AddToParentAt(mSprite, std::min(1, mSprite->numChildren()));
    const double quarter = CellSize() / 4;
    mGinger->X(quarter);
    mGinger->Y(quarter);
}

std::shared_ptr<Ginger> BerryItem::ReleaseGinger(engine::Point& stagePosition)
{
    if (!mGinger)
        UtilFunctions::FatalError("BerryItem::ReleaseGinger - ginger is null");
    stagePosition = mSprite->localToGlobal(engine::Point(static_cast<float>(mGinger->X()), static_cast<float>(mGinger->Y())));
    mGinger->RemoveFromParent();
    return std::exchange(mGinger, nullptr);
}

void BerryItem::ReleaseGingerToPool()
{
    if (!mGinger)
        UtilFunctions::FatalError("BerryItem::ReleaseGingerToPool - ginger not exist");
    const auto ginger = std::exchange(mGinger, nullptr);
    if (const auto pool = Gingers())
        pool->ReleaseToPool(ginger);
    else
        ginger->Delete();
}

void BerryItem::Vanish(std::function<void(const std::shared_ptr<BerryItem>&)> callback)
{
    std::weak_ptr<BerryItem> self = std::static_pointer_cast<BerryItem>(shared_from_this());
    mVanishFX->Vanish([self, callback = std::move(callback)]() {
        if (const auto berry = self.lock(); berry && callback)
            callback(berry);
    });
}

bool BerryItem::IsInVanishingNow() const
{
    return mVanishFX && mVanishFX->IsActive();
}

void BerryItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    if (mVanishFX)
        mVanishFX->advanceTime(seconds);
}

void BerryItem::Reset()
{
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
    for (const auto& image : {mImage, mIceBackGroundImage, mIceImage})
        if (image)
            CoordinatesNormalization::NormalizeCoords(image);
}

void BerryItem::Delete()
{
    if (IsDeleted())
        return;
    if (mVanishFX)
        mVanishFX->Delete();
    mVanishFX.reset();
    if (mGinger)
        mGinger->Delete();
    mGinger.reset();
    mImage.reset();
    mIceImage.reset();
    mIceBackGroundImage.reset();
    VisibleItem::Delete();
}
