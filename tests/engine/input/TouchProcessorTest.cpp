/*
 * Sends touches through a TouchProcessor into a small display tree and checks which objects hear
 * of them, in which phase and at which position. Input comes from the SyntheticTouches helper,
 * from enqueue() or from SDL events; after the last two the tests call advanceTime() to have the
 * queue delivered. A TOUCH event starts at the object that was hit and bubbles through its
 * parents, while listeners added to the processor itself hear it apart from that path. Most tests
 * compare a log of "name:phase" entries, so the order of delivery is checked as well.
 */
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

using namespace engine;
using zestrel::test::SyntheticTouches;

namespace {

// A stage of 320 x 480 with a panel at (100, 100) holding a button of 50 x 50 at (10, 10).
struct TouchFixture : ::testing::Test {
    std::shared_ptr<Stage> stage = Stage::create(320, 480);
    std::shared_ptr<DisplayObjectContainer> panel = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<Quad> button = Quad::create(50, 50);
    std::shared_ptr<Quad> other = Quad::create(40, 40);
    // The processor is built from the stage and `touches` from the processor, so these members
    // must keep this order.
    TouchProcessor processor{stage};
    SyntheticTouches touches{processor};
    std::vector<std::string> log;

    // In stage coordinates the button covers 110 to 160 both ways, and `other` covers 250 to 290
    // by 400 to 440. So (120, 120) hits the button, (260, 410) hits `other` and (5, 5) only the
    // stage.
    void SetUp() override
    {
        stage->addChild(panel);
        panel->setX(100);
        panel->setY(100);
        panel->addChild(button);
        button->setX(10);
        button->setY(10);
        stage->addChild(other);
        other->setX(250);
        other->setY(400);
    }

    // Logs one "name:phase" entry for each touch that concerns the object. Call it before sending
    // touches, since it only adds a listener.
    void record(const std::shared_ptr<DisplayObject>& object, const std::string& name)
    {
        DisplayObject* self = object.get(); // a handle in its own listener would keep it alive
        object->addEventListener(Event::TOUCH, [this, name, self](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            // Touches on descendants are included, which is how the panel and the stage log a
            // touch whose target is the button. One event can hold several touches, one for each
            // finger.
            for (const auto& t : te.getTouches(*self))
                log.push_back(name + ":" + touchPhaseName(t->phase()));
        });
    }
};

} // namespace

TEST_F(TouchFixture, touchesBubbleFromTheHitObjectThroughItsParents)
{
    record(button, "button");
    record(panel, "panel");
    record(stage, "stage");
    // A tap is a press and a release, so the whole chain of parents is walked twice, once for each
    // phase.
    touches.tap(120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "panel:began", "stage:began", "button:ended",
                                             "panel:ended", "stage:ended"}));

    // A touch outside the panel reaches only the stage.
    log.clear();
    touches.tap(5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:began", "stage:ended"}));
}

TEST_F(TouchFixture, stopPropagationKeepsTheEventFromTheParents)
{
    record(panel, "panel");
    record(stage, "stage");
    button->addEventListener(Event::TOUCH, [this](Event& e) {
        log.push_back("button");
        e.stopPropagation();
    });
    // Only a press, so a single event is sent; the panel and the stage would have logged it had it
    // bubbled on.
    touches.press(120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"button"}));
}

TEST_F(TouchFixture, phasesFollowTheFingerAndTheTargetStaysWhereItBegan)
{
    std::vector<std::pair<std::string, std::shared_ptr<DisplayObject>>> seen;
    std::vector<float> xs;
    button->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        auto t = te.getTouch(*button);
        // A failed ASSERT leaves only this listener, not the test. The missing entry then shows in
        // the size check below, which guards the indexing.
        ASSERT_TRUE(t);
        seen.emplace_back(touchPhaseName(t->phase()), t->target());
        xs.push_back(t->location(button.get()).x);
    });
    touches.press(120, 120);
    touches.move(130, 125);
    touches.move(300, 300); // far outside the button: still its touch
    touches.release(300, 300);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, "began");
    EXPECT_EQ(seen[1].first, "moved");
    EXPECT_EQ(seen[2].first, "moved");
    EXPECT_EQ(seen[3].first, "ended");
    for (auto& s : seen)
        EXPECT_EQ(s.second, button);
    // Local x is the stage position less the panel's 100 and the button's 10: 120 gives 10, 130
    // gives 20 and 300 gives 190. The last lies outside the button's width of 50 and is reported
    // unclamped.
    EXPECT_FLOAT_EQ(xs[0], 10);
    EXPECT_FLOAT_EQ(xs[1], 20);
    EXPECT_FLOAT_EQ(xs[2], 190);
}

