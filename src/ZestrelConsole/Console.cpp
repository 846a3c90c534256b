/*
 * Runs the in-game debug console as a set of screens switched by named events. Dispatch looks up
 * the event and passes a screen id to ShowScreen, which builds the screen, slides it in and hands
 * the old one to FinishSlide for release. A phone shows one screen at a time and keeps a history
 * to tell forward from back; a tablet keeps the menu docked and swaps only the content beside it.
 * The log text is shared by the whole program and needs no console to exist.
 */
#include "ZestrelConsole/Console.h"

#include "ZestrelConsole/screens/ChartboostScreen.h"
#include "ZestrelConsole/screens/ConsoleScreen.h"
#include "ZestrelConsole/screens/KontagentScreen.h"
#include "ZestrelConsole/screens/MainMenuScreen.h"
#include "ZestrelConsole/screens/OpenGraphScreen.h"
#include "ZestrelConsole/screens/components/ConsoleAlert.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"
#include "engine/geom/Rectangle.h"

#include <algorithm>
#include <cmath>

namespace {

// Kept in a function so that code running before any console is created can already log.
std::string& LogText()
{
    static std::string text;
    return text;
}

} // namespace

const std::map<std::string, std::string>& Console::MAIN_MENU_EVENTS()
{
    static const std::map<std::string, std::string> events = {{MainMenuScreen::SHOW_OPEN_GRAPH, OPEN_GRAPH},
        {MainMenuScreen::SHOW_KONTAGENT, KONTAGENT}, {MainMenuScreen::SHOW_CHARBOOST, CHARTBOOST},
        {MainMenuScreen::SHOW_CONSOLE, CONSOLE}};
    return events;
}

void Console::log(const std::string& text) { LogText() += text + "\n"; }

const std::string& Console::logString() { return LogText(); }

std::shared_ptr<Console> Console::Create(float width, float height, std::shared_ptr<engine::Clock> clock, bool tablet)
{
    auto console = std::make_shared<Console>();
    console->mWidth = width;
    console->mHeight = height;
    console->mClock = std::move(clock);
    console->mTablet = tablet;
    // Build calls shared_from_this, which works only once a shared_ptr owns the object, so it
    // cannot run in the constructor.
    console->Build();
    return console;
}

bool Console::IsTablet(int pixelWidth, int pixelHeight)
{
    const int shorter = std::min(pixelWidth, pixelHeight), longer = std::max(pixelWidth, pixelHeight);
    // Whole-number form of a ratio of at most 1.6. 1280 by 800 passes, as 12800 <= 12800; 1920 by
    // 1080 fails, as 19200 > 17280.
    return shorter >= 720 && longer * 10 <= shorter * 16;
}

float Console::ScreenWidth(bool menu) const
{
    if (!mTablet)
        return mWidth;
    // Rounded down, and the content takes the remainder, so the two widths add up to the full
    // width.
    const float drawer = std::floor(mWidth * DRAWER_WIDTH_SHARE);
    return menu ? drawer : mWidth - drawer;
}

Console::~Console() { Release(); }

void Console::Build()
{
    // Nothing of the game below takes a touch while the console covers it.
    addChild(engine::Quad::create(mWidth, mHeight, 0x333333));
    mNavigator = std::make_shared<engine::DisplayObjectContainer>();
    addChild(mNavigator);
    mAlerts = std::make_shared<engine::DisplayObjectContainer>();
    addChild(mAlerts);
    mEvents[MAIN_MENU] = MAIN_MENU_EVENTS();
    // Every screen but the menu knows a single event, which leads back to the menu.
    for (const char* id : {OPEN_GRAPH, KONTAGENT, CHARTBOOST, CONSOLE})
        mEvents[id] = {{COMPLETE, MAIN_MENU}};
    if (!mTablet) {
        ShowScreen(MAIN_MENU);
        return;
    }
    // The content lies right of the docked menu and shows nothing outside itself.
    mNavigator->setX(ScreenWidth(true));
    mNavigator->setClipRect(engine::Rectangle(0, 0, ScreenWidth(false), mHeight));
    // A weak handle, so that a screen keeping its host does not keep the console alive.
    std::weak_ptr<Console> host = std::static_pointer_cast<Console>(shared_from_this());
    // Built last: its first row is chosen as it is built, which shows "Graph Api" at once.
    mDrawer = MainMenuScreen::Create(host);
    // Index 1 lies just above the background and below the content and the alerts.
    addChildAt(mDrawer, 1);
}

