#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"

class Ginger;

// The gingers not riding on a berry, reused for every later ginger of the level.
class GingersPool : public IDeleteable {
public:
    std::shared_ptr<Ginger> GetInstanceFromPool();
    void ReleaseToPool(const std::shared_ptr<Ginger>& ginger);
    size_t Size() const { return mPool.size(); }
    void Delete() override;

private:
    std::vector<std::shared_ptr<Ginger>> mPool;
};
