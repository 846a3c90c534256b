/*
 * Shows one of two icons, for connected or disconnected, by sliding it into a corner container
 * while the other slides out. A status change from the monitor, or the first Init, starts the
 * slide and a timer that later hides both. Slides run on the popups juggler and the timer on the
 * root clock; without a juggler the icons jump to their places.
 */
#include "Common/PopupLibrary/NetworkStatus.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Server/NetStatusMonitor.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

NetworkStatus::NetworkStatus()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
{
}

NetworkStatus::~NetworkStatus()
{
    // The timer and the listener both capture this object, so both must be gone before it is. An
    // mListener of -1 means none was registered.
    if (hide_timer)
        hide_timer->cancel();
    if (const auto monitor = ZestrelGame::NetStatusMonitorInstance(); monitor && mListener >= 0)
        monitor->RemoveStatusChangedListener(mListener);
}

void NetworkStatus::Init()
{
    if (mBuilt)
        return;
    mBuilt = true;
    connected_image = PopupRoutines::NewImage("network_status_ok");
    disconnected_image = PopupRoutines::NewImage("network_status_bad");
    for (const auto& image : {connected_image, disconnected_image}) {
        // Parked two widths to the right. With a stage 800 wide and an icon of 40, the container
        // sits at 750 and a parked icon at 830, outside the stage.
        image->setX(2 * image->width());
        mContainer->addChild(image);
    }
    if (const auto monitor = ZestrelGame::NetStatusMonitorInstance())
        mListener = monitor->AddStatusChangedListener([this](bool) { stateChanged(); });
    // Shows the present state at once instead of waiting for the first change.
    stateChanged();
    alignToCorner();
}

void NetworkStatus::alignToCorner()
{
    // The icon widths are needed below, and there are no icons before Init.
    if (!mBuilt)
        return;
    mContainer->setX(static_cast<float>(VisibleStage::Width()) - connected_image->width() - 10);
    mContainer->setY(static_cast<float>(VisibleStage::Height()) - connected_image->height() - 10);
}

void NetworkStatus::SlideTo(const std::shared_ptr<engine::Image>& image, float x)
{
    // An icon already in place needs no tween, as when the hidden one is told to hide again.
    if (image->x() == x)
        return;
    if (const auto clock = ZestrelGame::PopupsJuggler())
        clock->tween(image, SLIDE_TIME, engine::Transitions::EASE_IN_CUBIC)->animate(engine::Tween::Property::X, x);
    else
        image->setX(x);
}

void NetworkStatus::stateChanged()
{
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    // Without a monitor the state counts as connected.
    const bool connected = !monitor || monitor->isConnected();
    const auto& show = connected ? connected_image : disconnected_image;
    const auto& hide = connected ? disconnected_image : connected_image;
    // Slides still running are dropped first, so the new ones start from wherever the icons stand
    // and nothing pulls them back.
    if (const auto clock = ZestrelGame::PopupsJuggler()) {
        clock->removeTweens(connected_image);
        clock->removeTweens(disconnected_image);
    }
    SlideTo(show, 0);
    SlideTo(hide, 2 * hide->width());
    // Each change starts the showing time afresh; the older timer would hide the new icon too
    // early.
    if (hide_timer)
        hide_timer->cancel();
    // Real time: the root clock runs on every page and is never purged.
    if (const auto clock = ZestrelGame::RootClock())
        hide_timer = clock->delayCall([this]() { hideAll(); }, SHOW_TIME);
}

void NetworkStatus::hideAll()
{
    if (const auto clock = ZestrelGame::PopupsJuggler()) {
        clock->removeTweens(connected_image);
        clock->removeTweens(disconnected_image);
    }
    // Both are sent out, so it does not matter which one was showing.
    SlideTo(connected_image, 2 * connected_image->width());
    SlideTo(disconnected_image, 2 * disconnected_image->width());
}
