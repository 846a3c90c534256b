/*
 * Rearranges the shuffleable pieces when the board has no swap left, and starts the animation of
 * their moves. ReshuffleLevel decides whether this is needed, RearrangeBoard changes the level
 * data through LevelFilling and works out the moves in mData, and the visualiser receives them
 * with the callback. The remaining methods pass display calls on to the visualiser.
 */
#include "GamePlay/LevelField/Reshuffle/ReshuffleController.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Reshuffle/ItemsToReshuffleData.h"
#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"
#include "GamePlay/LevelField/Reshuffle/Visualising/ReshuffleVisualiser.h"
#include "ZestrelGame.h"

ReshuffleController::ReshuffleController(int itemsCount)
    : mVisualiser(std::make_shared<ReshuffleVisualiser>())
    , mData(std::make_shared<ItemsToReshuffleData>(itemsCount))
{
}

bool ReshuffleController::ReshuffleLevel(std::function<void()> onComplete)
{
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    const auto field = GamePlay::LevelFieldInstance();
    if (!parameters || !field)
        return false;
    const auto& board = field->LevelDataInstance();
    // A possible swap makes a reshuffle needless, and without moves left it has no use; false
    // means here, as elsewhere in this method, that the callback will not come.
    if (HintTester(board).GetItemsThatMustBeSwapped() || parameters->MovesLeft() <= 0)
        return false;
    field->ResetItemsSwappedAndFalledState();
    if (!RearrangeBoard(*board, *field->LevelFillingInstance(), *mData)) {
        field->LevelFlowInstance()->StopFurtherFlow();
        const auto level = ZestrelGame::CurrentLevelDataInstance();
        // With the goals already met the failed reshuffle is not reported; a missing level counts
        // as goals not met.
        if (!(level && level->GoalsDataInstance()->IsAllGoalsAchieved()))
            if (const auto exit = GamePlay::LevelExitHandlerInstance())
                exit->OnReshuffleIsImpossible();
        return false;
    }
    // The level data is already in its final order here; the visualiser gets only the moves, with
    // the count marking the used entries.
    mVisualiser->ReshuffleLevel(mData->GetFromToCoordsVector(), mData->CountItems(), std::move(onComplete));
    return true;
}

// Collects the pieces and empties their cells, has the cells refilled, then finds a source piece
// for each refilled cell. It returns false before the last stage if the filling fails, so the
// moves then have no valid targets.
bool ReshuffleController::RearrangeBoard(GamePlay::LevelField::LevelData& board, LevelFilling& filling, ItemsToReshuffleData& data)
{
    data.Reset();
    int count = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            const int type = board.GetType(x, y);
            if (!Item::IsShuffable(type) || count >= data.Capacity())
                continue;
            data.SetItemFromCoords(count, x, y);
            // The source cells are also the cells to fill, so pieces change places only among
            // themselves.
            data.SetFreeToFill(count, x, y);
            data.SetItemType(count, type);
            board.MakeCellEmpty(x, y);
            ++count;
        }
    data.SetItemsCount(count);
    if (!filling.FillLevelWithBerries(data.GetItemsTypeVector(), data.GetFreeToFillCellsVector(), count, board))
        return false;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            const int type = board.GetType(x, y);
            if (!Item::IsShuffable(type))
                continue;
            // The filling leaves only types on the board, not which piece went where, so the first
            // unmarked piece of the same type is taken. If types 1, 2, 1 in a row become 2, 1, 1,
            // entry 1 moves to x = 0, entry 0 to x = 1, and entry 2 stays at x = 2.
            for (int i = 0; i < count; ++i)
                if (!data.IsMarked(i) && data.GetItemType(i) == type) {
                    data.SetItemToCoords(i, x, y);
                    data.MarkItem(i);
                    break;
                }
        }
    return true;
}

void ReshuffleController::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    mVisualiser->AddToParent(parent);
}

void ReshuffleController::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    mVisualiser->AddToParentAt(parent, index);
}

void ReshuffleController::RemoveFromParent()
{
    mVisualiser->RemoveFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> ReshuffleController::GetParent() const
{
    // Gives null after Delete; the other forwarding methods use the visualiser unchecked and have
    // to be called before it.
    return mVisualiser ? mVisualiser->GetParent() : nullptr;
}

void ReshuffleController::OnResize()
{
    mVisualiser->OnResize();
}

void ReshuffleController::OnNormalizeCoords()
{
    mVisualiser->OnNormalizeCoords();
}

void ReshuffleController::Delete()
{
    if (mVisualiser)
        mVisualiser->Delete();
    if (mData)
        mData->Delete();
    mVisualiser.reset();
}
