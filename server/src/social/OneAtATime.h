#pragma once

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace socialnet {

// Keys (a login) that let one piece of work through at a time: the others are turned away at
// once, not made to wait, so they hold nothing while the one works.
class OneAtATime {
public:
    // A key's turn, held while it is in scope, however the work ends.
    class Turn {
    public:
        Turn(OneAtATime& owner, std::string key) : mOwner(owner), mKey(std::move(key))
        {
            std::lock_guard<std::mutex> lock(mOwner.mMutex);
            mHeld = mOwner.mBusy.insert(mKey).second;
        }
        ~Turn()
        {
            if (!mHeld)
                return;
            std::lock_guard<std::mutex> lock(mOwner.mMutex);
            mOwner.mBusy.erase(mKey);
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        // False when another holds the key's turn.
        bool Held() const { return mHeld; }

    private:
        OneAtATime& mOwner;
        std::string mKey;
        bool mHeld = false;
    };

private:
    std::mutex mMutex;
    std::set<std::string> mBusy;
};

} // namespace socialnet
