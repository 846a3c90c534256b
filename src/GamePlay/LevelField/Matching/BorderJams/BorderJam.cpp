/*
 * Shows a splash image on one edge of a cell and plays the "MatchJam" track on it after a delay.
 * Start only places the image and stores the state. The first advanceTime past the delay attaches
 * the image to the layer and starts the track, whose callback applies the frames and finally
 * detaches the image and clears the active flag.
 */
#include "GamePlay/LevelField/Matching/BorderJams/BorderJam.h"

#include <cmath>
#include <string>

#include "Common/Units/Direction.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

BorderJam::BorderJam(const std::shared_ptr<engine::Texture>& jam, std::weak_ptr<engine::DisplayObjectContainer> layer, double cellSize)
    : mImage(ImageRoutines::NewDefaultImage(jam)), mLayer(std::move(layer)), mCellSize(cellSize)
{
    // On the middle of the right edge: the splash ends on the cell's border.
    mImage->setPivotX(mImage->width());
    mAnimation.InitFromGlobalPool("MatchJam");
}

void BorderJam::Start(int column, int row, double delay, int direction)
{
    if (mIsActive) UtilFunctions::FatalError("BorderJam::Start - called when is active");
    // Begins at the cell's centre, then shifts half a cell to the chosen edge: with cells of 40,
    // column 2 and row 3 give (100, 140), and RIGHT moves x to 120.
    double x = column * mCellSize + mCellSize / 2, y = row * mCellSize + mCellSize / 2, rotation = 0;
    switch (direction) {
    case Direction::LEFT:
        x -= mCellSize / 2;
        rotation = M_PI;
        break;
    case Direction::RIGHT:
        x += mCellSize / 2;
        break;
    case Direction::UP:
        y -= mCellSize / 2;
        // Rows grow downwards, so up means a smaller y and a negative quarter turn; unrotated, the
        // image faces right.
        rotation = -M_PI / 2;
        break;
    case Direction::DOWN:
        y += mCellSize / 2;
        rotation = M_PI / 2;
        break;
    default:
        UtilFunctions::FatalError("BorderJam::Start - invalid direction: " + std::to_string(direction));
    }
    // Set only after the direction has been accepted.
    mIsActive = true;
    mDelay = delay;
    mIsStarted = false;
    mImage->setX(static_cast<float>(x));
    mImage->setY(static_cast<float>(y));
    mImage->setRotation(static_cast<float>(rotation));
}

void BorderJam::advanceTime(double seconds)
{
    if (!mIsActive) return;
    mDelay -= seconds;
    if (mDelay > 0) return;
    // The track is advanced before it is started, so it plays from the next step on.
    mAnimation.advanceTime(seconds);
    if (mIsStarted) return;
    mIsStarted = true;
    // Hides the image until the first frame sets its scale; without this it would show at its
    // previous size for a step.
    mImage->setScale(0);
    if (const auto layer = mLayer.lock()) layer->addChild(mImage);
    const auto& data = mAnimation.GetSingleAnimationData();
    // The callback captures a bare this, so the jam must not be destroyed or moved while the track
    // plays. A null frame marks the end.
    mAnimation.Start(data->DefaultDelay(), data->DefaultDuration(), [this](SingleAnimation&, const AnimationFrameData* frame) {
        if (frame) {
            mImage->setScaleX(static_cast<float>(frame->scaleX));
            mImage->setScaleY(static_cast<float>(frame->scaleY));
            mImage->setAlpha(static_cast<float>(frame->alpha));
            return;
        }
        mImage->removeFromParent();
        mIsActive = false;
    });
}

void BorderJam::Delete()
{
    // Stopped before the image is detached, so no later frame is applied to it.
    mAnimation.Stop();
    mImage->removeFromParent();
    mIsActive = false;
}
