/*
 * Builds the row of goal results for a level that has ended. Replace removes the popup's former
 * strip and makes a new one, whose Build takes the first goal kind the data holds, in the order
 * resources, patterns, gingers, and passes each goal to AddGoal as a texture and a count text. The
 * goal data is read only during Build. Afterwards the strip keeps just its widgets, so the data
 * may be deleted while the strip is still on screen.
 */
#include "Common/PopupLibrary/LevelPopups/LevelEndGoals.h"

#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/Resources/PopupsResources.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <algorithm>

namespace {

// total picks the row and index the place in it, so total must be 1 to 4 and index below total:
// index 1 of 3 reads positions[2][1], the point 85, 20.5. Build keeps to this by capping resources
// at four.
const engine::Point& Position(size_t index, size_t total)
{
    static const std::vector<std::vector<engine::Point>> positions = {
        {{85, 20.5f}},
        {{50, 23}, {120, 23}},
        // Three or four goals in one row on the panel: lower outer goals put their counts on
        // the panel's rim and against its sides.
        {{34, 20.5f}, {85, 20.5f}, {136, 20.5f}},
        {{23.5f, 19.5f}, {64.5f, 19.5f}, {105.5f, 19.5f}, {146.5f, 19.5f}},
    };
    return positions[total - 1][index];
}

constexpr float FOUR_GOALS_SCALE = 0.8f;

std::string Count(int collected, int toCollect) { return std::to_string(collected) + "/" + std::to_string(toCollect); }

} // namespace

void LevelEndGoals::Build()
{
    const GoalsData& goals = *mSource;
    const Kind kind = mKind;
    auto left = PopupRoutines::NewImage("wooden_goals_bg_large");
    auto right = PopupRoutines::NewImage("wooden_goals_bg_large");
    right->setScaleX(-1);
    // The mirrored half is drawn leftwards from its x, so for a width of 90 it covers 89 to 179
    // and overlaps the left half by one unit, leaving no gap at the seam.
    right->setX(2 * right->width() - 1);
    addChild(left);
    addChild(right);
    const bool failed = kind == Kind::Failed;
    if (const auto resources = goals.GetCollectResourceGoals()) {
        const auto total = static_cast<size_t>(std::min(resources->GoalsCount(), 4));
        for (size_t i = 0; i < total; ++i) {
            const auto counter = resources->GetItemCollectGoalRef(static_cast<int>(i));
            AddGoal(PopupsResources::ItemTextureNameForPopups(counter->Type()),
                Count(counter->Collected(), counter->ToCollect()), i, total, true);
        }
    } else if (const auto patterns = goals.GetCollectPatternsGoals()) {
        // Patterns and gingers show their count only on a lost level, while resources show it on a
        // won one too.
        AddGoal("pattern_goal", Count(patterns->CollectedPatterns(), patterns->PatternsCount()), 0, 1, failed);
    } else if (const auto gingers = goals.GetCollectGingersGoals()) {
        AddGoal("ginger_goal", Count(gingers->Collected(), gingers->ToCollect()), 0, 1, failed);
    }
    // Build reads mSource, so it can run only once per strip.
    mSource = nullptr;
}

void LevelEndGoals::AddGoal(const std::string& texture, const std::string& count, size_t index, size_t total,
    bool withText)
{
    const bool failed = mKind == Kind::Failed;
    Goal goal;
    goal.widget = std::make_shared<engine::DisplayObjectContainer>();
    if (failed)
        goal.widget->addChild(PopupRoutines::NewImage("wooden_goal_bg", true));
    goal.widget->addChild(PopupRoutines::NewImage(texture, true));
    goal.mark = PopupRoutines::NewImage(failed ? "wooden_goal_fail" : "wooden_goal_check");
    goal.mark->setX(failed ? -5.0f : -4.66f);
    goal.mark->setY(failed ? 20.0f : 16.26f);
    goal.widget->addChild(goal.mark);
    if (withText) {
        // These offsets replace the ones above, making room for the count beside the mark. Without
        // a text the goal's count field stays null.
        goal.mark->setX(failed ? -15.53f : 7.41f);
        goal.mark->setY(failed ? 17.19f : 12.55f);
        goal.count = failed
            ? PopupRoutines::NewText(25, 13, count, 13, 0x7A420F, 0xCD8B37, true, engine::HAlign::Left)
            : PopupRoutines::NewText(25, 13, count, 13, 0xFAFF81, 0xC36B11, true, engine::HAlign::Right);
        goal.count->setX(failed ? -3.46f : -18.0f);
        goal.count->setY(failed ? 17.65f : 16.0f);
        goal.widget->addChild(goal.count);
    }
    const engine::Point& at = Position(index, total);
    // Four goals with their counts and marks are wider than a quarter of the panel.
    if (total == 4) {
        goal.widget->setScaleX(FOUR_GOALS_SCALE);
        goal.widget->setScaleY(FOUR_GOALS_SCALE);
    }
    goal.widget->setX(at.x);
    goal.widget->setY(at.y);
    addChild(goal.widget);
    mGoals.push_back(std::move(goal));
}

std::shared_ptr<LevelEndGoals> LevelEndGoals::Replace(engine::DisplayObjectContainer& popup,
    const std::shared_ptr<LevelEndGoals>& previous, Kind kind, const std::shared_ptr<GoalsData>& goals)
{
    // The old strip goes even when there are no new goals, so a popup without goal data ends up
    // with none.
    if (previous)
        previous->Delete();
    if (!goals)
        return nullptr;
    auto strip = MakeBuilt<LevelEndGoals>(kind, *goals);
    // The width is known only once Build has added the panel, so centring has to follow MakeBuilt.
    strip->setX(LevelPopupBase::WIDTH / 2 - strip->width() / 2);
    strip->setY(145);
    popup.addChild(strip);
    return strip;
}

void LevelEndGoals::Delete()
{
    for (const Goal& goal : mGoals)
        goal.widget->removeChildren(true);
    mGoals.clear();
    removeChildren(true);
    removeFromParent();
}
