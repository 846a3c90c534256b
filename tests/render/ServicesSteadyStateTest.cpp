// Per-frame work of the services allocates nothing once warm: idle HTTP and asset polls,
// a connectivity monitor between probes, the mixer while sounds play, a scroll container
// flinging with its bars. Counting needs the sanitizer's allocation hooks.
#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sound.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchProcessor.h"
#include "engine/net/ConnectivityMonitor.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/ScrollContainer.h"
#include "support/OffscreenStage.h"
#include "support/PollUntil.h"
#include "support/SyntheticTouches.h"
#include "support/TestHttpServer.h"
#include "support/TestSounds.h"

#include <gtest/gtest.h>

#include <climits>

#if defined(__SANITIZE_ADDRESS__)
#define ZESTREL_COUNT_ALLOCATIONS 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {
#ifdef ZESTREL_COUNT_ALLOCATIONS
// Only this thread's allocations count: the audio and server threads are not frame work.
thread_local bool counting = false;
thread_local long allocations = 0;
void onMalloc(const volatile void*, size_t)
{
    if (counting)
        ++allocations;
}
void onFree(const volatile void*) {}
#endif
} // namespace

TEST(ServicesSteadyState, FramesAllocateNothing)
{
#ifndef ZESTREL_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocation counting needs the sanitizer build";
#else
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
    ASSERT_TRUE(installed);
    testsupport::useDummyAudio();
    zestrel::test::OffscreenStage screen(160, 120);

    testsupport::TestHttpServer server([](const testsupport::TestHttpServer::Request&) {
        return testsupport::TestHttpServer::Response{};
    });
    auto client = engine::HttpClient::create();
    auto monitor = engine::ConnectivityMonitor::create(server.url("/ping"), client);
    monitor->setInterval(3600);
    bool known = false;
    monitor->addChangeListener([&](bool) { known = true; });
    monitor->start();
    ASSERT_TRUE(testsupport::pollUntil([&] { return known; }));
    auto assets = engine::AssetManager::create();

    auto mixer = engine::AudioMixer::instance();
    ASSERT_TRUE(mixer);
    auto sound = engine::Sound::decode(testsupport::makeMp3Tone(0.3));
    ASSERT_TRUE(sound);
    auto music = mixer->play(sound, 0, INT_MAX);
    ASSERT_TRUE(music);

    auto scroll = engine::ScrollContainer::create(100, 100);
    for (int i = 0; i < 40; ++i) {
        auto row = engine::Quad::create(100, 40, 0x808080);
        row->setY(40.0f * i);
        scroll->content()->addChild(row);
    }
    scroll->setVerticalScrollBar(engine::Texture::fromColor(6, 18, 0x80000000),
                                 engine::Texture::fromColor(6, 18, 0xFFFFFFFF));
    screen.stage()->addChild(scroll);
    engine::TouchProcessor processor(screen.stage());
    zestrel::test::SyntheticTouches touches(processor);
    auto frame = [&] {
        engine::MainThreadPoll::pollAll();
        scroll->advanceTime(1.0 / 60.0);
    };
    for (int i = 0; i < 10; ++i)
        frame();

    // A quick upward drag; the fling that follows runs through the counted frames.
    touches.press(50, 90);
    for (int i = 1; i <= 5; ++i)
        touches.move(50, 90 - 15.0f * i);
    touches.release(50, 15);
    ASSERT_TRUE(scroll->isScrolling());
    frame(); // the first step of the fling
    const float start = scroll->scrollY();
    allocations = 0;
    counting = true;
    for (int i = 0; i < 60; ++i)
        frame();
    counting = false;
    EXPECT_GT(scroll->scrollY(), start);
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(music->playing());
    mixer->stopAll();
#endif
}
