/*
 * Hands out board pieces by code and takes them back for reuse. A request looks in mPool first,
 * then for some kinds in mSpares, which holds pieces made ahead, and makes a new piece if both are
 * empty. ReleaseItem resets a piece and files it under its type, where the next request finds it.
 * Pieces in flight are kept in mInFlight until they are released or the pool ends.
 */
#include "GamePlay/VisibleItemsPool.h"

#include <algorithm>

#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/BeehiveItem/BeehiveItem.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/FireItem/FireItem.h"
#include "GamePlay/Items/FlowerItem/FlowerItem.h"
#include "GamePlay/Items/HoneyItem/HoneyItem.h"
#include "GamePlay/Items/HoneycombItem/HoneycombItem.h"
#include "GamePlay/Items/ThornItem/ThornItem.h"
#include "GamePlay/Items/WallItem/WallItem.h"
#include "GamePlay/Items/FoxItem/FoxItem.h"
#include "GamePlay/Items/HamsterItem/HamsterItem.h"
#include "GamePlay/Items/MoleItem/MoleItem.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

// The piece returned last goes out first. A null means there is none to reuse, and the lookup by
// find adds no entry for an unknown code.
std::shared_ptr<VisibleItem> VisibleItemsPool::Pop(int code)
{
    const auto stack = mPool.find(code);
    if (stack == mPool.end() || stack->second.empty())
        return nullptr;
    auto item = stack->second.back();
    stack->second.pop_back();
    return item;
}

std::shared_ptr<BerryItem> VisibleItemsPool::GetBerryItem(int code, bool withGingerChance)
{
    auto berry = std::static_pointer_cast<BerryItem>(Pop(code));
    if (!berry)
        berry = VisibleItem::Make<BerryItem>(code);
    if (withGingerChance) {
        const auto level = ZestrelGame::CurrentLevelDataInstance();
        const auto gingers = level ? level->AllGingersPropertiesInstance() : nullptr;
        // The order of the tests matters: a number is drawn only when the probability is above
        // zero, so levels without gingers use up none. With a probability of 0.1 a draw of 0.07
        // gives a ginger and 0.4 doesn't.
        if (gingers && gingers->Probability() > 0 && RandomSource::Next() <= gingers->Probability())
            berry->SetGinger();
    }
    return berry;
}

std::shared_ptr<VisibleItem> VisibleItemsPool::TakeSpare(int code)
{
    const auto spares = mSpares.find(code);
    if (spares == mSpares.end() || spares->second.empty())
        return nullptr;
    auto item = std::move(spares->second.back());
    spares->second.pop_back();
    // It joins the clock now, where a piece made now would: pieces that end in the same
    // frame keep the order they always had.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(item);
    return item;
}

// Returned pieces go before spares, so the spares last until the pool has nothing to reuse.
template <class Kind>
std::shared_ptr<VisibleItem> VisibleItemsPool::PopOrMake(int code)
{
    if (auto item = Pop(code))
        return item;
    if (auto item = TakeSpare(code))
        return item;
    return VisibleItem::Make<Kind>();
}

