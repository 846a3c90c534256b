// The developer console on an offscreen stage: the switch, the navigator and its slides,
// the log, and the friend pickers of the Graph Api screen.
#include "Model/GameDates.h"
#include "ZestrelConsole/Console.h"
#include "ZestrelConsole/ConsoleStarter.h"
#include "ZestrelConsole/commands/OpenGraphCommands.h"
#include "ZestrelConsole/screens/ConsoleScreen.h"
#include "ZestrelConsole/screens/MainMenuScreen.h"
#include "ZestrelConsole/screens/OpenGraphScreen.h"
#include "ZestrelConsole/screens/components/AppRequestPanel.h"
#include "ZestrelConsole/screens/components/ConsoleAlert.h"
#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleList.h"
#include "ZestrelConsole/screens/components/ConsoleSwitch.h"
#include "ZestrelConsole/screens/components/ConsoleTextInput.h"
#include "ZestrelConsole/screens/components/FriendBehindPanel.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/input/TouchProcessor.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"
#include "support/OffscreenStage.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 480;

// Gives each test a phone-sized stage with a closed console behind its switch. Time moves only
// when a test advances the clock, and input comes only from the synthetic touches.
class ConsoleShellTest : public ::testing::Test {
protected:
    // The game state is static, so it is reset before the starter is built. The starter gets the
    // fixture's own clock, which lets a test stop a slide halfway.
    void SetUp() override
    {
        ZestrelGame::ResetForTests();
        ZestrelGame::SetIsMobile(false);
        starter = ConsoleStarter::Create(clock);
        screen.stage()->addChild(starter);
        processor = std::make_unique<engine::TouchProcessor>(screen.stage());
        touches = std::make_unique<zestrel::test::SyntheticTouches>(*processor);
    }
    // The friends model is a singleton that outlives the fixture. Without this clean-up the next
    // test would start with this one's friends and loaded flag.
    void TearDown() override
    {
        screen.stage()->removeChildren();
        auto& model = *GameDates::getInstance();
        model.friends.clear();
        model.friends_loaded = false;
        ZestrelGame::ResetForTests();
    }
    // Runs half a second of clock time in 30 frame-sized steps, so a slide shorter than that has
    // come to rest before the next check. The stage itself is not advanced.
    void Slide()
    {
        for (int i = 0; i < 30; ++i)
            clock->advanceTime(1.0 / 60);
    }
    // Bounds are taken in the stage's coordinates, so this works for a button nested at some depth
    // as well as for the switch. Bounds of x 100 and width 40 give a tap at x 120.
    void TapCentre(const engine::DisplayObject& object)
    {
        engine::Rectangle bounds;
        object.getBounds(screen.stage().get(), bounds);
        touches->tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    // The switch toggles, so the console has to be closed when this is called. With an open one
    // the tap would close it and the result would be null.
    std::shared_ptr<Console> Open()
    {
        TapCentre(*starter->Switch());
        return starter->OpenConsole();
    }
    // Draws first, so the picture shows the state left by the steps before the call.
    void Shoot(const std::string& name)
    {
        screen.renderFrame();
        screen.savePng(name);
    }

    // Members are destroyed in reverse order: the touches go before the processor they refer to,
    // and the stage goes last.
    zestrel::test::OffscreenStage screen{WIDTH, HEIGHT};
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    std::shared_ptr<ConsoleStarter> starter;
    std::unique_ptr<engine::TouchProcessor> processor;
    std::unique_ptr<zestrel::test::SyntheticTouches> touches;
};

TEST_F(ConsoleShellTest, TheSwitchOpensAFreshConsoleBeneathItAndClosesIt)
{
    const auto& toggle = starter->Switch();
    ASSERT_TRUE(toggle);
    // The bottom right corner: the stage size less the switch's own size.
    EXPECT_EQ(toggle->x(), WIDTH - ConsoleSwitch::WIDTH);
    EXPECT_EQ(toggle->y(), HEIGHT - ConsoleSwitch::HEIGHT);
    EXPECT_FALSE(starter->OpenConsole());

    auto console = Open();
    ASSERT_TRUE(console);
    // Index 0 is the bottom of the display list. The switch has to stay above the console, or the
    // closing tap further down would not reach it.
    EXPECT_EQ(starter->getChildIndex(console), 0) << "the switch stays on top";
    EXPECT_EQ(console->ActiveScreenId(), Console::MAIN_MENU);
    // Leaves the menu before closing, so that finding the menu after the next opening proves a
    // fresh start and not a screen that never changed.
    console->Dispatch(MainMenuScreen::SHOW_KONTAGENT);
    Slide();
    EXPECT_EQ(console->ActiveScreenId(), Console::KONTAGENT);

    // The local pointer keeps the closed console alive, which makes it possible to check that it
    // was detached and let go of its screen.
    TapCentre(*toggle);
    EXPECT_FALSE(starter->OpenConsole());
    EXPECT_FALSE(console->parent());
    EXPECT_FALSE(console->ActiveScreen()) << "closing releases the screens";

    // Logging is static and needs no open console; the log screen built later has to show the line
    // all the same.
    Console::log("logged while closed");
    console = Open();
    ASSERT_TRUE(console);
    EXPECT_EQ(console->ActiveScreenId(), Console::MAIN_MENU) << "each opening starts again from the menu";
    console->Dispatch(MainMenuScreen::SHOW_CONSOLE);
    Slide();
    const auto log = std::dynamic_pointer_cast<ConsoleScreen>(console->ActiveScreen());
    ASSERT_TRUE(log);
    EXPECT_NE(log->Text()->text().find("logged while closed\n"), std::string::npos);
}

TEST_F(ConsoleShellTest, AMenuRowSlidesItsScreenInAndBackLeadsToAFreshMenu)
{
    auto console = Open();
    Shoot("console-main-menu");
    auto menu = std::dynamic_pointer_cast<MainMenuScreen>(console->ActiveScreen());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->List()->RowCount(), 4);
    // Rows count from zero: 0 is Graph Api, 1 Kontagent, 2 Chartboost and 3 the log.
    menu->List()->TapRow(2);
    // The active screen changes as soon as the slide begins, so the id alone does not tell that
    // the slide is over.
    EXPECT_EQ(console->ActiveScreenId(), Console::CHARTBOOST);
    EXPECT_TRUE(console->Sliding());
    clock->advanceTime(Console::TRANSITION_SECONDS / 2);
    // Halfway through, the new screen stands between the right edge and its resting place at 0.
    EXPECT_GT(console->ActiveScreen()->x(), 0);
    EXPECT_LT(console->ActiveScreen()->x(), WIDTH);
    // The extra hundredth of a second keeps rounding in the two halves from leaving the slide just
    // short of its end.
    clock->advanceTime(Console::TRANSITION_SECONDS / 2 + 0.01);
    EXPECT_FALSE(console->Sliding());
    EXPECT_EQ(console->ActiveScreen()->x(), 0);
    EXPECT_EQ(console->ActiveScreen()->Title(), "Chartboost");
    Shoot("console-chartboost");

