/*
 * Puts shared game state into a known condition for button tests and feeds touches to buttons on
 * an offscreen stage. The constructor installs the clock, mobile mode, an empty press mutex and a
 * sound hook; Press, Move, Release and Idle drive them, and the destructor clears the clock, hooks
 * and mutex again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Constants/ResourceVersion.h"
#include "Common/PopupsBase/ButtonsMutex.h"
#include "Common/Utils/ServiceHooks.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Texture.h"
#include "support/OffscreenStage.h"
#include "support/ResourceScale.h"
#include "support/SyntheticTouches.h"

// A stage with a buttons clock, a touch processor and a click-sound counter. Every touch
// call is one frame of the touch processor and of the buttons clock.
class ButtonFixture : public ::testing::Test {
protected:
    ButtonFixture()
        : mScreen(240, 160, 0x303030), mScale(ResourceVersion::LOW), mProcessor(mScreen.stage()),
          mTouches(mProcessor), mClock(std::make_shared<engine::Clock>())
    {
        ZestrelGame::Slots().buttonsJuggler = mClock;
        ZestrelGame::SetIsMobile(true);
        ButtonsMutex::CurrentInstanceActive(nullptr);
        // The hook captures this fixture, so the destructor has to reset it before mSounds is
        // gone.
        ServiceHooks::Get().playSFX = [this](const std::string& name) { mSounds.push_back(name); };
    }
    ~ButtonFixture() override
    {
        // Children leave while the clock and hooks are still installed; a pressed button also
        // gives up the mutex on removal.
        mScreen.stage()->removeChildren();
        ZestrelGame::Slots().buttonsJuggler = nullptr;
        ServiceHooks::Reset();
        ButtonsMutex::CurrentInstanceActive(nullptr);
    }

    static std::shared_ptr<engine::Texture> Solid(int width, int height, std::uint32_t argb)
    {
        return engine::Texture::fromBitmap(engine::Bitmap(width, height, argb));
    }

    void Frame() { mClock->advanceTime(1.0 / 60.0); }
    // The touch is delivered before the clock advances, so a check that follows sees the button
    // one sixtieth of a second into its reaction.
    void Press(float x, float y, int id = 0)
    {
        mTouches.press(x, y, id);
        Frame();
    }
    void Move(float x, float y, int id = 0)
    {
        mTouches.move(x, y, id);
        Frame();
    }
    void Release(float x, float y, int id = 0)
    {
        mTouches.release(x, y, id);
        Frame();
    }
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            mTouches.idle();
            Frame();
        }
    }

    // Declaration order matters: the processor is built on the stage of mScreen, and mTouches on
    // the processor.
    zestrel::test::OffscreenStage mScreen;
    zestrel::test::ResourceScale mScale;
    engine::TouchProcessor mProcessor;
    zestrel::test::SyntheticTouches mTouches;
    std::shared_ptr<engine::Clock> mClock;
    std::vector<std::string> mSounds;
};