template <class Kind>
void VisibleItemsPool::MakeSpares(int code, int count)
{
    auto& spares = mSpares[code];
    // The max keeps a negative count from turning into a huge size_t; the loop below then makes
    // nothing.
    spares.reserve(spares.size() + static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        spares.push_back(VisibleItem::MakeSpare<Kind>());
    // Room for the spares and every piece of the kind on the board coming back.
    auto& stack = mPool[code];
    // With 3 pieces pooled and 12 spares this asks for 15 + STACK_ROOM places.
    stack.reserve(stack.size() + spares.size() + STACK_ROOM);
}

void VisibleItemsPool::MakeSpareHoneycombs(int count) { MakeSpares<HoneycombItem>(Item::HONEYCOMB, count); }


std::shared_ptr<VisibleItem> VisibleItemsPool::GetHoneycombItem() { return PopOrMake<HoneycombItem>(Item::HONEYCOMB); }
std::shared_ptr<VisibleItem> VisibleItemsPool::GetBeehiveItem() { return PopOrMake<BeehiveItem>(Item::BEEHIVE); }
std::shared_ptr<VisibleItem> VisibleItemsPool::GetHoneyItem() { return PopOrMake<HoneyItem>(Item::HONEY); }
std::shared_ptr<VisibleItem> VisibleItemsPool::GetWallItem() { return PopOrMake<WallItem>(Item::WALL); }
std::shared_ptr<VisibleItem> VisibleItemsPool::GetFireItem() { return PopOrMake<FireItem>(Item::FIRE); }
std::shared_ptr<VisibleItem> VisibleItemsPool::GetFlowerItem() { return PopOrMake<FlowerItem>(Item::FLOWER); }
std::shared_ptr<VisibleItem> VisibleItemsPool::GetThornItem()
{
    // Only thorns grow thorns, so the first one is made with the board: the level start then
    // pays for every thorn the level's moves can grow.
    if (!mThornsSpared && mPool[Item::THORN].empty()) {
        // Set before the level is looked up, so this is tried once in the pool's life.
        mThornsSpared = true;
        if (const auto level = ZestrelGame::CurrentLevelDataInstance())
            MakeSpareThorns(std::min(level->Moves() + 1, level->ItemsCount()));
    }
    return PopOrMake<ThornItem>(Item::THORN);
}

std::shared_ptr<FoxItem> VisibleItemsPool::GetFoxItem()
{
    auto fox = std::static_pointer_cast<FoxItem>(Pop(Item::FOX));
    return fox ? fox : VisibleItem::Make<FoxItem>();
}

std::shared_ptr<MoleItem> VisibleItemsPool::GetMoleItem()
{
    auto mole = std::static_pointer_cast<MoleItem>(Pop(Item::MOLE));
    return mole ? mole : VisibleItem::Make<MoleItem>();
}

std::shared_ptr<HamsterItem> VisibleItemsPool::GetHamsterItem(int code)
{
    auto hamster = std::static_pointer_cast<HamsterItem>(Pop(code));
    return hamster ? hamster : VisibleItem::Make<HamsterItem>(code);
}

// A piece already held isn't added again, so the pool's end deletes it once.
void VisibleItemsPool::HoldInFlight(const std::shared_ptr<VisibleItem>& item)
{
    if (std::find(mInFlight.begin(), mInFlight.end(), item) == mInFlight.end())
        mInFlight.push_back(item);
}

// The piece must not be null, and a berry must have lost its ginger, because GetBerryItem hands
// pooled berries out as plain ones. Type() is read after Reset, so the piece is filed under the
// code it has then.
void VisibleItemsPool::ReleaseItem(const std::shared_ptr<VisibleItem>& item)
{
    std::erase(mInFlight, item);
    if (item->IsBerry()) {
        if (std::static_pointer_cast<BerryItem>(item)->HasGinger())
            UtilFunctions::FatalError("VisibleItemsPool::ReleaseItem - released with ginger");
    }
    item->Reset();
    ReserveReturns(item->Type());
    mPool[item->Type()].push_back(item);
}

// Takes the room in one go on the first return of a kind, so later returns don't reallocate until
// STACK_ROOM is exceeded.
void VisibleItemsPool::ReserveReturns(int code)
{
    auto& stack = mPool[code];
    if (stack.capacity() == 0)
        stack.reserve(STACK_ROOM);
}

// These go straight into mPool, since GetBerryItem doesn't look in mSpares; they count in
// PooledCount and not in SpareCount.
void VisibleItemsPool::MakeSpareBerries(int code, int count)
{
    auto& stack = mPool[code];
    if (stack.capacity() == 0)
        stack.reserve(STACK_ROOM);
    for (int i = 0; i < count; ++i)
        stack.push_back(VisibleItem::Make<BerryItem>(code));
}

void VisibleItemsPool::MakeSpareThorns(int count) { MakeSpares<ThornItem>(Item::THORN, count); }

size_t VisibleItemsPool::SpareCount(int code) const
{
    const auto spares = mSpares.find(code);
    return spares == mSpares.end() ? 0 : spares->second.size();
}

size_t VisibleItemsPool::PooledCount(int code) const
{
    const auto stack = mPool.find(code);
    return stack == mPool.end() ? 0 : stack->second.size();
}

// Ends the pieces still in flight if Delete wasn't called; after Delete the list is empty.
VisibleItemsPool::~VisibleItemsPool()
{
    for (const auto& item : mInFlight)
        item->Delete();
}

// Reaches pooled, spare and flying pieces. One handed out and not held in flight is in none of the
// three lists, so it is neither deleted nor counted here.
void VisibleItemsPool::Delete()
{
    int count = 0;
    for (auto& [code, stack] : mPool) {
        for (const auto& item : stack) {
            item->Delete();
            ++count;
        }
    }
    for (auto& [code, spares] : mSpares) {
        for (const auto& item : spares) {
            item->Delete();
            ++count;
        }
    }
    mSpares.clear();
    // Whatever is still flying holds itself through its flight.
    for (const auto& item : mInFlight) {
        item->Delete();
        ++count;
    }
    mInFlight.clear();
    UtilFunctions::DebugLog("VisibleItemsPool deleted. Deleted items: " + std::to_string(count));
    mPool.clear();
}
