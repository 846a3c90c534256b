/*
 * Checks how events travel from a target up through its parents, and what happens when listeners
 * change the listener list or the tree during a dispatch. Listeners append to a log or raise
 * counters, so both the calls and their order can be compared.
 */
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(Events, BubbleFromTargetThroughParentsUntilStopped) {
    auto root = std::make_shared<DisplayObjectContainer>();
    auto middle = std::make_shared<DisplayObjectContainer>();
    auto leaf = Quad::create(1, 1);
    root->addChild(middle);
    middle->addChild(leaf);
    std::vector<std::string> log;
    auto record = [&](const char* who) {
        // The name is captured by value because the parameter is gone once record returns; log and
        // leaf outlive the listeners' use.
        return [&, who](Event& e) {
            log.push_back(std::string(who) + (e.target() == leaf.get() ? "@leaf" : "@?"));
        };
    };
    leaf->addEventListener("poke", record("leaf"));
    middle->addEventListener("poke", record("middle"));
    root->addEventListener("poke", record("root"));

    Event bubbling("poke", true);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf@leaf", "middle@leaf", "root@leaf"}));

    log.clear();
    Event flat("poke", false);
    leaf->dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf@leaf"}));

    log.clear();
    // It is registered between "middle" and "middle2": both still run, and only root is cut off.
    auto stopper = middle->addEventListener("poke", [](Event& e) { e.stopPropagation(); });
    middle->addEventListener("poke", record("middle2")); // same dispatcher still runs
    Event again("poke", true);
    leaf->dispatchEvent(again);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf@leaf", "middle@leaf", "middle2@leaf"}));

    log.clear();
    // With the stopper gone, only stopImmediatePropagation can keep the event from middle and
    // root. It also silences "leaf-late", registered after it on the same object.
    middle->removeEventListener("poke", stopper);
    leaf->addEventListener("poke", [](Event& e) { e.stopImmediatePropagation(); });
    leaf->addEventListener("poke", record("leaf-late"));
    Event immediate("poke", true);
    leaf->dispatchEvent(immediate);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf@leaf"}));
}

TEST(Events, ListenersMayChangeListenersDuringDispatch) {
    EventDispatcher d;
    int first = 0, second = 0, added = 0;
    // Declared ahead and captured by reference, so the first listener sees both ids, which are
    // assigned before the dispatch.
    EventDispatcher::ListenerId secondId = 0;
    EventDispatcher::ListenerId firstId = d.addEventListener("x", [&](Event&) {
        ++first;
        d.removeEventListener("x", firstId); // itself
        d.removeEventListener("x", secondId); // one not yet called
        d.addEventListener("x", [&](Event&) { ++added; });
    });
    secondId = d.addEventListener("x", [&](Event&) { ++second; });
    // The first listener removes the second before its turn, so second stays 0.
    d.dispatchEventWith("x");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0); // added listeners hear from the next event on
    d.dispatchEventWith("x");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(d.hasEventListener("x"));
    d.removeEventListeners();
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(Events, AListenerMayDropTheLastOwnerOfItsTarget) {
    auto parent = std::make_shared<DisplayObjectContainer>();
    std::weak_ptr<Quad> watch;
    int bubbled = 0;
    parent->addEventListener("close", [&](Event&) { ++bubbled; });
    {
        auto button = Quad::create(1, 1);
        watch = button;
        parent->addChild(button);
        button->addEventListener("close", [&](Event&) { parent->removeChildren(); });
        // Runs after the listener above has removed the button from its only owner, so the
        // dispatch itself must keep the target alive.
        button->addEventListener("close", [&](Event&) { EXPECT_FALSE(watch.expired()); });
    }
    Event close("close", true);
    // The temporary shared_ptr ends with this statement and leaves a raw pointer, so it does not
    // prolong the button's life.
    Quad* button = watch.lock().get(); // only the parent owns the button now
    button->dispatchEvent(close);
    // The dispatch must also let go of the target when it is done.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(bubbled, 0); // removed before bubbling: the parent is no longer on its way
}