    console->ActiveScreen()->Complete();
    Slide();
    // Going back builds another menu, so the pointer has to be fetched again. The new one has no
    // row selected, although row 2 was tapped in the old one.
    menu = std::dynamic_pointer_cast<MainMenuScreen>(console->ActiveScreen());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->List()->Selected().empty());
    menu->List()->TapRow(1);
    Slide();
    EXPECT_EQ(console->ActiveScreen()->Title(), "Kontagent");
    Shoot("console-kontagent");

    // The device's back key leads back as the Back button does; the menu itself takes none.
    EXPECT_TRUE(console->OnBackKey());
    Slide();
    EXPECT_EQ(console->ActiveScreenId(), Console::MAIN_MENU);
    EXPECT_FALSE(console->OnBackKey()) << "the menu leaves the key to the game";
    std::dynamic_pointer_cast<MainMenuScreen>(console->ActiveScreen())->List()->TapRow(3);
    Slide();
    EXPECT_EQ(console->ActiveScreenId(), Console::CONSOLE);
    EXPECT_FALSE(console->OnBackKey()) << "the log has no back key";
}

TEST_F(ConsoleShellTest, TheLogScreenHoldsEveryLineAndALongLogScrolls)
{
    for (int i = 0; i < 200; ++i)
        Console::log("line " + std::to_string(i));
    auto console = Open();
    console->Dispatch(MainMenuScreen::SHOW_CONSOLE);
    Slide();
    const auto log = std::dynamic_pointer_cast<ConsoleScreen>(console->ActiveScreen());
    ASSERT_TRUE(log);
    // Compared with the whole log and not just the 200 lines above, because the log is kept
    // outside the console and may hold other lines.
    EXPECT_EQ(log->Text()->text(), Console::logString());
    // The text has to be taller than the visible area, otherwise there would be nothing to scroll.
    EXPECT_GT(log->Text()->height(), log->Area()->viewHeight());
    Shoot("console-log");
}

