#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Application;
class DisplayObject;
class DisplayObjectContainer;
}
class ZestrelGame;

// The entry class on phones and tablets: marks the mobile variant, hands the root the
// locale texts, covers the start with a splash and maps the screen onto a logical stage
// whose short side is 320 units. On the desktop the window stands for the device screen.
class MobileStarter {
public:
    struct StageSize {
        int width = 0;
        int height = 0;
    };
    // The logical stage for a screen of w x h device pixels.
    static StageSize LogicalStageSize(int screenWidth, int screenHeight);

    static constexpr std::array<std::string_view, 17> LOCALE_CODES = {"cs", "da", "de", "en", "es", "fi", "fr", "it",
        "nb", "nl", "nn", "pl", "pt", "ro", "ru", "sv", "tr"};
    // The locale table: each code's text file from the folder, an empty text when missing.
    static std::map<std::string, std::string> LocaleTable(const std::string& folder);

    explicit MobileStarter(engine::Application& application);
    ~MobileStarter();
    MobileStarter(const MobileStarter&) = delete;
    MobileStarter& operator=(const MobileStarter&) = delete;

    const std::shared_ptr<ZestrelGame>& Root() const { return mRoot; }
    bool SplashRemoved() const { return mSplashRemoved; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Splash() const { return mSplash; }

private:
    void Start();
    void StartEngine();
    void MakeViewPort();
    void LayoutSplash();
    void RemoveSplash();

    engine::Application& mApplication;
    std::shared_ptr<ZestrelGame> mRoot;
    std::shared_ptr<engine::DisplayObjectContainer> mSplash;
    std::shared_ptr<engine::DisplayObject> mSplashGradient;
    std::shared_ptr<engine::DisplayObject> mSplashLogo;
    float mLogoWidth = 1;
    float mLogoHeight = 1;
    bool mSplashRemoved = false;
    std::uint64_t mResizeListener = 0;
    std::uint64_t mActivateListener = 0;
    std::uint64_t mDeactivateListener = 0;
};
