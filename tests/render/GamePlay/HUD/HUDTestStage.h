/*
 * Builds a level from an XML string and publishes it, with its textures, clocks and parameters,
 * through the static state that ZestrelGame, VisibleStage and ServiceHooks expose. The constructor
 * does all the loading and blocks until it ends, so a test can attach its HUD part to Stage()
 * straight away. From there the test changes the score, moves time or taps, and then takes a
 * picture with Shot. Time passes only when the test asks for it.
 */
#pragma once

// The level page's HUD pictures as the game loads them, a level model, the gameplay clock
// stepped by hand and an offscreen stage to draw on: enough for one HUD part at a time.

#include "Common/Constants/ResourceVersion.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/ConstantsResources.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/ServiceHooks.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "support/OffscreenStage.h"
#include "support/PollUntil.h"
#include "support/ResourceScale.h"
#include "support/SteppedClock.h"
#include "support/SyntheticTouches.h"
#include "engine/input/TouchProcessor.h"
#include "Common/PopupsBase/ButtonsMutex.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"
#include "Common/Items/ItemsTypeConvertor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace hudtest {

// A level file with the given scores and goal body.
inline std::string LevelXml(int maxScore, int one, int two, int three, int moves = 20,
    const std::string& goal = "<CollectResources><redBerry count=\"10\"/></CollectResources>")
{
    // The nine startLevelData values fill the 3 × 3 grid, so a change of width or height needs a
    // matching list. The goal text is pasted in unescaped and must be well-formed XML.
    return "<Level><width>3</width><height>3</height><moves>" + std::to_string(moves) + "</moves><maxLevelScore>" +
        std::to_string(maxScore) + "</maxLevelScore><threeStarsScore>" + std::to_string(three) +
        "</threeStarsScore><twoStarsScore>" + std::to_string(two) + "</twoStarsScore><oneStarScore>" +
        std::to_string(one) + "</oneStarScore><startLevelData>1,2,3,3,1,2,2,3,1</startLevelData>"
        "<redBerry_Probability>1</redBerry_Probability><Goal>" + goal + "</Goal><Boosters ids=\"\"/></Level>";
}

