#include "Common/AnimationUtils/AllAnimationsData.h"
#include <pugixml.hpp>
#include "GamePlay/HUD/WEB/BackGround/BackGroundHUD.h"
#include "GamePlay/HUD/Goals/PatternGoalHUD.h"
#include "GamePlay/HUD/GoalsHUD.h"
#include "GamePlay/HUD/WEB/BoostersHUD/BoostersHUD.h"
#include "GamePlay/HUD/WEB/MovesLeftHUD/MovesLeftHUD.h"
#include "GamePlay/HUD/WEB/ScoreBarHUD/ScoreBarHUD.h"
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

#include <algorithm>
#include <cstdlib>
#include <vector>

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

// The pixels one part of the panel's content layer inks when it is drawn alone; faint
// shadows and the soft edges of glows are not ink.
struct Ink {
    Ink(Panel& web, const std::shared_ptr<engine::DisplayObject>& only)
    {
        const auto& content = web.panel->OtherSprite()->children();
        std::vector<bool> shown;
        for (const auto& child : content) {
            shown.push_back(child->visible());
            child->setVisible(child == only);
        }
        web.panel->BushesSprite()->setVisible(false);
        auto& screen = web.stage.Screen();
        screen.renderFrame();
        const engine::Bitmap shot = screen.screenshot();
        width = shot.width();
        height = shot.height();
        inked.resize(static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = shot.getPixel(x, y);
                const int away = std::max({std::abs(zestrel::test::redOf(c) - 0x3A), std::abs(zestrel::test::greenOf(c) - 0x6E),
                    std::abs(zestrel::test::blueOf(c) - 0x2A)});
                inked[static_cast<size_t>(y * width + x)] = away > 40;
            }
        web.panel->BushesSprite()->setVisible(true);
        for (size_t i = 0; i < content.size(); ++i)
            content[i]->setVisible(shown[i]);
    }
    bool At(int x, int y) const { return inked[static_cast<size_t>(y * width + x)]; }
    int width = 0;
    int height = 0;
    std::vector<bool> inked;
};

// Where two parts both ink, from column fromX on: the first such pixel as "x,y", or "".
std::string FirstOverlap(const Ink& a, const Ink& b, int fromX = 0)
{
    for (int y = 0; y < a.height; ++y)
        for (int x = std::max(0, fromX); x < a.width; ++x)
            if (a.At(x, y) && b.At(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Every goal kind stays clear of the score plate above it and of the moves counter with its
// title below it. The slots run on behind the score bar's own column, so that column is left
// out of the score check. The moves counter, which moves down with the goals, stays clear of
// the booster buttons beside it (its title may brush a button's leaves).
TEST(WebSidePanel, EveryGoalStandsClearOfTheScorePlateAndTheMovesCounter)
{
    for (const std::string& goal : {Resources(1), Resources(2), Resources(3), Resources(4), Resources(5),
             std::string("<CollectResources><hamster count=\"4\"/></CollectResources>"),
             std::string("<CollectPatterns><Pattern type=\"threeInLine\" color=\"red\"/></CollectPatterns>"),
             std::string("<CollectGingers><count value=\"10\"/></CollectGingers>"),
             std::string("<ExtinguishFires><count value=\"18\"/></ExtinguishFires>")}) {
        Panel web(goal);
        const auto goals = std::static_pointer_cast<GoalsHUD>(web.panel->GoalsHUDInstance());
        const auto score = std::static_pointer_cast<WEB::ScoreBarHUD>(web.panel->ScoreBarHUDInstance());
        const auto moves = std::static_pointer_cast<WEB::MovesLeftHUD>(web.panel->MovesLeftHUDInstance());
        const Ink goalInk(web, goals->Sprite());
        const Ink scoreInk(web, score->Sprite());
        const Ink movesInk(web, moves->Sprite());
        const auto boosters = std::static_pointer_cast<WEB::BoostersHUD>(web.panel->BoostersHUDInstance());
        const Ink boostersInk(web, boosters->Sprite());
        moves->Title()->setVisible(false);
        const Ink plateInk(web, moves->Sprite());
        moves->Title()->setVisible(true);
        engine::Rectangle bar;
        score->Fill()->getBounds(web.stage.Stage().get(), bar);
        const int barEnd = static_cast<int>(bar.right()) + 3;
        EXPECT_EQ(FirstOverlap(goalInk, scoreInk, barEnd), "") << goal;
        EXPECT_EQ(FirstOverlap(goalInk, movesInk), "") << goal;
        EXPECT_EQ(FirstOverlap(plateInk, boostersInk), "") << goal;
        // The goal plates end before the booster column with its locks and holders.
        EXPECT_EQ(FirstOverlap(goalInk, boostersInk), "") << goal;
    }
}

// Each star mark stands on the bar's fill and within the panel's board, whatever the goal
// does to the board's height.
TEST(WebSidePanel, TheStarMarksStandOnTheBar)
{
    for (const std::string& goal : {Resources(1), Resources(5)}) {
        Panel web(goal);
        const auto score = std::static_pointer_cast<WEB::ScoreBarHUD>(web.panel->ScoreBarHUDInstance());
        const auto stage = web.stage.Stage().get();
        engine::Rectangle fill, board;
        score->Fill()->getBounds(stage, fill);
        web.panel->BackGroundImage()->getBounds(stage, board);
        for (int n = 0; n < ScoreBarCore::STARS; ++n) {
            engine::Rectangle star;
            score->StarImage(n)->getBounds(stage, star);
            const float middle = star.x + star.width / 2;
            EXPECT_GE(middle, fill.left()) << "star " << n + 1;
            EXPECT_LE(middle, fill.right()) << "star " << n + 1;
            EXPECT_GE(star.left(), board.left()) << "star " << n + 1 << " hangs off the board's left edge";
        }
    }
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
