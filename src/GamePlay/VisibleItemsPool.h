#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Items/Item.h"

class BerryItem;
class FoxItem;
class HamsterItem;
class MoleItem;
class ThornItem;
class VisibleItem;

// Keeps every piece that leaves the board and hands it out again for the next piece of the
// same item code, so a level makes no more pieces of a code than it uses at one time.
class VisibleItemsPool : public IDeleteable {
public:
    // Room for the pieces in flight is made with the pool: a take-off allocates nothing mid-turn.
    VisibleItemsPool() { mInFlight.reserve(IN_FLIGHT_ROOM); }
    // A level torn down without leaving it (the game quit mid-flight) still ends its flights:
    // a flying piece and its flight hold each other.
    ~VisibleItemsPool() override;
    // The last released berry of that code, or a new one; with the chance flag the refill
    // may give it a ginger.
    std::shared_ptr<BerryItem> GetBerryItem(int code, bool withGingerChance = false);
    std::shared_ptr<VisibleItem> GetHoneycombItem();
    std::shared_ptr<VisibleItem> GetBeehiveItem();
    std::shared_ptr<VisibleItem> GetHoneyItem();
    std::shared_ptr<VisibleItem> GetWallItem();
    std::shared_ptr<VisibleItem> GetFireItem();
    std::shared_ptr<VisibleItem> GetFlowerItem();
    std::shared_ptr<VisibleItem> GetThornItem();
    std::shared_ptr<FoxItem> GetFoxItem();
    std::shared_ptr<MoleItem> GetMoleItem();
    std::shared_ptr<HamsterItem> GetHamsterItem(int code);
    // Spares made at level start: a berry made for the refill mid-turn costs a dozen allocations.
    void MakeSpareBerries(int code, int count);
    // Room in the kind's stack for a board's worth coming back.
    void ReserveReturns(int code);
    // Thorns that grow mid-level come from spares made with the board's first thorn: a thorn
    // made mid-turn costs about a hundred allocations.
    void MakeSpareThorns(int count);
    // Refills that bring honeycombs take them from spares made at level start.
    void MakeSpareHoneycombs(int count);
    // A piece that flies off the board on its own is the pool's until it lands and is
    // released: the level's teardown ends every flight still under way.
    void HoldInFlight(const std::shared_ptr<VisibleItem>& item);
    size_t InFlightCount() const { return mInFlight.size(); }
    // Fatal for a berry that still carries its ginger.
    void ReleaseItem(const std::shared_ptr<VisibleItem>& item);
    size_t PooledCount(int code) const;
    size_t SpareCount(int code) const;
    size_t SpareThornsCount() const { return SpareCount(Item::THORN); }
    void Delete() override;

private:
    std::shared_ptr<VisibleItem> Pop(int code);
    std::shared_ptr<VisibleItem> TakeSpare(int code);
    template <class Kind>
    std::shared_ptr<VisibleItem> PopOrMake(int code);
    template <class Kind>
    void MakeSpares(int code, int count);

    static constexpr size_t STACK_ROOM = 100;
    static constexpr size_t IN_FLIGHT_ROOM = 8;
    std::map<int, std::vector<std::shared_ptr<VisibleItem>>> mPool;
    // Spares by kind, kept apart from the pool and off the clock until handed out.
    std::map<int, std::vector<std::shared_ptr<VisibleItem>>> mSpares;
    std::vector<std::shared_ptr<VisibleItem>> mInFlight;
    bool mThornsSpared = false;
};
