#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}
class AllAnimationsData;

// How the foundation reaches services that other parts of the game create: the player's
// language, the platform tests, the main resource group, the sound manager, the parameter
// objects and the shared animation table. Each hook is installed by its service when that
// service is created; tests install what the code under test needs. An empty hook means
// the service does not exist (yet) and its documented fallback applies.
class ServiceHooks {
public:
    ServiceHooks() = delete;

    struct Hooks {
        // The player's two-letter language code; "" while no user record is loaded.
        std::function<std::string()> userLocale;
        // True on Android devices.
        std::function<bool()> isAndroid;
        // True only in a local developer build; never in a shipped variant.
        std::function<bool()> isLocalBuild;
        // The application-storage directory, for the developer log file.
        std::function<std::string()> applicationStorageDirectory;
        // A texture of the root's main resource group by name, or null.
        std::function<std::shared_ptr<engine::Texture>(const std::string&)> mainResourceTexture;
        // Plays a short sound effect by name.
        std::function<void(const std::string&)> playSFX;
        // Texture pixels per logical unit (1 when unset).
        std::function<double()> resourceScaleFactor;
        // Calls a function of the hosting web page with one text argument; throws when
        // there is no page or the call fails.
        std::function<void(const std::string&, const std::string&)> callPageFunction;
        // The shared table of keyframe tracks.
        std::function<std::shared_ptr<AllAnimationsData>()> allAnimationsData;
    };

    static Hooks& Get();
    // Empties every hook.
    static void Reset();

    static double ResourceScaleFactor() { return Get().resourceScaleFactor ? Get().resourceScaleFactor() : 1.0; }
};
