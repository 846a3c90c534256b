/*
 * Draws a pulsing frame of four corner images around the chosen cell. The frame is built once and
 * hidden; a click moves it to a cell and shows it, Reset hides it, and advanceTime animates it
 * only while it is shown. Delete drops the sprite, and the public methods check for that, so they
 * do nothing harmful afterwards.
 */
#include "GamePlay/LevelField/ItemsSwapper/ItemSelector.h"

#include <cmath>
#include <numbers>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

ItemSelector::ItemSelector()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    // Keeps the frame from taking touches meant for the piece under it.
    mSprite->setTouchable(false);
    if (const auto parameters = ZestrelGame::CommonParametersInstance())
        mCellSize = parameters->LevelCellSize();
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    const auto texture = resources ? resources->GamePlayLevelField_ResourceGettersInstance()->GetItemSelectorCorner_Texture() : nullptr;
    // One texture serves all four corners by rotation. The order must match PlaceCorners: top
    // left, top right, bottom left, bottom right.
    const double degrees[4] = {0, 90, -90, 180};
    for (int i = 0; i < 4; ++i) {
        mCorners[i] = ImageRoutines::NewDefaultImage(texture, false);
        mCorners[i]->setRotation(static_cast<float>(degrees[i] * std::numbers::pi / 180));
        mSprite->addChild(mCorners[i]);
    }
    PlaceCorners(0);
    mSprite->setVisible(false);
}

void ItemSelector::PlaceCorners(double inset)
{
    // Moves every corner inwards by the same amount: with a cell of 40 and an inset of 1.5, the
    // near edges lie at 1.5 and the far ones at 38.5.
    const float i = static_cast<float>(inset);
    const float far = static_cast<float>(mCellSize - inset);
    mCorners[0]->setX(i), mCorners[0]->setY(i);
    mCorners[1]->setX(far), mCorners[1]->setY(i);
    mCorners[2]->setX(i), mCorners[2]->setY(far);
    mCorners[3]->setX(far), mCorners[3]->setY(far);
}

void ItemSelector::OnUserClicksOnItem(int column, int row)
{
    // The position is relative to the parent, whose origin must be the grid's corner: column 3
    // with a cell of 40 gives x = 120.
    mSprite->setX(static_cast<float>(column * mCellSize));
    mSprite->setY(static_cast<float>(row * mCellSize));
    mSprite->setVisible(true);
}

void ItemSelector::Reset()
{
    if (mSprite)
        mSprite->setVisible(false);
}

bool ItemSelector::IsShown() const
{
    return mSprite && mSprite->visible();
}

void ItemSelector::advanceTime(double seconds)
{
    if (!IsShown())
        return;
    // Time stands still while the frame is hidden and is not reset, so the pulse goes on from
    // where it stopped.
    mTime += seconds;
    // The inset swings between 0 and 1.5, and the absolute value makes a full pulse last pi / 9,
    // about 0.35 seconds.
    PlaceCorners(std::abs(std::sin(9 * mTime)) * 1.5);
}

void ItemSelector::OnNormalizeCoords()
{
    if (!mSprite)
        return;
    CoordinatesNormalization::NormalizeCoords(mSprite);
    for (const auto& corner : mCorners)
        CoordinatesNormalization::NormalizeCoords(corner);
}

void ItemSelector::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent && mSprite)
        parent->addChild(mSprite);
}

void ItemSelector::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (parent && mSprite)
        parent->addChildAt(mSprite, index);
}

void ItemSelector::RemoveFromParent()
{
    if (mSprite)
        mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> ItemSelector::GetParent() const
{
    return mSprite ? mSprite->parent() : nullptr;
}

void ItemSelector::Delete()
{
    // Done before the sprite check, so the selector leaves the clock even if the sprite is already
    // gone.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    if (!mSprite)
        return;
    mSprite->removeFromParent();
    mSprite->dispose();
    mSprite.reset();
}
