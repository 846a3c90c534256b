#include "support/OffscreenStage.h"
#include "support/SteppedClock.h"
#include "support/SyntheticTouches.h"

#include "engine/anim/Clock.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"
#include "engine/ui/ScrollContainer.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::ScrollContainer;
using zestrel::test::colorNear;
using zestrel::test::OffscreenStage;
using zestrel::test::SteppedClock;
using zestrel::test::SyntheticTouches;

namespace {

// A 100 x 100 view at (20, 20) on a 200 x 150 stage, over rows of 100 x 40 (or a grid
// of 60 x 60 cells), driven by synthetic touches and a stepped clock, one frame at a time.
struct ScrollFixture : ::testing::Test {
    OffscreenStage screen{200, 150, 0x101010};
    std::shared_ptr<ScrollContainer> scroll = ScrollContainer::create(100, 100);
    engine::TouchProcessor processor{screen.stage()};
    SyntheticTouches touches{processor};
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    SteppedClock stepper{clock};

    void SetUp() override
    {
        scroll->setX(20);
        scroll->setY(20);
        screen.stage()->addChild(scroll);
        clock->add(scroll);
    }
    void rows(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto row = engine::Quad::create(100, 40, i % 2 ? 0x3060C0 : 0xC06030);
            row->setY(40.0f * i);
            scroll->content()->addChild(row);
        }
    }
    void grid(int columns, int rowsCount)
    {
        for (int r = 0; r < rowsCount; ++r)
            for (int c = 0; c < columns; ++c) {
                auto cell = engine::Quad::create(60, 60, (r + c) % 2 ? 0x30A050 : 0xE0E0E0);
                cell->setX(60.0f * c);
                cell->setY(60.0f * r);
                scroll->content()->addChild(cell);
            }
    }
    // One frame: the touch input, then the clock.
    void press(float x, float y) { touches.press(x, y), stepper.frames(1); }
    void move(float x, float y) { touches.move(x, y), stepper.frames(1); }
    void release(float x, float y) { touches.release(x, y), stepper.frames(1); }
    void idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            touches.idle(), stepper.frames(1);
    }
    // A slow drag that rests before the release (no fling); release false keeps it held.
    void slowDrag(float x0, float y0, float x1, float y1, int steps = 12, bool andRelease = true)
    {
        press(x0, y0);
        for (int i = 1; i <= steps; ++i)
            move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        idle(10);
        if (andRelease)
            release(x1, y1);
    }
};

} // namespace

