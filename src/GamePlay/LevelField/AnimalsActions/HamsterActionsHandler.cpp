/*
 * Handles two separate hamster operations. WakeUp sweeps the board and lets each hamster act;
 * ReSpawn looks for a colour that is enabled but absent and a usable cell in a cave column, then
 * replaces the piece there with the new hamster. ReSpawn keeps its own busy flag, completion and
 * requester beside those of the sweep, and each of its exits goes through FinishReSpawn.
 */
#include "GamePlay/LevelField/AnimalsActions/HamsterActionsHandler.h"

#include <utility>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/LevelData/AllHamstersProperties.h"
#include "Common/Utils/VectorUtils.h"
#include "GamePlay/Items/HamsterItem/HamsterItem.h"
#include "GamePlay/LevelField/ItemsHandlers/BeehiveHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HoneycombHandler.h"
#include "GamePlay/LevelField/LevelData.h"
#include "WhenContextExistCaller.h"

HamsterActionsHandler::HamsterActionsHandler()
    : mSweep("HamstersActionsHandler")
    , mHamstersPos(std::make_unique<IntCoordsVector>(6))
    , mRequester(TouchableRequests::NewRequesterId())
{
}

bool HamsterActionsHandler::WakeUp(std::function<void()> onComplete)
{
    // The sweep guards only its own runs; this check catches a respawn that is still waiting for
    // its callback.
    if (mIsActive)
        UtilFunctions::FatalError("HamstersActionsHandler::WakeUp - called when is active");
    return mSweep.Run<HamsterItem>("WakeUp", &Item::IsHamster, std::move(onComplete),
                                   [](const std::shared_ptr<HamsterItem>& hamster, std::function<void()> done) {
                                       return hamster->WakeUp([done = std::move(done)](const std::shared_ptr<HamsterItem>&) { done(); });
                                   });
}

// Expects the cave columns already shuffled. Each is searched from the bottom row up before the
// next one is tried: with caves 5 and 2 on a board 8 high, column 5 is read from row 7 to row 0,
// then column 2. Returns the column and sets row, or returns -1 and leaves row as it was.
int HamsterActionsHandler::FindSpawnCell(int cavesCount, int& row) const
{
    const auto field = GamePlay::LevelFieldInstance();
    const int height = ZestrelGame::CurrentLevelDataInstance()->LevelHeight();
    for (int i = 0; i < cavesCount; ++i) {
        const int column = mHamsterCaves[static_cast<size_t>(i)];
        for (int y = height - 1; y >= 0; --y)
            if (field->GetItem(column, y)->CanBeUsedAsHamsterReSpawnCell()) {
                row = y;
                return column;
            }
    }
    return -1;
}

bool HamsterActionsHandler::ReSpawn(std::function<void()> onComplete)
{
    // Covers both operations, so a respawn cannot begin while hamsters are still climbing.
    if (IsActive())
        UtilFunctions::FatalError("HamstersActionsHandler::ReSpawn - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequester);
    mHamstersPos->Clear();
    const auto field = GamePlay::LevelFieldInstance();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!field || !level) {
        FinishReSpawn(false);
        return false;
    }
    const int width = level->LevelWidth();
    const int height = level->LevelHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (field->GetItem(x, y)->IsHamster())
                mHamstersPos->AddPos(x, y);

    // Without hamster properties both lists stay empty, and the search below ends with no column.
    const auto hamsters = level->AllHamstersPropertiesInstance();
    int caves = 0;
    // Only the first caves entries are valid for this call; later ones may be left from an earlier
    // one.
    for (int x = 0; hamsters && x < width; ++x)
        if (hamsters->IsColumnACave(x))
            mHamsterCaves[static_cast<size_t>(caves++)] = x;
    int spawnable = 0;
    for (int type = Item::FIRST_HAMSTER; hamsters && type <= Item::LAST_HAMSTER; ++type) {
        if (!hamsters->IsHamsterEnabled(type))
            continue;
        bool onBoard = false;
        for (int i = 0; i < mHamstersPos->Size(); ++i) {
            const IntPoint& cell = mHamstersPos->GetElementRef(i);
            // The item type stands for the colour, so one hamster of a type on the board rules
            // that type out.
            onBoard = onBoard || field->GetItem(cell.x, cell.y)->Type() == type;
        }
        if (!onBoard)
            mHamsterThatCanBeSpawned[static_cast<size_t>(spawnable++)] = type;
    }
    // Shuffling only the filled part makes the first usable cave and the first missing type random
    // picks.
    VectorUtils::Shuffle(mHamsterCaves, caves);
    VectorUtils::Shuffle(mHamsterThatCanBeSpawned, spawnable);

    int row = -1;
    const int column = spawnable > 0 ? FindSpawnCell(caves, row) : -1;
    // No colour missing or no usable cave cell: this move was no chance to come back.
    if (column < 0) {
        FinishReSpawn(false);
        return false;
    }
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // Only moves on which a respawn was possible get here and count. With an interval of 2, two
    // such moves are skipped and the third brings a hamster and resets the counter. Missing
    // parameters mean an interval of 0, so no move is skipped.
    if (mSpawnsSkipped < (parameters ? parameters->HamsterMovesInterval() : 0)) {
        ++mSpawnsSkipped;
        FinishReSpawn(false);
        return false;
    }
    mSpawnsSkipped = 0;
    const auto& piece = field->GetItem(column, row);
    // The old piece leaves through the handler of its kind before the new item is set. The last
    // branch treats every other usable cell as a beehive, so a new kind accepted by
    // CanBeUsedAsHamsterReSpawnCell needs its own branch here.
    if (piece->IsBerryWithoutIce())
        field->BerriesHandlerInstance()->RemoveBerry(column, row);
    else if (piece->IsHoneycomb())
        field->HoneycombHandlerInstance()->RemoveHoneycomb(column, row);
    else
        field->BeehiveHandlerInstance()->RemoveBeehive(column, row);
    const int type = mHamsterThatCanBeSpawned[0];
    const auto hamster = std::static_pointer_cast<HamsterItem>(field->SetNewItem(type, column, row, column, row));
    hamster->StartBreathing();
    // Keeps the field's level data in step with the item just placed.
    field->LevelDataInstance()->SetItem(column, row, type);

    // Later, never inside the call: the flow then tries a match with the newcomer.
    if (const auto queue = ZestrelGame::WhenContextExistCallerInstance())
        queue->AddCall([weak = weak_from_this()]() {
            // If the handler is gone by then, the queued call does nothing.
            if (const auto handler = weak.lock())
                handler->FinishReSpawn(true);
        });
    else
        FinishReSpawn(true);
    return true;
}

// Ends a respawn, successful or not. callBack is false where ReSpawn itself returns false, so the
// caller gets either the result or the callback, not both.
void HamsterActionsHandler::FinishReSpawn(bool callBack)
{
    mIsActive = false;
    GamePlay::ReportIdle(mRequester);
    mHamstersPos->Clear();
    auto done = std::exchange(mOnComplete, nullptr);
    if (callBack && done)
        done();
}

void HamsterActionsHandler::Delete()
{
    mSweep.Drop();
    if (mHamstersPos)
        mHamstersPos->Delete();
    mOnComplete = nullptr;
}
