/*
 * Shows a thorn as one still picture, or as a growing or disappearing figure made of many pieces.
 * Infect() and Destroy() both go through Begin(), which starts one figure's tracks; every track
 * then reports its frames and its end to OnFrame(). When the last track has ended, Complete()
 * takes the figures off and calls the callback. One active flag, track counter and callback serve
 * both figures, so only one can run at a time. Reset() brings the item back to its still look for
 * reuse.
 */
#include "GamePlay/Items/ThornItem/ThornItem.h"

#include <numbers>
#include <string>
#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/ItemResources.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace {

// The picture number of each piece track.
constexpr int PIECE_TEXTURES[ThornItem::PIECE_TRACKS] = {1, 2, 3, 1, 2, 3, 3, 1, 2, 3, 1, 2, 3, 1, 1};

}  // namespace

ThornItem::ThornItem()
    : VisibleItem(Item::THORN)
    , mBackGroundImage(ItemResources::NewImage("thorn01"))
    , mDelayedSoundToken(ItemResources::PieceSoundToken("ThornItem"))
{
    mSprite->setTouchable(false);
    mSprite->addChild(mBackGroundImage);
    InitFigure(mGrowing, "ThornGrowing", true);
    InitFigure(mDisappearing, "ThornDisappearing", false);
    // The container's room for both figures is made now, not at the first growth.
    for (const Figure* figure : {&mGrowing, &mDisappearing})
        mSprite->addChild(figure->sprite);
    for (const Figure* figure : {&mGrowing, &mDisappearing})
        figure->sprite->removeFromParent();
}

void ThornItem::InitFigure(Figure& figure, const char* name, bool growing)
{
    figure.sprite = std::make_shared<engine::DisplayObjectContainer>();
    figure.sprite->setTouchable(false);
    figure.animation.InitFromGlobalPool(name);
    // Images and callbacks are indexed by track number, so a different count would break that
    // match.
    if (figure.animation.CountTracks() != TRACKS)
        UtilFunctions::FatalError(std::string("ThornItem - wrong track count of ") + name + ": " + std::to_string(figure.animation.CountTracks()));
    // Entries from PIECE_TRACKS on keep a null image. OnFrame() takes such a track as one for the
    // still picture.
    figure.images.resize(TRACKS);
    // Made from the last piece down, each on top: the first piece is drawn above all.
    for (int k = PIECE_TRACKS - 1; k >= 0; --k) {
        // Piece 3, for example, has table entry 1 and so uses "thorn01Piece1".
        auto image = ItemResources::NewImage("thorn01Piece" + std::to_string(PIECE_TEXTURES[k]), false);
        figure.sprite->addChild(image);
        figure.images[static_cast<size_t>(k)] = std::move(image);
    }
    figure.growing = growing;
    // The callbacks keep pointers to this item and to its figure member, so they must not outlive
    // the item.
    Figure* const self = &figure;
    for (int i = 0; i < TRACKS; ++i)
        figure.callbacks.push_back([this, self](SingleAnimation& player, const AnimationFrameData* frame) { OnFrame(*self, player, frame); });
}

void ThornItem::Begin(Figure& figure, Callback callback, const char* activeText)
{
    // A second run during the first would overwrite its counter and callback, hence the fatal
    // error.
    if (mIsActive)
        UtilFunctions::FatalError(activeText);
    mIsActive = true;
    mOnComplete = std::move(callback);
    mPiecesAnimationToComplete = TRACKS;
    // The player is given a pointer to the callback list, which therefore has to stay in place
    // while the animation runs.
    figure.animation.Start(nullptr, nullptr, &figure.callbacks);
    mSprite->addChild(figure.sprite);
    // Each piece stays hidden until its own track delivers a frame, so late pieces do not show
    // early.
    for (int k = 0; k < PIECE_TRACKS; ++k)
        figure.images[static_cast<size_t>(k)]->setVisible(false);
}

void ThornItem::Infect(Callback callback)
{
    Begin(mGrowing, std::move(callback), "ThornItem::Infect - called when is active");
    // The still picture returns when a track without an image delivers a frame or ends.
    mBackGroundImage->setVisible(false);
}