TEST_F(TouchFixture, aBeginAndEndQueuedInOneFrameAreBothDelivered)
{
    record(button, "button");
    processor.enqueue(0, TouchPhase::Began, 120, 120);
    processor.enqueue(0, TouchPhase::Ended, 120, 120);
    // Both entries carry touch id 0. Keeping only the newest state for each id would lose the
    // began phase, and with it a quick tap that falls within one frame.
    processor.advanceTime(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended"}));
}

TEST_F(TouchFixture, aSecondFingerMakesTheFirstStationaryAndBothCount)
{
    record(button, "button");
    record(other, "other");
    std::vector<int> counts;
    // Samples the count during delivery, once for each of the four events that follow.
    processor.addStageListener([&](TouchEvent& e) { counts.push_back(stage->touchCount()); });

    touches.press(120, 120, 1);
    EXPECT_EQ(stage->touchCount(), 1);
    // The event for the second finger also carries the first one, marked stationary, so the button
    // hears again although its finger did nothing.
    touches.press(260, 410, 2);
    EXPECT_EQ(stage->touchCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:stationary", "other:began"}));
    log.clear();
    touches.release(260, 410, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"button:stationary", "other:ended"}));
    touches.release(120, 120, 1);
    EXPECT_EQ(stage->touchCount(), 0);
    // While a release is delivered the releasing touch still counts.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 1}));
}

TEST_F(TouchFixture, stageListenersHearEveryTouchEvenWhenPropagationStops)
{
    button->addEventListener(Event::TOUCH, [](Event& e) { e.stopPropagation(); });
    int heard = 0;
    // Adds up touches, not events: each tap brings two events of one touch, so two taps make 4.
    // The returned id is what removeStageListener() needs later.
    auto id = processor.addStageListener([&](TouchEvent& e) { heard += static_cast<int>(e.touches().size()); });
    touches.tap(120, 120);
    touches.tap(5, 5);
    EXPECT_EQ(heard, 4);
    processor.removeStageListener(id);
    touches.tap(5, 5);
    EXPECT_EQ(heard, 4);
}

TEST_F(TouchFixture, quickTapsNearEachOtherCountUp)
{
    std::vector<int> taps;
    button->addEventListener(Event::TOUCH, [&](Event& e) {
        // Asking for the began phase yields nothing on a release, so each tap adds one entry.
        if (auto t = static_cast<TouchEvent&>(e).getTouch(*button, TouchPhase::Began))
            taps.push_back(t->tapCount());
    });
    touches.tap(120, 120);
    touches.tap(122, 121);
    touches.tap(121, 120);
    touches.idle(30); // half a second: the next tap starts a new count
    touches.tap(120, 120);
    // Still on the button, which reaches to 160, so the listener hears it. The count restarts
    // because of the distance, 20 units on each axis.
    touches.tap(140, 140); // too far from the last one
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(TouchFixture, untouchableAndInvisibleObjectsLetTouchesThrough)
{
    record(button, "button");
    record(panel, "panel");
    button->setTouchable(false);
    touches.press(120, 120);
    touches.release(120, 120);
    // The panel stays silent too: it has no area of its own, so with the button out of the way the
    // touch falls through to the stage.
    EXPECT_EQ(log, (std::vector<std::string>{}));
    std::shared_ptr<DisplayObject> target;
    stage->addEventListener(Event::TOUCH, [&](Event& e) {
        // The event bubbles up to the stage, but target() still names the object that was hit.
        target = static_cast<TouchEvent&>(e).touches().at(0)->target();
    });
    button->setTouchable(true);
    // Hiding the panel takes the button out of reach with it, although the button itself is
    // touchable and visible.
    panel->setVisible(false);
    touches.press(120, 120);
    EXPECT_EQ(target, stage);
}

TEST_F(TouchFixture, hoverFollowsTheMouseAndTellsTheObjectItLeft)
{
    std::vector<std::string> events;
    button->addEventListener(Event::TOUCH, [&](Event& e) {
        // When the pointer leaves, the button gets one more event with no hover touch on it. That
        // is its only sign to drop a hover state, so a listener must handle the empty result.
        auto t = static_cast<TouchEvent&>(e).getTouch(*button, TouchPhase::Hover);
        events.push_back(t ? "over" : "out");
    });
    touches.hover(120, 120);
    touches.hover(125, 125);
    touches.hover(5, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"over", "over", "out"}));
    EXPECT_EQ(stage->touchCount(), 0); // hovering is not touching
}

