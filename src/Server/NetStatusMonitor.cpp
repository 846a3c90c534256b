/*
 * Forwards to a connectivity monitor that is polled on the main thread from construction until
 * destruction.
 */
#include "Server/NetStatusMonitor.h"

#include "engine/core/MainThreadPoll.h"
#include "engine/net/ConnectivityMonitor.h"

NetStatusMonitor::NetStatusMonitor(const std::string& probeUrl)
    : mMonitor(engine::ConnectivityMonitor::create(probeUrl))
{
    engine::MainThreadPoll::add(mMonitor);
    mMonitor->start();
}

NetStatusMonitor::~NetStatusMonitor()
{
    mMonitor->stop();
    engine::MainThreadPoll::remove(mMonitor.get());
}

bool NetStatusMonitor::isConnected() const
{
    // Until the first probe answers, known() is false and this gives true, so Server::put sends
    // instead of handing back its URL.
    return !mMonitor->known() || mMonitor->available();
}

int NetStatusMonitor::AddStatusChangedListener(std::function<void(bool connected)> listener)
{
    return mMonitor->addChangeListener(std::move(listener));
}

void NetStatusMonitor::RemoveStatusChangedListener(int id)
{
    mMonitor->removeChangeListener(id);
}
