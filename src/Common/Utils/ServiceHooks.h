#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Clock;
class Texture;
}

// How the foundation reaches services that other parts of the game create and that the
// root does not hold yet: the player's language, the application storage, the resource
// groups, the sound manager and the root clock. Each hook is installed by its service when that
// service is created; tests install what the code under test needs. An empty hook means
// the service does not exist (yet) and its documented fallback applies.
class ServiceHooks {
public:
    ServiceHooks() = delete;

    struct Hooks {
        // The player's two-letter language code; "" while no user record is loaded.
        std::function<std::string()> userLocale;
        // The application-storage directory, for the developer log file.
        std::function<std::string()> applicationStorageDirectory;
        // A texture of the root's main resource group by name, or null.
        std::function<std::shared_ptr<engine::Texture>(const std::string&)> mainResourceTexture;
        // A texture of the popup-assets resource group by name, or null.
        std::function<std::shared_ptr<engine::Texture>(const std::string&)> popupAssetsTexture;
        // Plays a short sound effect by name.
        std::function<void(const std::string&)> playSFX;
        // The engine's root clock where no application runs (tests); otherwise the
        // application's own.
        std::function<std::shared_ptr<engine::Clock>()> rootClock;
    };

    static Hooks& Get();
    // The root clock: the hook's, else the running application's, else null.
    static std::shared_ptr<engine::Clock> RootClock();
    // Empties every hook.
    static void Reset();
};
