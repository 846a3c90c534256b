/*
 * Draws one arrow image and turns it a little on each advanceTime, with the sign taken from
 * mDirection. The image starts hidden and without a direction, so SetDirection must run before the
 * first advanceTime; zero leads to the fatal error there. Show and Hide change visibility only,
 * and a hidden arrow keeps turning.
 */
#include "GamePlay/Items/FoxItem/FoxDirectionArrow.h"

#include <string>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"

FoxDirectionArrow::FoxDirectionArrow()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    const auto textures = resources ? resources->GamePlayLevelField_ResourceGettersInstance() : nullptr;
    mArrowImage = ImageRoutines::NewDefaultImage(textures ? textures->GetFoxDirectionArrow_Texture() : nullptr, false);
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const double cell = parameters ? parameters->LevelCellSize() : 40.0;
    // The position is meant for a pivot at the image's centre, which SetDirection sets: with a
    // cell of 40 and an image 10 wide and 10 high it is (-15, 15), so the unrotated edges meet -20
    // and 20.
    mArrowImage->setX(static_cast<float>(-cell / 2 + mArrowImage->width() / 2));
    mArrowImage->setY(static_cast<float>(cell / 2 - mArrowImage->height() / 2));
    mArrowImage->setVisible(false);
}

std::shared_ptr<engine::DisplayObject> FoxDirectionArrow::SpriteChildObject() const
{
    return mArrowImage;
}

void FoxDirectionArrow::SetDirection(int direction)
{
    if (direction != Direction::LEFT && direction != Direction::RIGHT)
        UtilFunctions::FatalError("FoxDirectionArrow::SetDirection - wrong direction: " + std::to_string(direction));
    // Back to the unflipped picture first, so the result depends only on this direction and not on
    // earlier calls.
    ImageRoutines::SetDefaultUV(*mArrowImage);
    if (direction == Direction::LEFT)
        ImageRoutines::FlipImageHorz(*mArrowImage);
    // A pivot in the middle makes the arrow spin in place.
    mArrowImage->setPivotX(mArrowImage->width() / 2);
    mArrowImage->setPivotY(mArrowImage->height() / 2);
    mDirection = direction;
}

void FoxDirectionArrow::Show()
{
    mArrowImage->setVisible(true);
}

void FoxDirectionArrow::Hide()
{
    mArrowImage->setVisible(false);
}

bool FoxDirectionArrow::IsShown() const
{
    return mArrowImage->visible();
}

double FoxDirectionArrow::ArrowRotation() const
{
    return mArrowImage->rotation();
}

void FoxDirectionArrow::advanceTime(double seconds)
{
    // With SPIN_SPEED 3, a 0.5 s step changes the rotation by 1.5, down for LEFT and up for RIGHT.
    if (mDirection == Direction::LEFT)
        mArrowImage->setRotation(static_cast<float>(mArrowImage->rotation() - SPIN_SPEED * seconds));
    else if (mDirection == Direction::RIGHT)
        mArrowImage->setRotation(static_cast<float>(mArrowImage->rotation() + SPIN_SPEED * seconds));
    else
        UtilFunctions::FatalError("FoxDirectionArrow::advanceTime - wrong direction: " + std::to_string(mDirection));
}

void FoxDirectionArrow::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mArrowImage);
}

void FoxDirectionArrow::Delete()
{
    if (mArrowImage) {
        mArrowImage->removeFromParent();
        mArrowImage->dispose();
    }
}
