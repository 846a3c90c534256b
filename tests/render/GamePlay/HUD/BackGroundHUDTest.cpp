#include "Common/AnimationUtils/AllAnimationsData.h"
#include <pugixml.hpp>
#include "GamePlay/HUD/WEB/BackGround/BackGroundHUD.h"
#include "GamePlay/HUD/Goals/PatternGoalHUD.h"
#include "GamePlay/HUD/GoalsHUD.h"
#include "GamePlay/HUD/WEB/MovesLeftHUD/MovesLeftHUD.h"
#include "engine/text/TextField.h"
#include "engine/geom/Rectangle.h"
#include "render/GamePlay/HUD/HUDTestStage.h"

#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "Common/Interfaces/HUD/IScoreBarHUD.h"
#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace {

using hudtest::HUDTestStage;
using hudtest::LevelXml;

std::string Resources(int kinds)
{
    static const char* const berries[] = {"redBerry", "greenBerry", "blueBerry", "orangeBerry", "violetBerry"};
    std::string goal = "<CollectResources>";
    for (int i = 0; i < kinds; ++i)
        goal += std::string("<") + berries[i] + " count=\"3\"/>";
    return goal + "</CollectResources>";
}

// The goal displays of the panel play tracks of the shared animation data.
void InstallAnimations()
{
    static pugi::xml_document doc;
    static const std::shared_ptr<AllAnimationsData> data = [] {
        const std::string path = std::string(ZESTREL_ASSET_DIR) + "/Shared/SimpleAnimations.xml";
        EXPECT_TRUE(doc.load_file(path.c_str())) << path;
        auto table = std::make_shared<AllAnimationsData>();
        table->InitAll(doc.document_element());
        return table;
    }();
    ZestrelGame::Slots().allAnimationsData = data;
}

struct Panel {
    explicit Panel(const std::string& goal) : stage(false, 760, 650, LevelXml(4000, 1000, 2000, 3000, 20, goal))
    {
        InstallAnimations();
        panel = std::make_shared<WEB::BackGroundHUD>();
        panel->AddToParent(stage.Stage());
        panel->UpdateHUD();
        panel->OnResize();
        panel->OnNormalizeCoords();
    }
    ~Panel()
    {
        panel->Delete();
        ZestrelGame::Slots().allAnimationsData = nullptr;
    }
    float TextureHeight() const
    {
        return ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_WEB_ResourceGettersInstance()->HUDBg_Texture()->frameHeight();
    }
    HUDTestStage stage;
    std::shared_ptr<WEB::BackGroundHUD> panel;
};

TEST(WebSidePanel, TheBoardGrowsWithTheGoalPanelAboveIt)
{
    struct Case {
        std::string goal;
        float taller;
    };
    for (const Case& c : {Case{Resources(2), 0}, Case{Resources(4), 40}, Case{Resources(5), 60},
             Case{"<CollectPatterns><Pattern type=\"threeInLine\" color=\"red\"/></CollectPatterns>", 5},
             Case{"<CollectGingers><count value=\"4\"/></CollectGingers>", 0}}) {
        Panel web(c.goal);
        EXPECT_FLOAT_EQ(web.panel->BackGroundImage()->height(), web.TextureHeight() + c.taller) << c.goal;
    }
}

// The pattern display stands where its own layout puts it in the panel's content layer, and
// its plate ends above the moves counter's title placed below it.
TEST(WebSidePanel, ThePatternPlateStaysClearOfTheMovesTitle)
{
    Panel web("<CollectPatterns><Pattern type=\"threeInLine\" color=\"red\"/><Pattern type=\"fourInLine\" color=\"any\"/></CollectPatterns>");
    const auto goals = std::static_pointer_cast<GoalsHUD>(web.panel->GoalsHUDInstance());
    const auto pattern = std::static_pointer_cast<PatternGoalHUD>(goals->GetPatternsGoal());
    ASSERT_NE(pattern, nullptr);
    const auto content = web.panel->OtherSprite();
    const engine::Point origin = content->globalToLocal(pattern->Sprite()->localToGlobal(engine::Point(0, 0)));
    EXPECT_NEAR(origin.x, 38, 0.5);
    EXPECT_NEAR(origin.y, 74, 0.5);
    engine::Rectangle plate, title;
    pattern->Background()->getBounds(content.get(), plate);
    const auto moves = std::static_pointer_cast<WEB::MovesLeftHUD>(web.panel->MovesLeftHUDInstance());
    moves->Title()->getBounds(content.get(), title);
    // Snapping to the pixel grid may move either by under a unit.
    EXPECT_LE(plate.bottom(), title.top() + 0.5) << "plate " << plate.top() << ".." << plate.bottom() << ", title from " << title.top();
    web.stage.Shot("hud_web_panel_patterns");
}

TEST(WebSidePanel, SlidesInThenLetsItsPartsEnterAndAnswersTheSamePartsThroughout)
{
    Panel web(Resources(3));
    const auto moves = web.panel->MovesLeftHUDInstance();
    const auto score = web.panel->ScoreBarHUDInstance();
    ASSERT_NE(moves, nullptr);
    ASSERT_NE(score, nullptr);
    ASSERT_NE(web.panel->GoalsHUDInstance(), nullptr);
    ASSERT_NE(web.panel->SettingsHUDInstance(), nullptr);
    // The settings stand in the bush strip, which never slides.
    EXPECT_EQ(web.panel->SettingsHUDInstance()->GetParent(), web.panel->BushesSprite());
    const float bushX = web.panel->BushesBarImages().back()->x();

    web.panel->PrepareForLevelShowing();
    EXPECT_FLOAT_EQ(web.panel->OtherSprite()->x(), -web.panel->OtherSprite()->width());
    int done = 0;
    web.panel->OnShowingLevel([&] { ++done; });
    web.stage.Seconds(0.35);
    web.stage.Shot("hud_web_panel_sliding");
    web.stage.Seconds(0.4);
    EXPECT_FLOAT_EQ(web.panel->OtherSprite()->x(), 5);
    // The score bar's stars rise for 0.8 s after the slide.
    EXPECT_EQ(done, 0);
    web.stage.Seconds(0.8);
    EXPECT_EQ(done, 1);
    web.panel->OnResize();
    EXPECT_FLOAT_EQ(web.panel->BushesBarImages().back()->x(), bushX);
    EXPECT_EQ(web.panel->MovesLeftHUDInstance(), moves);
    EXPECT_EQ(web.panel->ScoreBarHUDInstance(), score);
    web.stage.Shot("hud_web_panel");
}

} // namespace
