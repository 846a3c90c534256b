#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"

#include <utility>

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
        VectorUtils::Shuffle(mAdjacentItems, static_cast<int>(mAdjacentItems.size()));
        for (const auto& neighbour : mAdjacentItems) {
            if (!neighbour->IsBerryWithoutIce())
                continue;
            const int x = neighbour->LevelX(), y = neighbour->LevelY();
            std::weak_ptr<ThornsInfectingHandler> self = weak_from_this();
            std::static_pointer_cast<BerryItem>(neighbour)->Vanish([self, x, y](const std::shared_ptr<BerryItem>&) {
                if (const auto handler = self.lock())
                    handler->OnBerryVanished(x, y);
            });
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
        Finish();
        return;
    }
    // A ginger on the berry goes back to its pool: it counts for no goal.
    field->BerriesHandlerInstance()->RemoveBerry(x, y);
    const auto thorn = std::static_pointer_cast<ThornItem>(field->SetNewItem(Item::THORN, x, y, x, y));
    field->LevelDataInstance()->SetItem(x, y, Item::THORN);
    std::weak_ptr<ThornsInfectingHandler> self = weak_from_this();
    thorn->Infect([self](const std::shared_ptr<VisibleItem>&) {
        if (const auto handler = self.lock())
            handler->Finish();
    });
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
