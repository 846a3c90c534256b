/*
 * Drives the popups manager through a running mobile game, frame by frame, and checks its queue,
 * stacking, touch handling and pre-warming. A recording popup is registered under three ids before
 * the game starts, so the manager builds and shows it like its own popups. The tests give the
 * manager a command or send synthetic touches, step the clock past the tween, then read back the
 * popup's recorded hooks, arguments and taps beside the manager's own state. The class registry is
 * static and outlives a test, so the fixture empties the three entries again at the end.
 */
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupBase.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zestrel::test::GameRun;
using zestrel::test::SyntheticTouches;

namespace {

// A popup that records its hooks; three reserved ids carry it during these tests.
class RecordingPopup : public PopupBase {
public:
    void Build() override
    {
        auto button = std::make_shared<engine::Quad>(100, 60, 0xFFFFFF);
        // Only the ended phase counts, so a press, any moves and the release add up to one tap.
        button->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
            for (const auto& touch : static_cast<const engine::TouchEvent&>(event).touches())
                if (touch->phase() == engine::TouchPhase::Ended)
                    ++buttonTaps;
        });
        addChild(button);
    }
    // On the stage, where a player's finger can reach it.
    void AlignToStageCenter(float dx, float dy) override
    {
        // A fixed spot plus the offsets passed in, whatever the stage size; the tap tests
        // therefore read the popup's bounds rather than assume a place.
        setX(100 + dx);
        setY(200 + dy);
    }
    void ReInitPopup(const PopupArgs& args) override
    {
        calls.push_back("ReInitPopup");
        // One entry per initialisation, so the length of records also tells how often the popup
        // was initialised.
        records.push_back(args.GetString("tag"));
    }
    void OnShowing() override { calls.push_back("OnShowing"); }
    void OnShowed() override { calls.push_back("OnShowed"); }
    void OnHiding() override { calls.push_back("OnHiding"); }
    void OnHided() override
    {
        // Recorded before the callback runs, so whatever the callback sets off comes after this
        // entry.
        calls.push_back("OnHided");
        if (onHided)
            onHided();
    }
    void OnTapOnScreen(float x, float y) override { taps.push_back({x, y}); }

    std::vector<std::string> calls;
    std::vector<std::string> records;
    std::vector<std::pair<float, float>> taps;
    int buttonTaps = 0;
    // Optional work run from inside the hide's last hook; it lets a test act at the moment the
    // manager is finishing a hide.
    std::function<void()> onHided;
};

constexpr int A = PopupId::UNLOCK_CHAPTER_POPUP;
constexpr int B = PopupId::WORLD_NAVIGATION_POPUP;
constexpr int C = PopupId::CHAPTER_UNLOCKED;

class PopupsManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered before the game exists, so whichever code first asks for one of these ids
        // gets a RecordingPopup. The static cast in Popup() relies on that.
        for (const int id : {A, B, C})
            PopupsManager::RegisterPopupClass(id, [] { return MakeBuilt<RecordingPopup>(); });
        run = std::make_unique<GameRun>(GameRun::Variant::Mobile, "android");
        // The first page load purges the popups clock: the tests start after it.
        ASSERT_TRUE(run->StepUntil([] {
            // The instance can still be null in the first frames, so it is tested before its
            // loading state and fade are read.
            ZestrelGame* game = ZestrelGame::Instance();
            return game && game->FirstLoadingHasOccurred() && !game->Fade()->IsFading();
        }));
        popups = ZestrelGame::PopupsManagerInstance();
        root = ZestrelGame::Instance();
    }
    void TearDown() override
    {
        // The game goes first, while the three ids still have their class; only then are the
        // entries cleared. From here root no longer points to a live game.
        run.reset();
        for (const int id : {A, B, C})
            PopupsManager::RegisterPopupClass(id, nullptr);
    }
    std::shared_ptr<RecordingPopup> Popup(int id)
    {
        return std::static_pointer_cast<RecordingPopup>(popups->GetPopupInstance(id));
    }
    // Frames of 1/60 s for the seconds.
    void Wait(double seconds) { run->Step(static_cast<int>(seconds * 60 + 0.5) + 1); }

    std::unique_ptr<GameRun> run;
    std::shared_ptr<PopupsManager> popups;
    ZestrelGame* root = nullptr;
};

