#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "IUIUpdater.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class DisplayObjectContainer;
class Timer;
}
class MainPage;
class MapPage;

// The menu page: the mobile start page and the world map.
class Menu : public IUIUpdater, public IDeleteable, public std::enable_shared_from_this<Menu> {
public:
    // How long a disconnect waits for the switch to the guest account before it gives up.
    static constexpr double DISCONNECT_TIMEOUT = 10.0;

    Menu();

    static std::shared_ptr<Menu> Instance();
    static std::shared_ptr<MainPage> MainPageInstance();
    static std::shared_ptr<MapPage> MapPageInstance();

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer);
    void RemoveFromParent();
    void Delete() override;
    void OnResize();
    void OnNormalizeCoords();

    void UpdateLife() override;
    void UpdateCash() override;
    void UpdateCoins() override;
    void UpdateButtons() override;
    void UpdateInbox() override;

    const std::shared_ptr<MainPage>& GetMainPage();
    const std::shared_ptr<MapPage>& GetMapPage();
    bool HasMapPage() const { return mMapPage != nullptr; }
    // The start page's play: the open level's enter popup, until the map's pins take over.
    void OpenLevelEnterPopup();

    void OnMainPagePlayTriggered();
    void OnMainPageConnectTriggered();
    void OnMainPageSettingsTriggered();

    // Switches the device to its guest account and calls back with the guest id; the
    // player model's guest switch takes this place once it exists.
    using GuestSwitch = std::function<void(std::function<void(const std::string&)>)>;
    static void SetGuestSwitch(GuestSwitch guestSwitch);
    bool Disconnecting() const { return mDisconnecting; }

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;

private:
    void FinishDisconnect();

    std::shared_ptr<MainPage> mMainPage;
    std::shared_ptr<MapPage> mMapPage;
    std::shared_ptr<engine::Timer> mDisconnectTimeout;
    bool mDisconnecting = false;
    static GuestSwitch sGuestSwitch;
};
