/*
 * Turns one berry beside a thorn into a new thorn, chosen at random. Infect checks whether growth
 * is allowed and TryToGrow picks the berry; from there the work goes on through callbacks, from
 * the berry's Vanish to OnBerryVanished, then from the new thorn's Infect to Finish. The handler
 * stays active over this whole chain, and its callbacks are built from weak_from_this, so it has
 * to be owned by a shared_ptr.
 */
#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"

#include <utility>

#include "Common/Structs/CompactCell.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/Utils/VectorUtils.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/ThornItem/ThornItem.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"

ThornsInfectingHandler::ThornsInfectingHandler(int cellsCount)
    : mAllInLevelThornsPos(cellsCount)
    , mRequester(TouchableRequests::NewRequesterId())
{
}

bool ThornsInfectingHandler::Infect(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("ThornsInfectingHandler::Infect - is called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequester);
    if (mDestroyedThornsFromLastMath == 0 && !mInfectedInThisMove) {
        // Set before the attempt, so a try that finds no berry also uses up the move; a second
        // call returns false without a search until ResetDestroyedThorns.
        mInfectedInThisMove = true;
        if (TryToGrow())
            return true;
    }
    mIsActive = false;
    mOnComplete = nullptr;
    GamePlay::ReportIdle(mRequester);
    return false;
}

bool ThornsInfectingHandler::TryToGrow()
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return false;
    mAllInLevelThornsPos.Clear();
    field->ForEachItem([this](int x, int y, const std::shared_ptr<VisibleItem>& item) {
        if (item->IsThorn())
            mAllInLevelThornsPos.AddPos(x, y);
    });
    mAllInLevelThornsPos.Shuffle();
    for (int i = 0; i < mAllInLevelThornsPos.Size(); ++i) {
        const IntPoint& thorn = mAllInLevelThornsPos.GetElementRef(i);
        mAdjacentItems = {field->GetItem(thorn.x - 1, thorn.y), field->GetItem(thorn.x + 1, thorn.y), field->GetItem(thorn.x, thorn.y - 1),
                          field->GetItem(thorn.x, thorn.y + 1)};
        // Thorns and sides are both shuffled, so taking the first berry that fits is a random
        // choice; a thorn with no such berry just passes the turn to the next one.
        VectorUtils::Shuffle(mAdjacentItems, static_cast<int>(mAdjacentItems.size()));
        for (const auto& neighbour : mAdjacentItems) {
            if (!neighbour->IsBerryWithoutIce())
                continue;
            // The shuffle loses which side a neighbour came from, so the cell is read from the
            // piece itself and kept by value for the callback.
            const auto cell = CompactCell::At(neighbour->LevelX(), neighbour->LevelY());
            std::static_pointer_cast<BerryItem>(neighbour)->Vanish(BerryItem::Callback(mCallbacks.Make(
                weak_from_this(), [cell](ThornsInfectingHandler& handler, const std::shared_ptr<BerryItem>&) { handler.OnBerryVanished(cell.x, cell.y); })));
            // Lets go of the four pieces; it has to follow the last use of neighbour, which refers
            // into this array.
            mAdjacentItems.fill(nullptr);
            return true;
        }
    }
    mAdjacentItems.fill(nullptr);
    return false;
}

void ThornsInfectingHandler::OnBerryVanished(int x, int y)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field) {
        // Without a field no thorn can be placed, but the run still has to end, or the caller
        // would wait and the request would stay active.
        Finish();
        return;
    }
    // A ginger on the berry goes back to its pool: it counts for no goal.
    field->BerriesHandlerInstance()->RemoveBerry(x, y);
    const auto thorn = std::static_pointer_cast<ThornItem>(field->SetNewItem(Item::THORN, x, y, x, y));
    // The visible item and the level data are changed together, so that matching and hints work on
    // the board that is shown.
    field->LevelDataInstance()->SetItem(x, y, Item::THORN);
    thorn->Infect(ThornItem::Callback(
        mCallbacks.Make(weak_from_this(), [](ThornsInfectingHandler& handler, const std::shared_ptr<VisibleItem>&) { handler.Finish(); })));
}

void ThornsInfectingHandler::Finish()
{
    mIsActive = false;
    GamePlay::ReportIdle(mRequester);
    if (auto callback = std::exchange(mOnComplete, nullptr))
        callback();
}

void ThornsInfectingHandler::Delete()
{
    if (mIsActive)
        GamePlay::ReportIdle(mRequester);
    mIsActive = false;
    mOnComplete = nullptr;
    mAdjacentItems.fill(nullptr);
    mAllInLevelThornsPos.Delete();
}