// Walks through the states of the friends model in turn: not loaded gives the connect alert,
// loaded but empty gives the no-friends alert, and loaded with names opens a picker. Both pickers
// are then driven by their rows and buttons.
TEST_F(ConsoleShellTest, TheFriendTestsCheckTheListAndThePickersSelectAndSubmit)
{
    auto console = Open();
    console->Dispatch(MainMenuScreen::SHOW_OPEN_GRAPH);
    Slide();
    auto graph = std::dynamic_pointer_cast<OpenGraphScreen>(console->ActiveScreen());
    ASSERT_TRUE(graph);
    graph->PathInput()->SetText("me?fields=id,name");
    Shoot("console-graph-api");

    auto& model = *GameDates::getInstance();
    model.friends.clear();
    model.friends_loaded = false;
    TapCentre(*graph->FriendBehindButton());
    ASSERT_TRUE(console->TopAlert());
    EXPECT_EQ(console->TopAlert()->Message(), OpenGraphCommands::CONNECT_ALERT);
    // This alert is closed through its own button to test that path; the later ones are simply
    // taken off their parent.
    TapCentre(*console->TopAlert()->OkButton());
    EXPECT_FALSE(console->TopAlert());
    model.friends_loaded = true;
    // A loaded list without entries is a case of its own and must not be reported as a missing
    // connection.
    graph->AppRequest();
    ASSERT_TRUE(console->TopAlert());
    EXPECT_EQ(console->TopAlert()->Message(), OpenGraphCommands::NO_FRIENDS_ALERT);
    // The alert goes away before the next step, so that an alert found later must come from that
    // step.
    console->TopAlert()->removeFromParent();

    for (const char* name : {"Ann", "Bob", "Cid"}) {
        Friend item;
        item.name = name;
        item.user_id = std::string("id-") + name;
        model.friends.push_back(item);
    }
    graph->AppRequest();
    const auto request = std::dynamic_pointer_cast<AppRequestPanel>(graph->Panel());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Title(), "Send application request");
    // Cancel, Submit and Select All stand on one line, 10 units apart.
    EXPECT_EQ(request->SubmitButton()->x(), request->CancelButton()->x() + 80 + 10);
    // With buttons 80 wide and gaps of 10, Submit stands 90 to the right of Cancel and Select All
    // 180.
    EXPECT_EQ(request->SelectAllButton()->x(), request->SubmitButton()->x() + 80 + 10);
    EXPECT_EQ(request->SelectAllButton()->y(), request->SubmitButton()->y());
    // A submit without a selection returns false and keeps the panel; the one further down returns
    // true and closes it.
    EXPECT_FALSE(request->onSubmitButton());
    ASSERT_TRUE(console->TopAlert());
    EXPECT_EQ(console->TopAlert()->Message(), FriendsPanel::SELECT_ONE_ALERT);
    EXPECT_TRUE(graph->Panel()) << "the panel stays open";
    console->TopAlert()->removeFromParent();
    request->onSelectAllButton();
    EXPECT_EQ(request->SelectedIds(), (std::vector<std::string>{"id-Ann", "id-Bob", "id-Cid"}));
    Shoot("console-app-request");
    // The same button works as a toggle: with everybody selected it clears the selection.
    request->onSelectAllButton();
    EXPECT_TRUE(request->SelectedIds().empty());
    // Tapped in the order Cid, Ann, but the ids come back in list order.
    request->List()->TapRow(2);
    request->List()->TapRow(0);
    EXPECT_EQ(request->SelectedIds(), (std::vector<std::string>{"id-Ann", "id-Cid"}));
    request->onCancelButton();
    EXPECT_FALSE(graph->Panel());

    graph->FriendBehind();
    const auto behind = std::dynamic_pointer_cast<FriendBehindPanel>(graph->Panel());
    ASSERT_TRUE(behind);
    behind->List()->TapRow(0);
    // The second tap replaces the first choice here, whereas the request panel adds to it.
    behind->List()->TapRow(1);
    EXPECT_EQ(behind->SelectedIds(), std::vector<std::string>{"id-Bob"}) << "one friend at a time";
    // No bridge here: the bridge's error is what the connect alert reports.
    EXPECT_TRUE(behind->onSubmitButton());
    EXPECT_FALSE(graph->Panel());
    ASSERT_TRUE(console->TopAlert());
    EXPECT_EQ(console->TopAlert()->Message(), OpenGraphCommands::CONNECT_ALERT);
}

} // namespace

