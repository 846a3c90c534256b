#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

void expectRect(const Rectangle& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

std::shared_ptr<DisplayObjectContainer> makeContainer() { return std::make_shared<DisplayObjectContainer>(); }

std::string order(const DisplayObjectContainer& c) {
    std::string s;
    for (const auto& child : c.children()) s += child->name();
    return s;
}

} // namespace

TEST(DisplayTransform, PivotScaleRotationAndNestingCompose) {
    auto outer = makeContainer();
    outer->setX(100);
    outer->setScale(2);
    auto inner = makeContainer();
    inner->setRotation(PI / 2);
    inner->setY(10);
    auto quad = Quad::create(20, 10);
    quad->setPivotX(10);
    quad->setPivotY(5);
    outer->addChild(inner);
    inner->addChild(quad);

    // Quad centre sits at its origin; rotated 90 degrees the 20x10 box becomes 10x20.
    Rectangle r;
    quad->getBounds(inner.get(), r);
    expectRect(r, -10, -5, 20, 10);
    quad->getBounds(outer.get(), r);
    expectRect(r, -5, 0, 10, 20);
    quad->getBounds(nullptr, r); // root space: scaled by 2 and moved by 100
    expectRect(r, 90, 0, 20, 40);

    Point global = quad->localToGlobal(Point(0, 0)); // top-left corner of the quad
    EXPECT_NEAR(global.x, 110, 1e-3f);
    EXPECT_NEAR(global.y, 0, 1e-3f);
    Point back = quad->globalToLocal(global);
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);

    // A sibling space that is neither ancestor nor descendant.
    auto other = Quad::create(1, 1);
    other->setX(50);
    outer->addChild(other);
    quad->getBounds(other.get(), r);
    expectRect(r, -55, 0, 10, 20);
}

TEST(DisplayTransform, SkewAndRotationWrap) {
    auto quad = Quad::create(10, 10);
    quad->setSkewX(PI / 4);
    Rectangle r;
    quad->getBounds(nullptr, r);
    // Skewing x by 45 degrees shears the bottom edge 10 units to the left.
    expectRect(r, -7.0711f, 0, 17.0711f, 7.0711f);

    quad->setRotation(3 * PI);
    EXPECT_NEAR(std::fabs(quad->rotation()), PI, 1e-4f);
    quad->setRotation(-PI / 2 - 4 * PI);
    EXPECT_NEAR(quad->rotation(), -PI / 2, 1e-4f);
    quad->setRotation(1e9f); // far out of range: wrapped at once, not step by step
    EXPECT_LE(std::fabs(quad->rotation()), PI);
}

TEST(DisplayTransform, WidthAndHeightSetTheScale) {
    auto parent = makeContainer();
    auto quad = Quad::create(40, 20);
    parent->addChild(quad);
    quad->setWidth(10);
    EXPECT_NEAR(quad->scaleX(), 0.25f, 1e-5f);
    EXPECT_NEAR(quad->width(), 10, 1e-4f);
    quad->setScaleY(0);
    quad->setHeight(5); // recovers from a zero scale
    EXPECT_NEAR(quad->scaleY(), 0.25f, 1e-5f);
}

TEST(DisplayBounds, ContainerUnitesChildrenAndCanIncludeInvisibleOnes) {
    auto box = makeContainer();
    auto a = Quad::create(10, 10);
    auto b = Quad::create(10, 10);
    b->setX(30);
    b->setY(-5);
    box->addChild(a);
    box->addChild(b);
    Rectangle r;
    box->getBounds(box.get(), r);
    expectRect(r, 0, -5, 40, 15);
    b->setVisible(false);
    box->getBounds(box.get(), r);
    expectRect(r, 0, 0, 10, 10);
    box->getBounds(box.get(), r, true);
    expectRect(r, 0, -5, 40, 15);

    auto empty = makeContainer();
    empty->setX(7);
    box->addChild(empty);
    empty->getBounds(box.get(), r);
    expectRect(r, 7, 0, 0, 0);
}

