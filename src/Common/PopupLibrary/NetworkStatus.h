#pragma once

#include <memory>

namespace engine {
class DisplayObjectContainer;
}

// The corner icon of the connection state.
class NetworkStatus {
public:
    NetworkStatus();
    // Builds the icon on the first call only.
    void Init();
    void alignToCorner();
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    bool Built() const { return mBuilt; }

private:
    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    bool mBuilt = false;
};
