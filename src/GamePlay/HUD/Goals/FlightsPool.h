#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"

// Idle flights, the one returned last handed out first; grows to the most flights ever
// in the air together.
template <class Flight>
class FlightsPool : public IDeleteable {
public:
    std::shared_ptr<Flight> GetFromPool()
    {
        std::shared_ptr<Flight> flight;
        if (mPool.empty()) {
            flight = std::make_shared<Flight>();
        } else {
            flight = std::move(mPool.back());
            mPool.pop_back();
        }
        flight->Reset();
        return flight;
    }
    // Flights made now, so the first landings of a level make none mid-turn.
    void Prepare(std::size_t count)
    {
        mPool.reserve(count);
        while (mPool.size() < count) mPool.push_back(std::make_shared<Flight>());
    }
    void ReleaseToPool(const std::shared_ptr<Flight>& flight)
    {
        flight->Reset();
        mPool.push_back(flight);
    }
    size_t Size() const { return mPool.size(); }
    // Flights out of the pool are their holders' to delete.
    void Delete() override
    {
        for (auto& flight : mPool) flight->Delete();
        mPool.clear();
    }

private:
    std::vector<std::shared_ptr<Flight>> mPool;
};