TEST(DisplayHitTest, RespectsVisibleTouchableAndOrder) {
    auto stage = Stage::create(100, 100);
    auto group = makeContainer();
    auto bottom = Quad::create(50, 50);
    auto top = Quad::create(20, 20);
    top->setX(10);
    top->setY(10);
    group->addChild(bottom);
    group->addChild(top);
    stage->addChild(group);

    EXPECT_EQ(stage->hitTest(Point(15, 15)), top);
    EXPECT_EQ(stage->hitTest(Point(40, 40)), bottom);
    EXPECT_EQ(stage->hitTest(Point(80, 80)), stage); // the stage itself catches the rest
    EXPECT_EQ(stage->hitTest(Point(150, 10)), nullptr);

    top->setTouchable(false);
    EXPECT_EQ(stage->hitTest(Point(15, 15)), bottom);
    top->setTouchable(true);
    top->setVisible(false);
    EXPECT_EQ(stage->hitTest(Point(15, 15)), bottom);

    group->setTouchable(false); // a whole subtree is skipped
    EXPECT_EQ(stage->hitTest(Point(15, 15)), stage);
    EXPECT_EQ(group->hitTest(Point(15, 15)), nullptr);

    group->setTouchable(true);
    group->setClipRect(Rectangle(0, 0, 30, 30));
    EXPECT_EQ(stage->hitTest(Point(40, 40)), stage);

    // Hit test of a rotated object uses its own coordinates.
    auto rotated = Quad::create(10, 40);
    rotated->setRotation(PI / 2);
    rotated->setX(100);
    EXPECT_EQ(rotated->hitTest(Point(5, 35)), rotated);
    EXPECT_EQ(rotated->hitTest(Point(11, 5)), nullptr);
}

TEST(DisplayChildren, OrderRules) {
    auto c = makeContainer();
    std::vector<std::shared_ptr<Quad>> q;
    for (const char* n : {"a", "b", "c", "d"}) {
        q.push_back(Quad::create(1, 1));
        q.back()->setName(n);
        c->addChild(q.back());
    }
    EXPECT_EQ(order(*c), "abcd");
    c->addChild(q[0]); // re-adding moves to the top
    EXPECT_EQ(order(*c), "bcda");
    c->addChildAt(q[3], 0);
    EXPECT_EQ(order(*c), "dbca");
    c->setChildIndex(q[1], 3);
    EXPECT_EQ(order(*c), "dcab");
    c->swapChildren(q[3], q[1]);
    EXPECT_EQ(order(*c), "bcad");
    c->swapChildrenAt(0, 1);
    EXPECT_EQ(order(*c), "cbad");
    c->sortChildren([](const auto& x, const auto& y) { return x->name() < y->name(); });
    EXPECT_EQ(order(*c), "abcd");
    EXPECT_EQ(c->getChildIndex(q[2]), 2);
    EXPECT_EQ(c->getChildByName("d"), q[3]);
    EXPECT_EQ(c->removeChildAt(1), q[1]);
    EXPECT_EQ(order(*c), "acd");
    EXPECT_EQ(q[1]->parent(), nullptr);
    EXPECT_EQ(c->getChildIndex(q[1]), -1);
    EXPECT_EQ(c->removeChild(q[1]), nullptr);

    // Moving to another parent takes it out of the first.
    auto other = makeContainer();
    other->addChild(q[0]);
    EXPECT_EQ(order(*c), "cd");
    EXPECT_EQ(q[0]->parent(), other);
    q[0]->removeFromParent();
    EXPECT_EQ(other->numChildren(), 0);
    EXPECT_EQ(q[0]->name(), "a"); // still alive and usable

    EXPECT_THROW(c->getChildAt(5), std::out_of_range);
    EXPECT_THROW(c->addChildAt(q[1], 9), std::out_of_range);
    EXPECT_THROW(c->addChild(c), std::invalid_argument);
    c->addChild(other);
    EXPECT_THROW(other->addChild(c), std::invalid_argument);
}

