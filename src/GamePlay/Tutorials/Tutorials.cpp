/*
 * Picks one lesson from the current level's tutorial id and passes the level's moments on to it.
 * The choice is made once, in the constructor, and the lesson is held until Delete. With no lesson
 * the moments do nothing, except that running out of moves still answers its callback.
 */
#include "GamePlay/Tutorials/Tutorials.h"

#include "Common/Constants/TutorialID.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/Tutorials/BerryCatchingModeTutorial.h"
#include "GamePlay/Tutorials/PatternsGoalsTutorial.h"
#include "GamePlay/Tutorials/ResourceGoalsTutorial.h"
#include "GamePlay/Tutorials/SwapTutorial.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "ZestrelGame.h"

// An empty id sends no event. An id that CreateLesson doesn't know is still reported, though it
// leaves mTutorial null.
Tutorials::Tutorials()
{
    if (const auto level = ZestrelGame::CurrentLevelDataInstance())
        mTutorialID = level->TutorialID();
    mTutorial = CreateLesson(mTutorialID);
    if (!mTutorialID.empty())
        if (const auto analytics = ZestrelGame::KontagentInstance())
            analytics->customEvent(EVT_NAME_TUTORIAL, mTutorialID, "", "", "", "", nullptr);
}

std::shared_ptr<ITutorial> Tutorials::CreateLesson(const std::string& id)
{
    if (id == TutorialID::BASIC_MECHANICS)
        return std::make_shared<BasicMechanicsTutorial>();
    if (id == TutorialID::RESOURCES_GOALS)
        return std::make_shared<ResourceGoalsTutorial>();
    if (id == TutorialID::PATTERNS_GOALS)
        return std::make_shared<PatternsGoalsTutorial>();
    if (id == TutorialID::MULTIPLIERS)
        return std::make_shared<MultipliersTutorial>();
    if (id == TutorialID::BERRY_CATCHING_MODE)
        return std::make_shared<BerryCatchingModeTutorial>();
    return nullptr;
}

void Tutorials::OnLevelStart(Callback onComplete)
{
    if (mTutorial)
        mTutorial->OnLevelStart(std::move(onComplete));
}

void Tutorials::OnBerryCatchingModeEnter(Callback onComplete)
{
    if (mTutorial)
        mTutorial->OnBerryCatchingModeEnter(std::move(onComplete));
}

void Tutorials::OnSwapDone(Callback onComplete)
{
    if (mTutorial)
        mTutorial->OnSwapDone(std::move(onComplete));
}

void Tutorials::OnStartSwap(Callback onComplete)
{
    if (mTutorial)
        mTutorial->OnStartSwap(std::move(onComplete));
}

void Tutorials::OnLevelArrangeDone(Callback onComplete)
{
    if (mTutorial)
        mTutorial->OnLevelArrangeDone(std::move(onComplete));
}

// Without a lesson the callback runs at once, so a caller waiting for it can go on. The other
// moments drop their callback in that case.
void Tutorials::OnMovesRunOut(Callback onEnded)
{
    if (mTutorial)
        mTutorial->OnMovesRunOut(std::move(onEnded));
    else if (onEnded)
        onEnded();
}

void Tutorials::OnResize()
{
    if (mTutorial)
        mTutorial->OnResize();
}

void Tutorials::OnNormalizeCoords()
{
    if (mTutorial)
        mTutorial->OnNormalizeCoords();
}

// The reset turns later moments into the case without a lesson, and a second Delete does nothing.
void Tutorials::Delete()
{
    if (mTutorial)
        mTutorial->Delete();
    mTutorial.reset();
}