TEST_F(PopupsManagerTest, QueueShowsSmallestPriorityFirstOneEntryPerIdAndOnlyWhileNothingShows)
{
    popups->AddToQueue(A, 1, PopupArgs{{"tag", "a"}});
    popups->AddToQueue(B, 0, PopupArgs{{"tag", "first"}});
    // B is already queued with priority 0, so this entry is dropped. Had it replaced the first, B
    // would stand at 2 and A, at 1, would show before it.
    popups->AddToQueue(B, 2, PopupArgs{{"tag", "second"}});
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 0);
    popups->ShowAllQueue();
    EXPECT_TRUE(popups->IsPopupCurrentlyVisible(B));
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(A));
    EXPECT_EQ(Popup(B)->records, std::vector<std::string>{"first"});

    // Nothing more shows while B shows or hides; A follows the end of B's hide.
    popups->ShowAllQueue();
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(A));
    Wait(PopupsManager::SHOW_TIME);
    popups->HidePopup(B);
    // Asking during the hide shows nothing; A appears below without another call, because the end
    // of the hide takes the next entry from the queue itself.
    popups->ShowAllQueue();
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(A));
    EXPECT_TRUE(popups->HavePopupsInProgress());
    Wait(PopupsManager::HIDE_TIME);
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(B));
    EXPECT_TRUE(popups->IsPopupCurrentlyVisible(A));
    EXPECT_EQ(Popup(A)->records, std::vector<std::string>{"a"});
    EXPECT_EQ(Popup(B)->calls, (std::vector<std::string>{"ReInitPopup", "OnShowing", "OnShowed", "OnHiding", "OnHided"}));

    // An id without a class is never queued; an empty queue after the last hide.
    popups->AddToQueue(PopupId::PET_POPUP, 0);
    EXPECT_FALSE(popups->IsQueued(PopupId::PET_POPUP));
    Wait(PopupsManager::SHOW_TIME);
    popups->HidePopup(A);
    Wait(PopupsManager::HIDE_TIME);
    EXPECT_FALSE(popups->HavePopupsInProgress());
}

TEST_F(PopupsManagerTest, StackedPopupsShareOneDarkLayerAndHoldTheGameLockUntilTheLastHide)
{
    const auto& layer = popups->Sprite();
    popups->ShowPopup(A);
    Wait(PopupsManager::SHOW_TIME);
    popups->ShowPopup(B);
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 2);
    // Popups compare by instance: the manager keeps one per id, so GetPopupInstance returns the
    // very object on the stage.
    EXPECT_EQ(popups->CurrentPopup(), Popup(B));
    // From the bottom: A, the dark layer, B.
    ASSERT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(layer->getChildAt(0), Popup(A));
    EXPECT_EQ(layer->getChildAt(1), popups->DarkLayer());
    EXPECT_EQ(layer->getChildAt(2), Popup(B));
    EXPECT_FALSE(root->GameCanBeTouchable());
    EXPECT_FALSE(layer->touchable()) << "no touch during a show";

    // A second show of a visible id is ignored: no re-initialisation.
    popups->ShowPopup(B, PopupArgs{{"tag", "again"}});
    EXPECT_EQ(Popup(B)->records.size(), 1u);

    Wait(PopupsManager::SHOW_TIME);
    EXPECT_TRUE(layer->touchable());
    popups->HidePopup(B);
    // The dark layer drops below A as soon as the hide starts, not when it ends.
    EXPECT_EQ(layer->getChildAt(0), popups->DarkLayer()) << "the lower popup shows undarkened while B leaves";
    Wait(PopupsManager::HIDE_TIME);
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 1);
    // A is still visible, yet the end of B's hide does not make it current again. Code that needs
    // to know whether a popup is up must use the visible count, not CurrentPopup().
    EXPECT_EQ(popups->CurrentPopup(), nullptr);
    EXPECT_FLOAT_EQ(popups->DarkLayer()->alpha(), 1);
    EXPECT_FALSE(root->GameCanBeTouchable());

    // The back key does nothing while a popup holds the lock.
    run->App().lifecycle().backKey();
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 1);

    popups->HidePopup(A);
    Wait(PopupsManager::HIDE_TIME);
    EXPECT_TRUE(root->GameCanBeTouchable());
    // Touch is released at the end of the hide, while the layer stays visible until its own fade
    // has run.
    EXPECT_FALSE(popups->DarkLayer()->touchable()) << "the fading layer takes no touch meant for the game";
    Wait(PopupsManager::DARK_FADE_TIME);
    EXPECT_FALSE(popups->DarkLayer()->visible());
    EXPECT_FALSE(popups->DarkLayer()->touchable());
}

TEST_F(PopupsManagerTest, AShowRightAfterTheLastHideKeepsItsDarkLayer)
{
    // The hide's end shows the next queued popup while the dark layer starts fading out.
    Popup(A)->onHided = [this] { popups->AddToQueue(B, 0); };
    popups->ShowPopup(A);
    Wait(PopupsManager::SHOW_TIME);
    popups->HidePopup(A);
    Wait(PopupsManager::HIDE_TIME);
    ASSERT_TRUE(popups->IsPopupCurrentlyVisible(B));
    // Long enough for both the show and a complete fade-out, so a fade left running from A's hide
    // would have hidden the layer by now.
    Wait(PopupsManager::SHOW_TIME + PopupsManager::DARK_FADE_TIME);
    EXPECT_TRUE(popups->DarkLayer()->visible());
    EXPECT_TRUE(popups->DarkLayer()->touchable());
    EXPECT_FLOAT_EQ(popups->DarkLayer()->alpha(), 1);
}

