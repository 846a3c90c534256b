/*
 * Picks out the components that can show themselves, prepares them all, starts them all and counts
 * their reports down to zero. The last report, or an empty list, leads to Complete, which
 * refreshes the level's layout and hands control back.
 */
#include "GamePlay/LevelEnterHandler/LevelShowingHandler.h"

#include "Common/Interfaces/ILevelShowing.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"

void LevelShowingHandler::StartShowingLevel(std::function<void()> onComplete,
                                            const std::vector<std::shared_ptr<IDeleteable>>& components)
{
    if (mShowedOnce)
        UtilFunctions::FatalError("LevelShowingHandler::StartShowingLevel - This method must be called only once");
    mShowedOnce = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    std::vector<std::shared_ptr<ILevelShowing>> showing;
    // Null components and those that are no ILevelShowing fail the cast and are skipped. Every
    // part is prepared before the first one starts.
    for (const auto& component : components)
        if (auto part = std::dynamic_pointer_cast<ILevelShowing>(component)) {
            part->PrepareForLevelShowing();
            showing.push_back(std::move(part));
        }
    // Counted in full first: a show-in that reports at once must not end the step early.
    mComponentsToComplete = static_cast<int>(showing.size());
    // With no part to report back, nothing else would ever end the step.
    if (showing.empty()) {
        Complete();
        return;
    }
    for (const auto& part : showing)
        part->OnShowingLevel([this]() { OnComponentComplete(); });
}

void LevelShowingHandler::OnComponentComplete()
{
    // Each part must report exactly once: three parts take the counter through 2 and 1 to 0, and a
    // fourth report is fatal.
    --mComponentsToComplete;
    if (mComponentsToComplete < 0)
        UtilFunctions::FatalError("LevelShowingHandler::OnComponentComplete - counter is under zero");
    if (mComponentsToComplete == 0)
        Complete();
}

void LevelShowingHandler::Complete()
{
    // The layout is brought up to date before the callback, which opens the next step of the level
    // start.
    if (auto* level = GamePlay::Instance()) {
        level->OnResize();
        level->OnNormalizeCoords();
    }
    GamePlay::ReportIdle(mRequesterId);
    GamePlay::TakeAndCall(mOnComplete);
}
