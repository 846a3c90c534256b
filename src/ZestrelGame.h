#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Clock;
}

class CommonParameters;
class MenuParameters;
class GamePlayParameters;
class PlatformConfigController;
class SoundsManager;

// The root object and service locator. Every long-lived service is reached through a
// static getter; a getter called before its service exists returns null.
class ZestrelGame {
public:
    // The service slots behind the getters. The start-up chain fills them as it creates
    // each service; tests fill the few slots the code under test reaches for.
    struct Services {
        std::shared_ptr<CommonParameters> commonParameters;
        std::shared_ptr<MenuParameters> menuParameters;
        std::shared_ptr<GamePlayParameters> gamePlayParameters;
        std::shared_ptr<PlatformConfigController> platformConfigController;
        std::shared_ptr<SoundsManager> soundsManager;
        std::shared_ptr<engine::Clock> menuJuggler;
        std::shared_ptr<engine::Clock> gamePlayJuggler;
        std::shared_ptr<engine::Clock> popupsJuggler;
        std::shared_ptr<engine::Clock> buttonsJuggler;
    };
    static Services& Slots();

    static std::shared_ptr<CommonParameters> CommonParametersInstance() { return Slots().commonParameters; }
    static std::shared_ptr<MenuParameters> MenuParametersInstance() { return Slots().menuParameters; }
    static std::shared_ptr<GamePlayParameters> GamePlayParametersInstance() { return Slots().gamePlayParameters; }
    static std::shared_ptr<PlatformConfigController> PlatformConfigControllerInstance() { return Slots().platformConfigController; }
    static std::shared_ptr<SoundsManager> SoundsManagerInstance() { return Slots().soundsManager; }
    static std::shared_ptr<engine::Clock> MenuJuggler() { return Slots().menuJuggler; }
    static std::shared_ptr<engine::Clock> GamePlayJuggler() { return Slots().gamePlayJuggler; }
    static std::shared_ptr<engine::Clock> PopupsJuggler() { return Slots().popupsJuggler; }
    static std::shared_ptr<engine::Clock> ButtonsJugglerInstance() { return Slots().buttonsJuggler; }

    static bool IsMobile() { return sIsMobile; }
    static void SetIsMobile(bool value) { sIsMobile = value; }

    // Locale texts of every language by two-letter code, filled by the entry class.
    static std::map<std::string, std::string> sTranslations;

private:
    static bool sIsMobile;
};