namespace {

TEST(ConsoleTabletTest, ATabletIsTheWideScreenOfFourThirdsOrSixteenTenths)
{
    // Shape and size both count. 1080x1920 is wide enough but has a ratio of about 1.78; 600x800
    // has the ratio 4:3 but is too narrow. 800x1280 is exactly 1.6, and 1024x768 shows that
    // orientation does not matter.
    const struct {
        int width, height;
        bool tablet;
    } screens[] = {{640, 1136, false}, {480, 854, false}, {1080, 1920, false}, {768, 1024, true}, {1024, 768, true},
        {1536, 2048, true}, {800, 1280, true}, {600, 800, false}};
    for (const auto& s : screens)
        EXPECT_EQ(Console::IsTablet(s.width, s.height), s.tablet) << s.width << "x" << s.height;
}

// On a tablet the menu stays docked at the left, "Graph Api" shows from the start, and a
// choice replaces the content at once; its screens have no way back, as the menu is there.
TEST(ConsoleTabletTest, TheDockedMenuStaysAndAChoiceReplacesTheContentAtOnce)
{
    // The fixture's stage has a phone's size, so this test builds its own 768x1024 one and does
    // the fixture's reset and clean-up by hand.
    ZestrelGame::ResetForTests();
    ZestrelGame::SetIsMobile(false);
    zestrel::test::OffscreenStage screen{768, 1024};
    const auto clock = std::make_shared<engine::Clock>();
    const auto starter = ConsoleStarter::Create(clock);
    screen.stage()->addChild(starter);
    engine::TouchProcessor processor(screen.stage());
    zestrel::test::SyntheticTouches touches(processor);
    // Taps the switch, so it closes an open console as well, and then returns null.
    const auto open = [&] {
        engine::Rectangle box;
        starter->Switch()->getBounds(screen.stage().get(), box);
        touches.tap(box.x + box.width / 2, box.y + box.height / 2);
        return starter->OpenConsole();
    };
    auto console = open();
    ASSERT_TRUE(console);
    ASSERT_TRUE(console->Tablet());
    const auto menu = std::dynamic_pointer_cast<MainMenuScreen>(console->Drawer());
    ASSERT_TRUE(menu);
    // The docked menu marks row 0 from the start, in step with the Graph Api screen beside it.
    EXPECT_EQ(menu->List()->Selected(), std::vector<int>{0});
    EXPECT_EQ(console->ActiveScreenId(), Console::OPEN_GRAPH) << "Graph Api beside the menu from the start";
    EXPECT_FALSE(console->Sliding());
    // Menu and content share the stage width without a gap or an overlap.
    EXPECT_FLOAT_EQ(menu->Width() + console->ActiveScreen()->Width(), 768);
    EXPECT_GT(menu->Width(), 200);
    EXPECT_FALSE(console->ActiveScreen()->HasBackButton());
    EXPECT_FALSE(console->OnBackKey()) << "the key is left to the game";
    screen.renderFrame();
    screen.savePng("console-tablet-graph-api");

    menu->List()->TapRow(2);
    EXPECT_EQ(console->ActiveScreenId(), Console::CHARTBOOST);
    EXPECT_FALSE(console->Sliding()) << "no slide";
    EXPECT_EQ(console->ActiveScreen()->x(), 0);
    const auto chartboost = console->ActiveScreen();
    // Comparing the pointers shows that the screen was kept, not replaced by an equal one that
    // would have lost its state.
    menu->List()->TapRow(2);
    EXPECT_EQ(console->ActiveScreen(), chartboost) << "the chosen row again changes nothing";
    EXPECT_EQ(console->Drawer(), menu) << "the menu stays";
    screen.renderFrame();
    screen.savePng("console-tablet-chartboost");

    // A fresh console each opening, starting on Graph Api again.
    open(); // the switch closes it
    ASSERT_FALSE(starter->OpenConsole());
    console = open();
    ASSERT_TRUE(console);
    EXPECT_EQ(console->ActiveScreenId(), Console::OPEN_GRAPH);
    // The same order as in the fixture: the stage lets go of the starter before the game state is
    // reset.
    screen.stage()->removeChildren();
    ZestrelGame::ResetForTests();
}

} // namespace