TEST_F(PopupsManagerTest, BeganTouchesAnywhereReachTheCurrentPopupOnly)
{
    SyntheticTouches touches(run->App().touchProcessor());
    popups->ShowPopup(A);
    touches.press(5, 7);
    run->Step();
    touches.move(9, 9);
    run->Step();
    touches.release(9, 9);
    run->Step();
    ASSERT_EQ(Popup(A)->taps.size(), 1u) << "also during the show tween; moves and ends are not forwarded";
    // The point is that of the press, 5 and 7, not the 9 and 9 of the move and release.
    EXPECT_FLOAT_EQ(Popup(A)->taps[0].first, 5);
    EXPECT_FLOAT_EQ(Popup(A)->taps[0].second, 7);
}

// The layer takes no touches while a popup slides in; a player who taps its button then
// must not have to tap again.
TEST_F(PopupsManagerTest, ATapOnAPopupSlidingInReachesItsButtonOnceTheSlideEnds)
{
    SyntheticTouches touches(run->App().touchProcessor());
    // The popup is moving, so its centre is measured in stage space right before each press. The
    // button is its only child, so the centre of the popup is also the centre of the button.
    const auto centre = [&](int id) {
        engine::Rectangle bounds;
        Popup(id)->getBounds(Popup(id)->stage(), bounds);
        return engine::Point{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    };

    popups->ShowPopup(A);
    // Six frames are 0.1 s, which leaves the slide unfinished.
    run->Step(6);
    const engine::Point onButton = centre(A);
    touches.press(onButton.x, onButton.y);
    run->Step();
    touches.release(onButton.x, onButton.y);
    run->Step();
    EXPECT_EQ(Popup(A)->buttonTaps, 0) << "the slide is still running";
    Wait(PopupsManager::SHOW_TIME);
    EXPECT_EQ(Popup(A)->buttonTaps, 1);
    // 0.2 s gives 12.5, cut to 12, plus one: 13 more frames in which a second replay would show
    // up.
    Wait(0.2);
    EXPECT_EQ(Popup(A)->buttonTaps, 1) << "played once";

    // A tap beside the sliding popup is not played again, nor is one while it hides.
    popups->ShowPopup(B);
    run->Step(6);
    touches.press(1, 1);
    run->Step();
    touches.release(1, 1);
    Wait(PopupsManager::SHOW_TIME);
    EXPECT_EQ(Popup(B)->buttonTaps, 0);
    popups->HidePopup(B);
    run->Step(3);
    const engine::Point leaving = centre(B);
    touches.press(leaving.x, leaving.y);
    run->Step();
    touches.release(leaving.x, leaving.y);
    Wait(PopupsManager::HIDE_TIME + 0.2);
    EXPECT_EQ(Popup(B)->buttonTaps, 0);
}

TEST_F(PopupsManagerTest, PreWarmTakesFourFramesAPopupAndBypassesTheShowMachinery)
{
    int completed = 0;
    int completedAtFrame = -1;
    int events = 0;
    popups->addEventListener(PopupsManager::INIT_POPUP_COMPLETE, [&](engine::Event&) { ++events; });
    // Named vectors, since FullInitPopups works on the caller's lists and leaves the id list
    // empty, as the last part checks.
    std::vector<int> ids = {A, B};
    std::vector<PopupArgs> records = {PopupArgs{{"tag", "a"}}, PopupArgs{{"tag", "b"}}};
    popups->FullInitPopups(ids, records, [&] { ++completed; });
    int bAddedAtFrame = -1;
    // A takes frames 1 to 4 and B frames 5 to 8. The two frames after that leave room for a stray
    // second completion, which the later count of 2 would expose.
    for (int frame = 1; frame <= 10; ++frame) {
        run->Step();
        if (bAddedAtFrame < 0 && Popup(B) && Popup(B)->parent())
            bAddedAtFrame = frame;
        if (completedAtFrame < 0 && completed == 1)
            completedAtFrame = frame;
        EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 0);
        EXPECT_TRUE(root->GameCanBeTouchable() || !root->touchable());
    }
    EXPECT_EQ(bAddedAtFrame, 5);
    EXPECT_EQ(completedAtFrame, 8);
    EXPECT_EQ(events, 1);
    // The hooks run in the same order as in a normal show and hide, though the popup never counted
    // as visible.
    EXPECT_EQ(Popup(A)->calls, (std::vector<std::string>{"ReInitPopup", "OnShowing", "OnShowed", "OnHiding", "OnHided"}));
    EXPECT_EQ(Popup(B)->records, std::vector<std::string>{"b"});

    // Popups already visible only take their record, before the call returns.
    popups->ShowPopup(C);
    std::vector<int> visible = {C};
    std::vector<PopupArgs> again = {PopupArgs{{"tag", "re"}}};
    popups->FullInitPopups(visible, again, [&] { ++completed; });
    // Checked without a step in between: callback and event both came during the call.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(visible.empty());
    // The first record is from ShowPopup, the second from FullInitPopups, which re-initialises a
    // visible popup where a second ShowPopup would be ignored.
    EXPECT_EQ(Popup(C)->records, (std::vector<std::string>{"", "re"}));
}

} // namespace
