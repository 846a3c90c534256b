/*
 * Shows a level's goals in a banner that a tap or a timeout closes. ReInitPopup replaces the goals
 * row with one built from the current level and stores the completion callback. OnShowed starts a
 * short delay, after which mAcceptTap lets taps through and advanceTime counts down. Both ways of
 * closing go through the popups manager, and OnHided runs the callback. NotificationGoals builds
 * the row itself: icons, target counts and the two text lines.
 */
#include "Common/PopupLibrary/LevelPopups/GoalsMessageNotification.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/LevelData/LevelData.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <algorithm>

namespace {

const std::vector<std::vector<float>>& IconPositions()
{
    // The row at index n - 1 holds the x of n icons, spread evenly around 85: two icons stand at
    // 50 and 120.
    static const std::vector<std::vector<float>> positions = {{85}, {50, 120}, {26, 85, 144}, {10, 60, 110, 160}};
    return positions;
}

} // namespace

void NotificationGoals::Build()
{
    const GoalsData& goals = *mSource;
    // Both lines start as a single space and stay so when the level has no goal to fill them.
    mMission = PopupRoutines::NewText(280, 18, " ", 18, 0x774113, 0xEEA74B, false, engine::HAlign::Left);
    mMission->setX(21);
    mMission->setY(74);
    mScore = PopupRoutines::NewText(220, 18, " ", 18, 0x774113, 0xEEA74B, false, engine::HAlign::Left);
    mScore->setX(21);
    mScore->setY(88);
    if (const auto score = goals.GetGainScoreGoal())
        mScore->setText(UtilFunctions::GetTranslatedString("Goals/GainScoreGoalTitle", {std::to_string(score->ToCollect())}));
    // One kind of goal gets icons, the first present of resources, patterns and gingers. The score
    // goal is separate and has only its text line.
    if (const auto resources = goals.GetCollectResourceGoals()) {
        // Capped at four because IconPositions has four rows. With three goals, the last icon
        // takes row 2, column 2, which is 144. With none, the loop does not run and the index
        // count - 1 is not formed.
        const int count = std::min(resources->GoalsCount(), 4);
        for (int i = 0; i < count; ++i) {
            const auto counter = resources->GetItemCollectGoalRef(i);
            AddGoal(PopupsResources::ItemTextureNameForPopups(counter->Type()), counter->ToCollect(),
                IconPositions()[static_cast<size_t>(count - 1)][static_cast<size_t>(i)]);
        }
        mMission->setText(UtilFunctions::GetTranslatedString("Goals/CollectResourcesTitle"));
    } else if (const auto patterns = goals.GetCollectPatternsGoals()) {
        AddGoal("pattern_goal", patterns->PatternsCount(), 85);
        mMission->setText(UtilFunctions::GetTranslatedString("Goals/CollectPatternsTitle"));
    } else if (const auto gingers = goals.GetCollectGingersGoals()) {
        AddGoal("ginger_goal", gingers->ToCollect(), 85);
        mMission->setText(UtilFunctions::GetTranslatedString("Goals/CollectGingersTitle"));
    }
    addChild(mMission);
    addChild(mScore);
    for (const float y : {80.0f, 93.0f}) {
        auto tick = PopupRoutines::NewImage("wooden_ingame_check");
        tick->setX(10);
        tick->setY(y);
        addChild(tick);
    }
}

void NotificationGoals::AddGoal(const std::string& texture, int count, float x)
{
    // The parts are laid out around the container's own x origin, so x is the centre of the icon:
    // the plate turns on half its width, and the 25 wide text starts at -12.5. IconCentres relies
    // on this when it returns the container's x.
    auto goal = std::make_shared<engine::DisplayObjectContainer>();
    auto plate = PopupRoutines::NewImage("wooden_ingame_goals_counter");
    plate->setPivotX(plate->width() / 2);
    plate->setY(10);
    goal->addChild(plate);
    goal->addChild(PopupRoutines::NewImage("wooden_goal_bg_ingame", true));
    goal->addChild(PopupRoutines::NewImage(texture, true));
    auto text = PopupRoutines::NewText(25, 22, std::to_string(count), 22, 0xFFFFFF, 0x8F4A07);
    text->setX(-12.5f);
    text->setY(15);
    goal->addChild(text);
    goal->setX(x);
    goal->setY(35);
    addChild(goal);
    mGoals.push_back(goal);
    mCounts.push_back(text);
}

std::vector<float> NotificationGoals::IconCentres() const
{
    std::vector<float> xs;
    for (const auto& goal : mGoals)
        xs.push_back(goal->x());
    return xs;
}

std::vector<std::string> NotificationGoals::Counts() const
{
    std::vector<std::string> texts;
    for (const auto& count : mCounts)
        texts.push_back(count->text());
    return texts;
}