void ThornItem::Destroy(Callback callback)
{
    Begin(mDisappearing, std::move(callback), "ThornItem::Destroy - called when is active");
    // The still picture stays under the pieces at first; OnFrame() hides it when a track ends.
    mBackGroundImage->setVisible(true);
    if (const auto sounds = ItemResources::Sounds())
        ItemResources::PlayDelayed(sounds->GetThornDestroySound(), mDelayedSoundToken);
}

void ThornItem::OnFrame(Figure& figure, SingleAnimation& player, const AnimationFrameData* frame)
{
    const bool growing = figure.growing;
    // The player's ID serves as the track number, and so as the index of the image.
    const int k = player.ID();
    const auto& image = figure.images[static_cast<size_t>(k)];
    // A frame means the track is still playing; null means it has ended.
    if (frame) {
        if (growing)
            figure.sprite->setScale(1);
        if (image) {
            // Scales key frame units to the cell, 480 of them making one full cell. With a cell of
            // 40, an x of 240 lands at 20.
            const double cell = ItemResources::CellSize() / 480;
            image->setVisible(true);
            image->setX(static_cast<float>(frame->x * cell));
            image->setY(static_cast<float>(frame->y * cell));
            image->setScale(static_cast<float>(frame->scaleX));
            // Key frames give degrees and the image takes radians: 90 becomes about 1.57.
            image->setRotation(static_cast<float>(frame->rotation * std::numbers::pi / 180));
        } else if (growing) {
            mBackGroundImage->setVisible(true);
        }
        return;
    }
    if (image)
        image->setVisible(false);
    if (growing) {
        if (!image)
            mBackGroundImage->setVisible(true);
    } else {
        // The still look goes with the first track to end.
        mBackGroundImage->setVisible(false);
    }
    // Each track may end once per run. The counter starts at TRACKS, so a value below zero means
    // that some track reported its end too often.
    if (--mPiecesAnimationToComplete < 0)
        UtilFunctions::FatalError("ThornItem::OnPieceAnimationComplete - counter is under zero");
    if (mPiecesAnimationToComplete == 0)
        Complete();
}

void ThornItem::Complete()
{
    // Both figures are taken off without asking which one ran.
    mGrowing.sprite->removeFromParent();
    mDisappearing.sprite->removeFromParent();
    // The flag is cleared and the callback moved out before the call, so the callback may start
    // the next Infect() or Destroy() on this thorn.
    mIsActive = false;
    if (auto callback = std::exchange(mOnComplete, nullptr))
        callback(shared_from_this());
}

bool ThornItem::IsStillImageVisible() const
{
    return mBackGroundImage && mBackGroundImage->visible();
}

void ThornItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    if (!mIsActive)
        return;
    mGrowing.animation.advanceTime(seconds);
    mDisappearing.animation.advanceTime(seconds);
}

void ThornItem::Reset()
{
    VisibleItem::Reset();
    // The pool hands this thorn out again: it must come back showing its still look, whatever
    // its last growth or disappearance left behind.
    for (Figure* figure : {&mGrowing, &mDisappearing}) {
        // Stopped first, before the pieces are hidden and the counter is cleared.
        figure->animation.Stop();
        if (!figure->sprite)
            continue;
        figure->sprite->removeFromParent();
        figure->sprite->setScale(1);
        for (const auto& image : figure->images)
            if (image)
                image->setVisible(false);
    }
    mIsActive = false;
    mPiecesAnimationToComplete = 0;
    // A run cut off by the reset never reports completion.
    mOnComplete = nullptr;
    if (mBackGroundImage)
        mBackGroundImage->setVisible(true);
}

void ThornItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    if (mBackGroundImage)
        CoordinatesNormalization::NormalizeCoords(mBackGroundImage);
}

void ThornItem::Delete()
{
    // Makes a repeated call harmless.
    if (IsDeleted())
        return;
    for (Figure* figure : {&mGrowing, &mDisappearing}) {
        // The player goes before the callback list it was given a pointer to.
        figure->animation.Delete();
        figure->callbacks.clear();
        figure->images.clear();
        if (figure->sprite) {
            figure->sprite->removeFromParent();
            figure->sprite->dispose();
        }
        figure->sprite.reset();
    }
    mOnComplete = nullptr;
    mBackGroundImage.reset();
    VisibleItem::Delete();
}
