#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Clock;
}
class ConsoleAlert;
class ConsoleScreenBase;

// The developer console: a navigator of screens, the main menu first, each test screen
// leading back to a fresh main menu; screens slide in and back over 0.4 s. Screens are made
// when shown and released when left or when the console closes. On a tablet the main menu
// stays docked at the left, and a choice there replaces the content at once.
class Console : public engine::DisplayObjectContainer {
public:
    static constexpr const char* MAIN_MENU = "mainMenu";
    static constexpr const char* OPEN_GRAPH = "openGraph";
    static constexpr const char* KONTAGENT = "kontagent";
    static constexpr const char* CHARTBOOST = "chartboost";
    static constexpr const char* CONSOLE = "console";
    static constexpr const char* COMPLETE = "complete";
    static constexpr double TRANSITION_SECONDS = 0.4;
    // Menu event to screen id.
    static const std::map<std::string, std::string>& MAIN_MENU_EVENTS();

    // The console log: any code may append a line, whether a console exists or not.
    static void log(const std::string& text);
    static const std::string& logString();

    // Slides run on the clock given; the console removes its tweens from it when released.
    static std::shared_ptr<Console> Create(float width, float height, std::shared_ptr<engine::Clock> clock,
        bool tablet = false);
    // The device screen, in pixels, is a tablet's: its shorter side holds at least 720 pixels
    // and it is no longer than 1.6 times that (a phone's is longer and narrower).
    static bool IsTablet(int pixelWidth, int pixelHeight);
    static constexpr float DRAWER_WIDTH_SHARE = 0.32f;
    Console() = default;
    ~Console() override;

    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    bool Tablet() const { return mTablet; }
    // The width a screen is built for: the docked menu's, or the content's beside it.
    float ScreenWidth(bool menu) const;
    // The docked main menu of a tablet, or none.
    const std::shared_ptr<ConsoleScreenBase>& Drawer() const { return mDrawer; }
    // An event of the screen showing now: it names the next screen.
    void Dispatch(const std::string& event);
    void ShowScreen(const std::string& id);
    void Alert(const std::string& message);
    // The device's back key: a test screen goes back as its Back button does; false when
    // the showing screen takes no back key.
    bool OnBackKey();
    // Drops the screens and the running slides.
    void Release();

    const std::string& ActiveScreenId() const { return mActiveId; }
    const std::shared_ptr<ConsoleScreenBase>& ActiveScreen() const { return mActive; }
    // The alert on top, if one shows.
    std::shared_ptr<ConsoleAlert> TopAlert() const;
    bool Sliding() const { return mLeaving != nullptr; }

private:
    void Build();
    std::shared_ptr<ConsoleScreenBase> Make(const std::string& id);
    void FinishSlide();

    float mWidth = 0;
    float mHeight = 0;
    bool mTablet = false;
    bool mSkipTransition = false;
    std::shared_ptr<ConsoleScreenBase> mDrawer;
    std::shared_ptr<engine::Clock> mClock;
    std::shared_ptr<engine::DisplayObjectContainer> mNavigator;
    std::shared_ptr<engine::DisplayObjectContainer> mAlerts;
    std::map<std::string, std::map<std::string, std::string>> mEvents;
    std::vector<std::string> mHistory;
    std::string mActiveId;
    std::shared_ptr<ConsoleScreenBase> mActive;
    std::shared_ptr<ConsoleScreenBase> mLeaving;
};