void NotificationGoals::Delete()
{
    // The containers are emptied while mGoals still refers to them. The row leaves its parent
    // last; the caller holds its own reference, so the row outlives that step.
    for (const auto& goal : mGoals)
        goal->removeChildren(true);
    mGoals.clear();
    mCounts.clear();
    removeChildren(true);
    removeFromParent();
}

GoalsMessageNotification::GoalsMessageNotification()
    : CommonNotificationBase(120)
{
}

void GoalsMessageNotification::Build()
{
    CommonNotificationBase::Build();
    mTitlePlate = PopupRoutines::NewImage("wooden_goals_notification_title");
    mTitlePlate->setY(-28.5f);
    mTitle = PopupRoutines::NewText(83, 22, UtilFunctions::GetTranslatedString("Goals/MainTitle"), 22, 0xFFFFFF, 0x8E4A07);
    mTitle->setPivotX(83.0f / 2);
    mTitle->setPivotY(11);
    mTitle->setY(-9);
    TextFieldRoutines::RegisterTextField(mTitle, "Goals/MainTitle");
    // The strip's top edge covers the lower part of the plate.
    addChildAt(mTitle, 0);
    // Also inserted at index 0, which pushes the title up to 1, so the plate lies beneath the
    // title.
    addChildAt(mTitlePlate, 0);
    setTouchable(false);
}

void GoalsMessageNotification::AlignToStageCenter(float dx, float dy)
{
    CommonNotificationBase::AlignToStageCenter(dx, dy);
    const auto W = static_cast<float>(VisibleStage::Width());
    mTitlePlate->setX(W / 2 - mTitlePlate->width() / 2);
    mTitle->setX(W / 2);
    // Moves the row so that its own x of 85 falls on the middle of the stage: at a width of 400 it
    // goes to 115.
    if (goals)
        goals->setX(W / 2 - NotificationGoals::center_x);
}

void GoalsMessageNotification::ReInitPopup(const PopupArgs& args)
{
    mAcceptTap = false;
    mTime = 0;
    // Without arguments the callback of an earlier call stays in place and runs again at the next
    // hiding.
    if (!args.IsNone())
        mOnComplete = args.GetFunction("onComplete");
    // Delete takes the old row off the banner; dropping the pointer alone would leave it there as
    // a child under the new one. With no level or no goals data, goals then stays null, which
    // AlignToStageCenter allows for.
    if (goals)
        goals->Delete();
    goals.reset();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (level && level->GoalsDataInstance()) {
        goals = MakeBuilt<NotificationGoals>(*level->GoalsDataInstance());
        goals->setX(static_cast<float>(VisibleStage::Width()) / 2 - NotificationGoals::center_x);
        goals->setY(0);
        addChild(goals);
    }
}

void GoalsMessageNotification::OnShowed()
{
    // Taps are ignored for the first 0.3 s after the banner is shown. Then the 2 s countdown
    // starts, so an untouched banner closes after about 2.3 s.
    if (const auto clock = ZestrelGame::PopupsJuggler())
        mDelay = clock->delayCall([this]() {
            mAcceptTap = true;
            mTime = 2;
            if (const auto popupsClock = ZestrelGame::PopupsJuggler()) {
                const auto self = std::dynamic_pointer_cast<engine::Animatable>(shared_from_this());
                // The timeout takes the banner off the clock but Close does not, so after a tap it
                // can still be there from the last showing. The test prevents a second entry,
                // which would count the time down twice as fast.
                if (!popupsClock->contains(self))
                    popupsClock->add(self);
            }
        }, 0.3);
}

void GoalsMessageNotification::advanceTime(double dt)
{
    // Ticks that arrive before the delay has passed or after hiding has begun must not touch the
    // countdown.
    if (!mAcceptTap)
        return;
    mTime -= dt;
    if (mTime > 0)
        return;
    // Cleared before Close, so that neither a tap nor another tick asks to hide the banner a
    // second time.
    mAcceptTap = false;
    Close();
    if (const auto clock = ZestrelGame::PopupsJuggler())
        clock->remove(dynamic_cast<engine::Animatable*>(this));
}

void GoalsMessageNotification::OnTapOnScreen(float, float)
{
    if (mAcceptTap)
        Close();
}

void GoalsMessageNotification::Close()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::GOALS_MESSAGE_NOTIFICATION);
}

// Stops taps and the countdown as soon as hiding begins, which matters after a tap, as
// OnTapOnScreen leaves the flag set.
void GoalsMessageNotification::OnHiding() { mAcceptTap = false; }

void GoalsMessageNotification::OnHided()
{
    mAcceptTap = false;
    if (mOnComplete)
        mOnComplete();
}