inline std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Setup overwrites shared static state, so keep one instance alive at a time: a second would
// replace the first one's slots, and its destructor would clear the texture hook for both.
class HUDTestStage {
public:
    // Mobile at LD on a stage of width × height units, or the web at its definition.
    HUDTestStage(bool mobile, int width, int height, const std::string& levelXml)
        : mScale(mobile ? ResourceVersion::LOW : ResourceVersion::WEB)
        , mScreen(std::make_unique<zestrel::test::OffscreenStage>(width, height, 0x3A6E2A))
    {
        ZestrelGame::SetIsMobile(mobile);
        VisibleStage::Width(width);
        VisibleStage::Height(height);
        auto& slots = ZestrelGame::Slots();
        const int version = mobile ? ResourceVersion::LOW : ResourceVersion::WEB;
        // The web scale is 650.0 / 320 = 2.03125; the mobile scale is 1.
        mResources = std::make_shared<Resources>(version, mobile ? 1.0 : 650.0 / 320, false);
        slots.resources = mResources;
        slots.constantsResources = std::make_shared<ConstantsResources>(mResources);
        const auto& manager = mResources->ResManager();
        manager->Enqueue(mobile ? "spriteSheetsFiles.xml" : "Web/spriteSheetsFiles.xml");
        // Loading runs in two rounds: the sprite sheet list finishes before GamePlayResources is
        // created and queues its own files.
        Load();
        slots.gamePlayResources = std::make_shared<GamePlayResources>(mResources);
        slots.gamePlayResources->EnqueueResources();
        Load();
        // The hook captures its own copy of manager, which it keeps until the destructor clears
        // the hook.
        ServiceHooks::Get().mainResourceTexture = [manager](const std::string& name) { return manager->GetTexture(name); };
        ZestrelGame::sTranslations["en"] = ReadFile(ZESTREL_SOURCE_DIR "/assets/texts/en.txt");

        slots.gamePlayJuggler = clock;
        slots.buttonsJuggler = buttonsClock;
        ButtonsMutex::CurrentInstanceActive(nullptr);
        mProcessor = std::make_unique<engine::TouchProcessor>(mScreen->stage());
        mTouches = std::make_unique<zestrel::test::SyntheticTouches>(*mProcessor);
        pugi::xml_document items;
        // EXPECT_TRUE records a failure but lets setup go on, so the first reported failure is the
        // one to look at.
        EXPECT_TRUE(items.load_file(ZESTREL_SOURCE_DIR "/assets/data/ItemsType.xml"));
        ItemsTypeConvertor::ReadXMLItemsType(items);
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(levelXml.c_str()));
        level = std::make_shared<Common::LevelData::LevelData>();
        level->InitFromXML(document, 1);
        slots.currentLevelData = level;
        parameters = std::make_shared<GamePlayParameters>();
        parameters->InitFromLevelData(*level);
        slots.gamePlayParameters = parameters;
    }
    ~HUDTestStage()
    {
        // This runs before any member is destroyed, so children leave the stage while the
        // textures, clocks and level are still held.
        mScreen->stage()->removeChildren();
        ServiceHooks::Get().mainResourceTexture = nullptr;
        ButtonsMutex::CurrentInstanceActive(nullptr);
    }

    const std::shared_ptr<engine::Stage>& Stage() const { return mScreen->stage(); }
    zestrel::test::OffscreenStage& Screen() { return *mScreen; }
    void SetScore(int score)
    {
        // The goal takes increments, so the difference is added: with 300 collected, SetScore(500)
        // adds 200 and SetScore(100) adds -200.
        const auto goal = level->GoalsDataInstance()->GetGainScoreGoal();
        goal->AddCollected(score - goal->Collected());
    }
    void Seconds(double seconds) { stepper.seconds(seconds); }
    // A tap in stage units: press and release, each one frame of input and of the clocks.
    void Tap(float x, float y)
    {
        mTouches->press(x, y);
        Frames(1);
        // The stepper is bound to the gameplay clock alone, so the buttons clock is moved by hand.
        // Seconds and Frames leave it where it is.
        buttonsClock->advanceTime(zestrel::test::SteppedClock::FRAME);
        mTouches->release(x, y);
        Frames(1);
        buttonsClock->advanceTime(zestrel::test::SteppedClock::FRAME);
    }
    void Frames(int frames) { stepper.frames(frames); }
    std::string Shot(const std::string& name)
    {
        // Rendering moves neither clock, so two shots in a row show the same moment.
        mScreen->renderFrame();
        return mScreen->savePng(name);
    }

    // Declared first, so it is destroyed after all the other members.
    resourcestest::RootState root;
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    std::shared_ptr<engine::Clock> buttonsClock = std::make_shared<engine::Clock>();
    // Must stay below clock, because members initialize in declaration order and this one reads
    // it.
    zestrel::test::SteppedClock stepper{clock};
    std::shared_ptr<Common::LevelData::LevelData> level;
    std::shared_ptr<GamePlayParameters> parameters;

private:
    void Load()
    {
        bool done = false;
        // The flag latches: once a ratio reaches 1, a later, smaller one cannot reset it.
        mResources->ResManager()->LoadQueue([&done](double ratio) { done = done || ratio >= 1; });
        EXPECT_TRUE(testsupport::pollUntil([&] { return done; }, 30.0));
    }

    zestrel::test::ResourceScale mScale;
    std::unique_ptr<zestrel::test::OffscreenStage> mScreen;
    std::shared_ptr<Resources> mResources;
    // Built from the stage and used by mTouches, so it sits between them and is destroyed after
    // mTouches but before mScreen.
    std::unique_ptr<engine::TouchProcessor> mProcessor;
    std::unique_ptr<zestrel::test::SyntheticTouches> mTouches;
};

} // namespace hudtest
