#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"

// A last-in-first-out stack of idle effects; the instance released last comes out first.
template <class T>
class EffectsPool : public IDeleteable {
public:
    using Maker = std::function<std::shared_ptr<T>()>;

    explicit EffectsPool(Maker maker) : mMaker(std::move(maker)) {}

    std::shared_ptr<T> GetInstance()
    {
        if (mPool.empty()) return mMaker();
        auto instance = std::move(mPool.back());
        mPool.pop_back();
        return instance;
    }
    void ReleaseInstance(std::shared_ptr<T> instance)
    {
        instance->Reset();
        mPool.push_back(std::move(instance));
    }
    int IdleCount() const { return static_cast<int>(mPool.size()); }
    // Makes instances until the stack holds count, so that the level's first matches make none.
    void Reserve(int count)
    {
        mPool.reserve(static_cast<size_t>(count));
        while (IdleCount() < count) mPool.push_back(mMaker());
    }
    void Delete() override
    {
        for (auto& instance : mPool) instance->Delete();
        mPool.clear();
    }

private:
    Maker mMaker;
    std::vector<std::shared_ptr<T>> mPool;
};

// Fire and forget: runs its effects in start order and gives each one back to the pool in
// the clock step in which it ends. Nobody is called back.
template <class T>
class RunningEffects : public IDeleteable {
public:
    explicit RunningEffects(typename EffectsPool<T>::Maker maker) : mPool(std::move(maker)) {}

    // Taken from the pool and already in the running list, for the caller to start.
    T& Launch()
    {
        mRunning.push_back(mPool.GetInstance());
        return *mRunning.back();
    }
    void advanceTime(double seconds)
    {
        for (size_t i = 0; i < mRunning.size(); ++i) mRunning[i]->advanceTime(seconds);
        size_t kept = 0;
        for (size_t i = 0; i < mRunning.size(); ++i) {
            if (mRunning[i]->IsActive()) {
                if (kept != i) mRunning[kept] = std::move(mRunning[i]);
                ++kept;
            } else {
                mPool.ReleaseInstance(std::move(mRunning[i]));
            }
        }
        // Shrinking keeps the capacity, so a warm list takes no memory.
        mRunning.resize(kept);
    }
    int RunningCount() const { return static_cast<int>(mRunning.size()); }
    const EffectsPool<T>& Pool() const { return mPool; }
    void Reserve(int count)
    {
        mPool.Reserve(count);
        mRunning.reserve(static_cast<size_t>(count));
    }
    // Running effects go back to the pool unstopped; the pool's Delete takes them off screen.
    void Delete() override
    {
        for (auto& effect : mRunning) mPool.ReleaseInstance(std::move(effect));
        mRunning.clear();
        mPool.Delete();
    }

private:
    EffectsPool<T> mPool;
    std::vector<std::shared_ptr<T>> mRunning;
};

// Pooled effects that their caller waits for: the running ones are held here until they
// call back, so that a level left mid-effect still deletes them.
template <class T>
class WaitedEffects : public IDeleteable {
public:
    explicit WaitedEffects(typename EffectsPool<T>::Maker maker) : mPool(std::move(maker)) {}

    std::shared_ptr<T> Take()
    {
        mRunning.push_back(mPool.GetInstance());
        return mRunning.back();
    }
    // Back to the pool; called from the effect's own completion.
    void Give(const T* effect)
    {
        for (size_t i = 0; i < mRunning.size(); ++i) {
            if (mRunning[i].get() != effect) continue;
            mPool.ReleaseInstance(std::move(mRunning[i]));
            mRunning.erase(mRunning.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    int RunningCount() const { return static_cast<int>(mRunning.size()); }
    const EffectsPool<T>& Pool() const { return mPool; }
    void Reserve(int count)
    {
        mPool.Reserve(count);
        mRunning.reserve(static_cast<size_t>(count));
    }
    void Delete() override
    {
        for (auto& effect : mRunning) effect->Delete();
        mRunning.clear();
        mPool.Delete();
    }

private:
    EffectsPool<T> mPool;
    std::vector<std::shared_ptr<T>> mRunning;
};
