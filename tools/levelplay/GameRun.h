#pragma once

#include "engine/app/Application.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

class MobileStarter;
class WebStarter;

namespace zestrel::play {

// One headless run of the game from its entry class, stepped frame by frame. Shared by the
// tests and the level bot.
class GameRun {
public:
    // Where runs keep their records and screenshots (default: the build's test output).
    static void SetOutputFolder(std::filesystem::path folder);
    static const std::filesystem::path& OutputFolder();
    // Empties the records folder, so the next run starts as a first install.
    static void ForgetRecords();

    enum class Variant { Mobile, Web };

    // device: "android", "kindle" or "ios"; the surface in pixels.
    GameRun(Variant variant, const std::string& device, int width = 640, int height = 960,
        const std::map<std::string, std::string>& webParams = {});
    ~GameRun();

    engine::Application& App() { return *mApplication; }
    MobileStarter& Mobile() { return *mMobile; }

    void Step(int frames = 1);
    // Steps until the condition holds; false when it did not within the frames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    // Saves the last frame under the test output folder (while the application skips drawing,
    // the stage as it stands); returns the path.
    std::string Shot(const std::string& name) const;

private:
    static void ResetGameState();

    std::unique_ptr<engine::Application> mApplication;
    std::unique_ptr<MobileStarter> mMobile;
    std::unique_ptr<WebStarter> mWeb;
};

} // namespace zestrel::play

// The tests' name for it.
namespace zestrel::test {
using play::GameRun;
} // namespace zestrel::test
