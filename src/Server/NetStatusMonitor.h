#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class ConnectivityMonitor;
}

// The connectivity monitor: connected until its first probe answers, then the last
// known state.
class NetStatusMonitor {
public:
    explicit NetStatusMonitor(const std::string& probeUrl);
    ~NetStatusMonitor();

    bool isConnected() const;
    // Called after each status change (and after the first probe).
    int AddStatusChangedListener(std::function<void(bool connected)> listener);
    void RemoveStatusChangedListener(int id);

private:
    std::shared_ptr<engine::ConnectivityMonitor> mMonitor;
};