TEST_F(TouchFixture, cancelEndsTouchesThatAreDown)
{
    record(button, "button");
    touches.press(120, 120);
    // The ended phase is delivered within this call; no advanceTime() is needed before the log
    // shows it.
    processor.cancelTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended"}));
    EXPECT_EQ(stage->touchCount(), 0);
    touches.release(120, 120); // the real release later changes nothing
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchFixture, mouseAndFingerEventsMapFromTheWindowOntoTheStage)
{
    // Window size first, then stage size. Window pixel 240 maps to 240 * 320 / 640 = 120, which is
    // on the button.
    processor.setView(640, 960, 320, 480); // a window twice the stage
    record(button, "button");
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 240;
    down.button.y = 240;
    EXPECT_TRUE(processor.handleSdlEvent(down));
    // The copy keeps the button and the position, so the release matches the press and only the
    // type has to change.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    processor.handleSdlEvent(up);
    processor.advanceTime(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended"}));

    // Two fingers at once, in normalised window coordinates.
    log.clear();
    SDL_Event f1{};
    f1.type = SDL_FINGERDOWN;
    f1.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, so dividing by the stage size yields
    // the same stage point whatever the window measures.
    f1.tfinger.x = 120.0f / 320;
    f1.tfinger.y = 120.0f / 480;
    SDL_Event f2 = f1;
    // A different finger id makes this a second touch; with the same id it would be taken for the
    // first finger.
    f2.tfinger.fingerId = 78;
    f2.tfinger.x = 260.0f / 320;
    f2.tfinger.y = 410.0f / 480;
    processor.handleSdlEvent(f1);
    processor.handleSdlEvent(f2);
    processor.advanceTime(1.0 / 60);
    EXPECT_EQ(stage->touchCount(), 2);
    f1.type = f2.type = SDL_FINGERUP;
    processor.handleSdlEvent(f1);
    processor.handleSdlEvent(f2);
    processor.advanceTime(1.0 / 60);
    EXPECT_EQ(stage->touchCount(), 0);
    // No stationary entries appear, because both fingers begin in one advance and end in another.
    // The second finger lands on `other`, which is not recorded.
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended"}));
}

// A program that sizes its stage itself after the window's view was set (the web game's
// fixed stage) still gets the pointer where it draws: the window maps onto the stage's
// size of the moment.
TEST_F(TouchFixture, aStageResizedAfterTheViewStillTakesThePointerWhereItIsDrawn)
{
    processor.setView(640, 960, 320, 480);
    stage->setStageSize(640, 960); // one stage unit a window pixel now
    record(button, "button");
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // At one unit a pixel 130 stays 130, within the button's 110 to 160. The scale given to
    // setView() would halve it to 65 and miss.
    down.button.x = 130;
    down.button.y = 130;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    processor.handleSdlEvent(down);
    processor.handleSdlEvent(up);
    processor.advanceTime(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended"}));

    // The old scale would have put this point on the button; it now lies beyond it.
    log.clear();
    down.button.x = up.button.x = 260;
    down.button.y = up.button.y = 260;
    processor.handleSdlEvent(down);
    processor.handleSdlEvent(up);
    processor.advanceTime(1.0 / 60);
    EXPECT_TRUE(log.empty());
}

// Each axis has its own scale: a window stretched one way only must still land the mouse
// and a finger on the button (stage 110..160 both ways), not on a swapped axis.
TEST_F(TouchFixture, aWindowStretchedUnevenlyMapsEachAxisByItsOwnScale)
{
    record(button, "button");
    struct View {
        float width, height;
    };
    // The first view halves x and keeps y, the second the reverse, so swapped scales would miss
    // the button in both.
    for (const View view : {View{640, 480}, View{320, 960}}) {
        SCOPED_TRACE(std::to_string(view.width) + " x " + std::to_string(view.height));
        log.clear();
        processor.setView(view.width, view.height, 320, 480);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        // Goes from the stage point to window pixels: in the 640 x 480 view x is 130 * 640 / 320 =
        // 260 and y stays 130. Mouse positions are whole pixels, and these values come out exact.
        down.button.x = static_cast<int>(130 * view.width / 320);
        down.button.y = static_cast<int>(130 * view.height / 480);
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        processor.handleSdlEvent(down);
        processor.handleSdlEvent(up);
        // Delivers the mouse's press and release before the finger's are queued, so the log holds
        // one complete pair after the other.
        processor.advanceTime(1.0 / 60);

        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.fingerId = 5;
        finger.tfinger.x = 130.0f / 320;
        finger.tfinger.y = 130.0f / 480;
        processor.handleSdlEvent(finger);
        // Reuses the event with its finger id, which ties the release to the touch begun just
        // before.
        finger.type = SDL_FINGERUP;
        processor.handleSdlEvent(finger);
        processor.advanceTime(1.0 / 60);
        EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended", "button:began", "button:ended"}));
    }
}