TEST(DisplayChildren, StageEventsReachTheWholeSubtree) {
    auto stage = Stage::create(10, 10);
    auto group = makeContainer();
    auto leaf = Quad::create(1, 1);
    group->addChild(leaf);
    std::vector<std::string> log;
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("leaf+stage"); });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("leaf-stage"); });
    group->addEventListener(Event::ADDED, [&](Event& e) { log.push_back(e.target() == group.get() ? "group+" : "bubbled+"); });
    stage->addChild(group);
    EXPECT_EQ(leaf->stage(), stage);
    group->removeFromParent();
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"group+", "leaf+stage", "leaf-stage"}));

    int frames = 0;
    double seconds = 0;
    leaf->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        ++frames;
        seconds += static_cast<EnterFrameEvent&>(e).passedTime();
    });
    stage->advanceTime(0.5); // not on the stage: nothing
    stage->addChild(group);
    stage->advanceTime(0.25);
    EXPECT_EQ(frames, 1);
    EXPECT_DOUBLE_EQ(seconds, 0.25);
}

// The frame's broadcast goes only down branches with listeners, in the tree's order (parent
// first, children in order), and the counts follow listeners that come and go, subtrees
// that move between parents, and listeners that change the tree during the frame.
TEST(DisplayChildren, EnterFrameReachesListenersInTreeOrderAsTheTreeChanges) {
    auto stage = Stage::create(10, 10);
    auto a = makeContainer(), b = makeContainer(), quiet = makeContainer();
    auto a1 = Quad::create(1, 1), b1 = Quad::create(1, 1), b2x = Quad::create(1, 1);
    auto b2 = makeContainer();
    for (int i = 0; i < 50; ++i) quiet->addChild(Quad::create(1, 1));
    a->addChild(a1);
    b->addChild(b1);
    b->addChild(b2);
    b2->addChild(b2x);
    stage->addChild(a);
    stage->addChild(quiet);
    stage->addChild(b);
    std::string heard;
    auto listen = [&](const std::shared_ptr<DisplayObject>& o, const char* name) {
        return o->addEventListener(Event::ENTER_FRAME, [&heard, name](Event&) { heard += name; });
    };
    const auto frame = [&] {
        heard.clear();
        stage->advanceTime(1.0 / 60);
        return heard;
    };
    listen(b2x, "x");
    listen(b, "b");
    const auto a1Id = listen(a1, "1");
    listen(stage, "s");
    EXPECT_EQ(frame(), "s1bx");
    EXPECT_EQ(stage->enterFrameListenersBelow(), 4);
    EXPECT_EQ(b->enterFrameListenersBelow(), 2);
    EXPECT_EQ(quiet->enterFrameListenersBelow(), 0);

    // A subtree moved under another parent keeps its listeners and moves its count.
    a->addChild(b2);
    EXPECT_EQ(b->enterFrameListenersBelow(), 1);
    EXPECT_EQ(a->enterFrameListenersBelow(), 2);
    EXPECT_EQ(frame(), "s1xb");
    a1->removeEventListener(Event::ENTER_FRAME, a1Id);
    EXPECT_EQ(frame(), "sxb");
    b->removeFromParent();
    EXPECT_EQ(frame(), "sx");
    EXPECT_EQ(stage->enterFrameListenersBelow(), 2);
    b->removeEventListeners();
    EXPECT_EQ(b->enterFrameListenersBelow(), 0);

    // A listener that adds a listening branch and removes another during the frame: the
    // frame keeps the listeners it started with; the next one has the new tree.
    auto late = Quad::create(1, 1);
    listen(late, "L");
    stage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (!late->parent()) {
            quiet->addChild(late);
            b2->removeFromParent();
        }
    });
    EXPECT_EQ(frame(), "sx");
    EXPECT_EQ(frame(), "sL");
    EXPECT_EQ(stage->enterFrameListenersBelow(), 3);
    EXPECT_EQ(quiet->enterFrameListenersBelow(), 1);
}
