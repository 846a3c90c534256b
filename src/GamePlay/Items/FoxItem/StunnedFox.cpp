/*
 * Runs a stun in three stages over one set of images: an introduction, a loop that repeats until
 * stopped, and an ending. mCurrentState selects the one group that advanceTime feeds, and the
 * groups' own end callbacks move from introduction to loop and from ending to no state.
 * StartStunAnimation and StopStunAnimation are the outside entries. Each change of stage stops all
 * groups before restarting one, since they share the images.
 */
#include "GamePlay/Items/FoxItem/StunnedFox.h"

#include <utility>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

using FoxFigure::Part;

StunnedFox::StunnedFox() : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    const std::vector<Part> stageTracks = {Part::Body,      Part::LeftBrow,  Part::LeftEar,      Part::LeftEye,       Part::LeftEyeCover,
                                           Part::LeftEyeShine, Part::LeftHand, Part::LeftIris,   Part::RightBrow,     Part::RightEar,
                                           Part::RightEye,  Part::RightEyeCover, Part::RightEyeShine, Part::RightHand, Part::RightIris,
                                           Part::Star1,     Part::Star2,     Part::Star3,        Part::Tongue};
    // The same nineteen parts as stageTracks; the beginning and the ending use both lists, and
    // mParts gives them the same images.
    const std::vector<Part> stageDrawing = {Part::RightHand,    Part::LeftHand,      Part::Star3,        Part::Star2,         Part::Tongue,
                                            Part::LeftEye,      Part::LeftIris,      Part::RightEye,     Part::RightIris,     Part::Body,
                                            Part::LeftEyeShine, Part::RightEyeShine, Part::LeftEyeCover, Part::RightEyeCover, Part::LeftEar,
                                            Part::RightEar,     Part::LeftBrow,      Part::RightBrow,    Part::Star1};
    const std::vector<Part> loopTracks = {Part::Body,      Part::LeftBrow,  Part::LeftEar,       Part::LeftEye,       Part::LeftEyeCover,
                                          Part::LeftEyeShine, Part::LeftHand, Part::LeftIris,    Part::RightBrow,     Part::RightEar,
                                          Part::RightEye,  Part::RightEyeCover, Part::RightEyeShine, Part::RightHand, Part::RightIris,
                                          Part::Star1,     Part::Star1Trail, Part::Star2,        Part::Star2Trail,    Part::Star3,
                                          Part::Star3Trail, Part::Tongue};
    // The loop has 22 parts: the nineteen of the other stages and the three star trails, which
    // only this group animates.
    const std::vector<Part> loopDrawing = {Part::Star3Trail,   Part::RightHand,     Part::LeftHand,     Part::Star3,         Part::Star2Trail,
                                           Part::Star2,        Part::Tongue,        Part::LeftEye,      Part::LeftIris,      Part::RightEye,
                                           Part::RightIris,    Part::Body,          Part::LeftEyeShine, Part::RightEyeShine, Part::LeftEyeCover,
                                           Part::RightEyeCover, Part::LeftEar,      Part::RightEar,     Part::LeftBrow,      Part::RightBrow,
                                           Part::Star1Trail,   Part::Star1};
    // The loop group doesn't exist yet when this callback is made. It is reached through this at
    // the time of the call, after the constructor has set it.
    mFoxStunBeginAnimation = std::make_shared<PartFigureGroup>("FoxStunBegin", mSprite, mParts.List(stageDrawing), mParts.List(stageTracks),
                                                               FoxFigure::Canvas(), [this] {
                                                                   mCurrentState = STATE_LOOP;
                                                                   StopAll();
                                                                   mFoxStunLoopAnimation->Restart();
                                                               });
    mFoxStunLoopAnimation = std::make_shared<PartFigureGroup>("FoxStunLoop", mSprite, mParts.List(loopDrawing), mParts.List(loopTracks),
                                                              FoxFigure::Canvas(), [this] {
                                                                  // The state stays STATE_LOOP, so the loop repeats
                                                                  // until StopStunAnimation or Delete changes it.
                                                                  StopAll();
                                                                  mFoxStunLoopAnimation->Restart();
                                                              });
    mFoxStunEndAnimation = std::make_shared<PartFigureGroup>("FoxStunEnd", mSprite, mParts.List(stageDrawing), mParts.List(stageTracks),
                                                             FoxFigure::Canvas(), [this] {
                                                                 // The state and the stored callback are cleared
                                                                 // before the call, so onEnded may start a new stun
                                                                 // at once, or store another callback, without it
                                                                 // being wiped afterwards.
                                                                 mCurrentState = NO_STATE;
                                                                 StopAll();
                                                                 auto onEnded = std::move(mOnStunComplete);
                                                                 mOnStunComplete = nullptr;
                                                                 if (onEnded)
                                                                     onEnded();
                                                             });
}

void StunnedFox::StopAll()
{
    mFoxStunBeginAnimation->Stop();
    mFoxStunLoopAnimation->Stop();
    mFoxStunEndAnimation->Stop();
}

void StunnedFox::StartStunAnimation()
{
    // An ending may be interrupted: in STATE_ENDING the introduction starts over, and the ending's
    // stored callback isn't called then; the next StopStunAnimation replaces it.
    if (!mFoxStunBeginAnimation || mCurrentState == STATE_INTRODUCTION || mCurrentState == STATE_LOOP)
        return;
    mCurrentState = STATE_INTRODUCTION;
    StopAll();
    mFoxStunBeginAnimation->Restart();
}

void StunnedFox::StopStunAnimation(std::function<void()> onEnded)
{
    // Without a stun there is nothing to end, so onEnded is neither kept nor called. A call during
    // the ending plays it from the start with the new callback.
    if (!mFoxStunEndAnimation || mCurrentState == NO_STATE)
        return;
    mOnStunComplete = std::move(onEnded);
    mCurrentState = STATE_ENDING;
    StopAll();
    mFoxStunEndAnimation->Restart();
}

void StunnedFox::advanceTime(double seconds)
{
    // After Delete the state is NO_STATE, so the null groups are never touched.
    switch (mCurrentState) {
    case STATE_INTRODUCTION: mFoxStunBeginAnimation->Advance(seconds); break;
    case STATE_LOOP: mFoxStunLoopAnimation->Advance(seconds); break;
    case STATE_ENDING: mFoxStunEndAnimation->Advance(seconds); break;
    default: break;
    }
}

void StunnedFox::Delete()
{
    // Pointers to the members are listed, not copies, so that reset empties the members
    // themselves.
    for (auto* group : {&mFoxStunBeginAnimation, &mFoxStunLoopAnimation, &mFoxStunEndAnimation}) {
        if (*group)
            (*group)->Delete();
        group->reset();
    }
    mCurrentState = NO_STATE;
    mOnStunComplete = nullptr;
    // Done once for the three groups, which share these images, and after they have been deleted.
    mParts.Dispose();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
}