TEST_F(ScrollFixture, DragFollowsTheFingerAlongEnabledAxesOnly)
{
    rows(10); // 400 high
    scroll->setHorizontalScrollEnabled(false);
    EXPECT_FLOAT_EQ(scroll->maxScrollY(), 300.0f);
    EXPECT_FLOAT_EQ(scroll->maxScrollX(), 0.0f);
    int scrollEvents = 0;
    scroll->addEventListener(ScrollContainer::SCROLL, [&](engine::Event&) { ++scrollEvents; });

    // 5-point steps: the first stays a tap, the second starts the drag from where it is.
    slowDrag(70, 110, 40, 50, 12);
    EXPECT_FLOAT_EQ(scroll->scrollY(), 50.0f);
    EXPECT_FLOAT_EQ(scroll->scrollX(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->content()->y(), -50.0f);
    EXPECT_GT(scrollEvents, 0);
    idle(30);
    EXPECT_FLOAT_EQ(scroll->scrollY(), 50.0f); // no fling after a resting release
    EXPECT_FALSE(scroll->isScrolling());

    // A small wobble is a tap for the row under the finger, and scrolls nothing.
    int rowTouches = 0;
    scroll->content()->getChildAt(3)->addEventListener(engine::Event::TOUCH, [&](engine::Event& e) {
        auto& te = static_cast<engine::TouchEvent&>(e);
        if (te.getTouch(*scroll->content()->getChildAt(3), engine::TouchPhase::Ended))
            ++rowTouches;
    });
    press(60, 100); // content y 130: the fourth row
    move(62, 103);
    release(62, 103);
    EXPECT_EQ(rowTouches, 1);
    EXPECT_FLOAT_EQ(scroll->scrollY(), 50.0f);

    // A drag that starts on a row ends for the row outside it, and the row hears nothing
    // more of it: released over the row, it is no tap.
    int insideEnds = 0, rowEvents = 0;
    auto row = scroll->content()->getChildAt(2); // content y 80..120: screen y 50..90 now
    row->addEventListener(engine::Event::TOUCH, [&](engine::Event& e) {
        ++rowEvents;
        auto& te = static_cast<engine::TouchEvent&>(e);
        if (auto t = te.getTouch(*row, engine::TouchPhase::Ended)) {
            engine::Point p = t->location(row.get());
            if (row->hitTest(p))
                ++insideEnds;
        }
    });
    press(60, 70);
    move(60, 62); // dragging from here
    const int eventsAtTakeOver = rowEvents;
    move(60, 54);
    move(60, 62);
    move(60, 70);
    idle(10);
    release(60, 70); // back over the row
    EXPECT_EQ(insideEnds, 0);
    EXPECT_EQ(rowEvents, eventsAtTakeOver);
    EXPECT_EQ(rowEvents, 3); // the press, the move that started the drag, the ending outside
    EXPECT_FLOAT_EQ(scroll->scrollY(), 42.0f);

    // Touches outside the view do nothing.
    slowDrag(170, 140, 170, 20);
    EXPECT_FLOAT_EQ(scroll->scrollY(), 42.0f);
}

TEST_F(ScrollFixture, FlingCarriesOnSlowsDownAndStops)
{
    rows(50); // 2000 high
    press(60, 110);
    for (int i = 1; i <= 5; ++i)
        move(60, 110 - 15.0f * i); // 900 points a second
    release(60, 35);
    const float atRelease = scroll->scrollY();
    EXPECT_GT(scroll->velocityY(), 800.0f);
    EXPECT_LT(scroll->velocityY(), 1000.0f);

    float last = atRelease, lastStep = 1e9f;
    int frames = 0;
    while (scroll->isScrolling() && frames < 600) {
        idle(1);
        const float stepNow = scroll->scrollY() - last;
        EXPECT_GE(stepNow, 0.0f);
        EXPECT_LE(stepNow, lastStep + 1e-3f); // slowing down
        lastStep = stepNow;
        last = scroll->scrollY();
        ++frames;
    }
    EXPECT_FALSE(scroll->isScrolling());
    // 900 pt/s under the friction coasts about 900 / ln(20) = 300 points.
    EXPECT_GT(scroll->scrollY() - atRelease, 200.0f);
    EXPECT_LT(scroll->scrollY() - atRelease, 400.0f);
    EXPECT_LT(frames, 400);

    // A finger on moving content catches it.
    press(60, 110);
    for (int i = 1; i <= 5; ++i)
        move(60, 110 - 15.0f * i);
    release(60, 35);
    idle(5);
    press(60, 60);
    const float caught = scroll->scrollY();
    idle(20);
    EXPECT_FLOAT_EQ(scroll->scrollY(), caught);
    release(60, 60);
}

TEST_F(ScrollFixture, PulledPastAnEdgeItResistsAndSpringsBack)
{
    rows(10);
    slowDrag(60, 40, 60, 100, 12, false); // 60 down at the top: 50 after the drag starts
    EXPECT_NEAR(scroll->scrollY(), -50.0f * ScrollContainer::EDGE_RESISTANCE, 0.01f);
    idle(10);
    EXPECT_NEAR(scroll->scrollY(), -50.0f * ScrollContainer::EDGE_RESISTANCE, 0.01f); // held there
    release(60, 100);
    float previous = scroll->scrollY();
    for (int i = 0; i < 60 && scroll->isScrolling(); ++i) {
        idle(1);
        EXPECT_GE(scroll->scrollY(), previous); // straight back, no bounce
        EXPECT_LE(scroll->scrollY(), 0.0f);
        previous = scroll->scrollY();
    }
    EXPECT_FLOAT_EQ(scroll->scrollY(), 0.0f);
    EXPECT_FALSE(scroll->isScrolling());

    // A fling into the bottom edge overshoots a little and settles at the end.
    scroll->setScrollPosition(0, 250);
    press(60, 110);
    for (int i = 1; i <= 5; ++i)
        move(60, 110 - 15.0f * i);
    release(60, 35);
    float furthest = 0;
    for (int i = 0; i < 180 && scroll->isScrolling(); ++i) {
        idle(1);
        furthest = std::max(furthest, scroll->scrollY());
    }
    EXPECT_GT(furthest, scroll->maxScrollY());
    EXPECT_LT(furthest, scroll->maxScrollY() + 80.0f);
    EXPECT_FLOAT_EQ(scroll->scrollY(), scroll->maxScrollY());
    EXPECT_FALSE(scroll->isScrolling());
}

TEST_F(ScrollFixture, TwoAxesWithScrollBarsAndAClip)
{
    grid(5, 5); // 300 x 300 under a 100 x 100 view
    engine::Bitmap thumb(6, 18);
    thumb.fillRoundRect(0, 0, 6, 18, 3, 0xFFF0F0F0);
    engine::Bitmap track(6, 18);
    track.fillRoundRect(0, 0, 6, 18, 3, 0x80000000);
    auto thumbV = engine::Texture::fromBitmap(thumb);
    auto trackV = engine::Texture::fromBitmap(track);
    engine::Bitmap thumbWide(18, 6), trackWide(18, 6);
    thumbWide.fillRoundRect(0, 0, 18, 6, 3, 0xFFF0F0F0);
    trackWide.fillRoundRect(0, 0, 18, 6, 3, 0x80000000);
    scroll->setVerticalScrollBar(trackV, thumbV);
    scroll->setHorizontalScrollBar(engine::Texture::fromBitmap(trackWide), engine::Texture::fromBitmap(thumbWide));

    slowDrag(100, 100, 60, 50, 10); // the drag starts at the second step, (92, 90)
    EXPECT_FLOAT_EQ(scroll->scrollX(), 32.0f);
    EXPECT_FLOAT_EQ(scroll->scrollY(), 40.0f);

    scroll->setScrollPosition(1000, 1000); // clamped to the far corner
    EXPECT_FLOAT_EQ(scroll->scrollX(), 200.0f);
    EXPECT_FLOAT_EQ(scroll->scrollY(), 200.0f);
    idle(1);
    // The thumbs show a third of the content (94 long bars: a third is 31), at the far end.
    auto vThumb = scroll->verticalScrollBar()->thumb();
    EXPECT_NEAR(vThumb->length(), 94.0f / 3.0f, 0.01f);
    EXPECT_NEAR(vThumb->y() + vThumb->length(), 94.0f, 0.01f);
    screen.renderFrame();
    screen.savePng("scroll_container_corner");
    EXPECT_TRUE(colorNear(screen.pixel(20 + 97, 20 + 80), 0xFFF0F0F0, 8)); // vertical thumb
    EXPECT_TRUE(colorNear(screen.pixel(20 + 80, 20 + 97), 0xFFF0F0F0, 8)); // horizontal thumb
    EXPECT_TRUE(colorNear(screen.pixel(20 + 97, 20 + 30), 0xFF185028, 6)); // half-dark track over a green cell
    EXPECT_TRUE(colorNear(screen.pixel(150, 100), 0xFF101010, 2)); // clipped: the grid stops at the view
    EXPECT_TRUE(colorNear(screen.pixel(10, 10), 0xFF101010, 2));

    scroll->setScrollPosition(0, 0);
    idle(1);
    screen.renderFrame();
    screen.savePng("scroll_container_origin");
    EXPECT_TRUE(colorNear(screen.pixel(25, 25), 0xFFE0E0E0, 4)); // first cell
    EXPECT_NEAR(vThumb->y(), 0.0f, 0.01f);
}