std::shared_ptr<ConsoleScreenBase> Console::Make(const std::string& id)
{
    std::weak_ptr<Console> host = std::static_pointer_cast<Console>(shared_from_this());
    if (id == MAIN_MENU)
        return MainMenuScreen::Create(host);
    if (id == OPEN_GRAPH)
        return OpenGraphScreen::Create(host);
    if (id == KONTAGENT)
        return KontagentScreen::Create(host);
    if (id == CHARTBOOST)
        return ChartboostScreen::Create(host);
    if (id == CONSOLE)
        return ConsoleScreen::Create(host);
    return nullptr;
}

void Console::Dispatch(const std::string& event)
{
    if (mTablet) {
        // Only the docked menu leads anywhere: its choice replaces the content, unslid.
        const auto chosen = MAIN_MENU_EVENTS().find(event);
        // Unknown events and the choice already on show are ignored, which spares rebuilding the
        // current content.
        if (chosen == MAIN_MENU_EVENTS().end() || chosen->second == mActiveId)
            return;
        // With an empty history no choice counts as a return.
        mHistory.clear();
        mSkipTransition = true;
        ShowScreen(chosen->second);
        mSkipTransition = false;
        return;
    }
    // The active screen decides what an event means; one it does not list does nothing.
    const auto screen = mEvents.find(mActiveId);
    if (screen == mEvents.end())
        return;
    const auto next = screen->second.find(event);
    if (next != screen->second.end())
        ShowScreen(next->second);
}

bool Console::OnBackKey()
{
    // False tells the caller that the key was not used here.
    if (!mActive || !mActive->HasBackButton() || Sliding())
        return false;
    mActive->Complete();
    return true;
}

void Console::ShowScreen(const std::string& id)
{
    // Built before anything changes, so an unknown id leaves the current screen as it is.
    auto screen = Make(id);
    if (!screen)
        return;
    // Ends a slide still running; otherwise mLeaving would be overwritten below and its screen
    // never released.
    FinishSlide();
    // A screen already in the history is a return: it slides back in from the left.
    const auto earlier = std::find(mHistory.begin(), mHistory.end(), id);
    const bool back = earlier != mHistory.end();
    if (back)
        mHistory.erase(earlier + 1, mHistory.end());
    else
        mHistory.push_back(id);
    mLeaving = mActive;
    mActive = screen;
    mActiveId = id;
    mNavigator->addChild(screen);
    // The first screen, a console without a clock and a tablet's choice appear at once.
    if (!mLeaving || !mClock || mSkipTransition)
        return FinishSlide();
    // Going forward, the new screen starts one width to the right and the old one leaves to the
    // left; going back mirrors both.
    const float direction = back ? -1.0f : 1.0f;
    screen->setX(direction * mWidth);
    mClock->tween(screen, TRANSITION_SECONDS, engine::Transitions::EASE_OUT)->animate("x", 0);
    std::weak_ptr<Console> weak = std::static_pointer_cast<Console>(shared_from_this());
    mClock->tween(mLeaving, TRANSITION_SECONDS, engine::Transitions::EASE_OUT)
        ->animate("x", -direction * mWidth)
        .setOnComplete([weak] {
            if (const auto self = weak.lock())
                self->FinishSlide();
        });
}

void Console::FinishSlide()
{
    // Puts the active screen in its final place even when the slide is cut short.
    if (mActive) {
        if (mClock)
            mClock->removeTweens(mActive);
        mActive->setX(0);
    }
    if (!mLeaving)
        return;
    // Moved out first, so a nested call during Release finds nothing left to finish.
    const auto leaving = std::move(mLeaving);
    if (mClock)
        mClock->removeTweens(leaving);
    leaving->Release();
    leaving->removeFromParent();
}

void Console::Alert(const std::string& message)
{
    if (mAlerts)
        mAlerts->addChild(ConsoleAlert::Create(message, mWidth, mHeight));
}

std::shared_ptr<ConsoleAlert> Console::TopAlert() const
{
    if (!mAlerts || mAlerts->numChildren() == 0)
        return nullptr;
    // The last child is drawn on top, so it is the newest alert.
    return std::dynamic_pointer_cast<ConsoleAlert>(mAlerts->getChildAt(mAlerts->numChildren() - 1));
}

void Console::Release()
{
    // Drops the leaving screen first; the steps below handle only the active one and the drawer.
    // The pointers are reset, so the destructor may repeat this after an explicit call.
    FinishSlide();
    if (mActive) {
        mActive->Release();
        mActive->removeFromParent();
        mActive.reset();
    }
    if (mDrawer) {
        mDrawer->Release();
        mDrawer->removeFromParent();
        mDrawer.reset();
    }
    mActiveId.clear();
    mHistory.clear();
    if (mAlerts)
        mAlerts->removeChildren();
}
