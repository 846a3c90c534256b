// The aids of a level played by touches: the hint after a quiet wait, the reshuffle of a board
// without moves (and the lost level when none can be found), and each booster used from the
// phone's bar and the web's column, with the board, stock and counters checked after each.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Constants/BoostersName.h"
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/Boosters/BoostersData.h"
#include "GamePlay/Boosters/BoostersLogic.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/Boosters/BoosterHUDBase.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/HUD/MOB/BoostersHUD/BoosterControlPanel.h"
#include "GamePlay/HUD/MOB/BoostersHUD/BoostersHUD.h"
#include "GamePlay/HUD/WEB/BoostersHUD/BoosterHUD.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelExitHandler/OnReshuffleIsImpossibleHandler.h"
#include "GamePlay/Items/FoxItem/FoxItem.h"
#include "GamePlay/LevelField/Boosters/AnimalSpray/AnimalSprayBase.h"
#include "GamePlay/LevelField/Boosters/BoosterTargeting.h"
#include "GamePlay/LevelField/Boosters/ButterflyNet/ButterflyNetBase.h"
#include "GamePlay/LevelField/Boosters/Rake/RakeBase.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/Hints/HintVisualiser.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"
#include "GamePlay/LevelField/Reshuffle/ReshuffleController.h"
#include "LevelDesignerHost.h"
#include "Model/GameDates.h"
#include "Model/User.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "integration/GamePlay/LevelPlaySupport.h"
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

using zestrel::test::GameRun;
using zestrel::test::SyntheticTouches;

namespace {

constexpr int RED = Item::FIRST_BERRY;

class BoostersPlaySupport : public ::testing::Test {
protected:
    bool Mobile() const { return mVariant == GameRun::Variant::Mobile; }
    std::string Prefix() const { return Mobile() ? "boosters_mob_" : "boosters_web_"; }

    void Start(const std::string& fixture, const std::vector<std::pair<std::string, int>>& stock = {})
    {
        StartFile(std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/fixtures/" + fixture, stock);
    }
    // withFireTable: the level is read with the test item table, which gives fires an id.
    void StartFile(const std::string& path, const std::vector<std::pair<std::string, int>>& stock, bool withFireTable = false)
    {
        RandomSource::Seed(5);
        sExitReason = -1;
        LevelDesignerHost::HandOver(path, [](const std::shared_ptr<ExitLevelParams>& record) { sExitReason = record ? record->reason() : -1; });
        if (withFireTable)
            LevelPlaySupport::ForgetItemTable();
        run = std::make_unique<GameRun>(mVariant, "android", 640, 960);
        touches = std::make_unique<SyntheticTouches>(run->App().touchProcessor());
        if (withFireTable)
            LevelPlaySupport::ReadTestItemTable(*run);
        // Until the level is built, whatever the start-up loads, the player is far enough on
        // the map to own all four boosters.
        ASSERT_TRUE(run->StepUntil([] {
            OpenAllBoosters();
            return ZestrelGame::GamePlayInstance() && GamePlay::LevelFieldInstance();
        }, 1200));
        mStock = stock;
    }
    static void OpenAllBoosters()
    {
        const auto& model = GameDates::getInstance();
        if (!model->user)
            model->user = std::make_shared<User>();
        model->user->level = 100;
        model->user->unlocked_locations = 8;
        model->boosters.clear();
        for (const auto& id : {"butterflyNet", "rake", "seeds", "animalSpray"})
            model->boosters.push_back(Booster{id, "", "", "10", "currency", 3, 16});
    }
    // The stock is the player's by the time the board rests; the HUD shows it at its next refresh.
    void WaitForRestAndStock()
    {
        WaitForRest();
        auto& bought = GameDates::getInstance()->bought_boosters;
        bought.clear();
        for (const auto& [id, quantity] : mStock)
            bought.push_back(BoughtBooster{id, static_cast<double>(quantity)});
        GamePlay::HUDInstance()->UpdateHUD();
    }
    void TearDown() override
    {
        touches.reset();
        run.reset();
        GameDates::getInstance()->bought_boosters.clear();
    }

    static bool AtRest()
    {
        const auto field = GamePlay::LevelFieldInstance();
        const auto root = ZestrelGame::Instance();
        return field && root && root->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest() &&
               !field->ShapeMatcherHandlerInstance()->IsActive();
    }
    void WaitForRest()
    {
        // Without a game server the web asks for a refresh once the use has been queued.
        const bool rest = run->StepUntil([] {
            const auto popups = ZestrelGame::PopupsManagerInstance();
            if (popups && popups->IsPopupCurrentlyVisible(PopupId::REFRESH_POPUP))
                popups->HidePopup(PopupId::REFRESH_POPUP);
            return AtRest();
        }, 1500);
        if (!rest)
            run->Shot(Prefix() + "no_rest");
        ASSERT_TRUE(rest) << "touchable " << ZestrelGame::Instance()->GameCanBeTouchable() << ", flow at rest "
                                                  << GamePlay::LevelFieldInstance()->LevelFlowInstance()->IsAtRest();
    }

    void Tap(const engine::Point& at)
    {
        touches->press(at.x, at.y);
        run->Step();
        touches->release(at.x, at.y);
        run->Step();
    }
    static engine::Point Cell(int x, int y)
    {
        engine::Point point;
        GamePlay::LevelFieldInstance()->LevelCoordsToGlobalCoords(x, y, point);
        return point;
    }
    static std::shared_ptr<BoosterHUDBase> Button(std::string_view id)
    {
        return std::dynamic_pointer_cast<BoosterHUDBase>(GamePlay::HUDInstance()->BoostersHUDInstance()->GetBoosterHUDByName(std::string(id)));
    }
    static engine::Point Centre(const engine::DisplayObject& object) { return object.localToGlobal(engine::Point(0, 0)); }
    static int Stock(std::string_view id)
    {
        return GamePlay::BoostersLogicInstance()->BoostersDataInstance()->BoosterBoughtQuantity(std::string(id));
    }
    static int RedCollected()
    {
        return ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetCollectResourceGoals()->GetItemCollectGoalRefByType(RED)->Collected();
    }
    static int Moves() { return ZestrelGame::GamePlayParametersInstance()->MovesLeft(); }
    static int Uses(std::string_view id)
    {
        const auto tracking = GamePlay::LevelExitHandlerInstance()->ExitLevelParamsInstance()->user_experience_tracking();
        const auto& uses = tracking->BoosterUseCount();
        const auto found = uses.find(std::string(id));
        return found == uses.end() ? 0 : found->second;
    }
    static GamePlay::LevelField::LevelData& Board() { return *GamePlay::LevelFieldInstance()->LevelDataInstance(); }

    // Full of berries, no ready line, a move somewhere, and every piece on show is the
    // board's own, at its cell's centre, at full size and opacity.
    static void ExpectSettledBoard(const std::string& when)
    {
        const auto field = GamePlay::LevelFieldInstance();
        EXPECT_EQ(field->ShapeRecognitorInstance()->ShapesCountInLevel(), 0) << when;
        EXPECT_TRUE(HintTester(field->LevelDataInstance()).GetItemsThatMustBeSwapped()) << when;
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x) {
                const auto& item = field->GetItem(x, y);
                ASSERT_TRUE(Item::IsBerry(Board().GetType(x, y))) << when << " at " << x << "," << y;
                EXPECT_EQ(item->Type(), Board().GetType(x, y)) << when << " at " << x << "," << y;
                EXPECT_EQ(item->LevelX(), x) << when;
                EXPECT_EQ(item->LevelY(), y) << when;
                EXPECT_NEAR(item->X(), field->LevelCoordToSpriteCoord(x), 0.5) << when;
                EXPECT_NEAR(item->Y(), field->LevelCoordToSpriteCoord(y), 0.5) << when;
                EXPECT_DOUBLE_EQ(item->ScaleX(), 1) << when;
                EXPECT_DOUBLE_EQ(item->Alpha(), 1) << when;
            }
    }

    // Taps the booster's button and waits until it aims (on phones: until Cancel/Start rest).
    void StartAiming(std::string_view id, BoosterTargeting& frame)
    {
        Tap(Centre(*Button(id)->Background()));
        ASSERT_TRUE(Button(id)->IsActiveNow());
        EXPECT_FALSE(GamePlay::LevelFieldInstance()->HintsControllerInstance()->IsEnabled());
        ASSERT_TRUE(run->StepUntil([&] { return frame.Layer()->visible(); }, 60));
        if (Mobile()) {
            ASSERT_TRUE(run->StepUntil([] { return ControlPanel().StartButton()->parent()->touchable(); }, 60));
        }
    }
    static MOB::BoosterControlPanel& ControlPanel()
    {
        return *std::dynamic_pointer_cast<MOB::BoostersHUD>(GamePlay::HUDInstance()->BoostersHUDInstance())->ControlPanel();
    }
    // The cell picked and the use confirmed: on phones a tap then Start, on the web a click.
    void Pick(int x, int y)
    {
        Tap(Cell(x, y));
        if (Mobile())
            Tap(Centre(*ControlPanel().StartButton()));
    }

    GameRun::Variant mVariant = GameRun::Variant::Mobile;
    std::vector<std::pair<std::string, int>> mStock;
    static int sExitReason;
    std::unique_ptr<GameRun> run;
    std::unique_ptr<SyntheticTouches> touches;
};

int BoostersPlaySupport::sExitReason = -1;

class BoostersPlay : public BoostersPlaySupport, public ::testing::WithParamInterface<GameRun::Variant> {
protected:
    void SetUp() override { mVariant = GetParam(); }
};

std::string Name(const ::testing::TestParamInfo<GameRun::Variant>& info)
{
    return info.param == GameRun::Variant::Mobile ? "Mobile" : "Web";
}

}  // namespace

TEST_P(BoostersPlay, ABoardWithoutMovesReshufflesWithItsMessage)
{
    Start("Level70.xml");
    const auto field = GamePlay::LevelFieldInstance();
    ASSERT_TRUE(run->StepUntil([] { return GamePlay::ReshuffleMessageSprite()->numChildren() > 0; }, 900));
    run->Step(40);
    run->Shot(Prefix() + "reshuffle_message");
    EXPECT_FALSE(ZestrelGame::Instance()->GameCanBeTouchable());
    WaitForRest();
    ExpectSettledBoard("after the reshuffle");
    std::map<int, int> colours;
    for (int y = 0; y < Board().Height(); ++y)
        for (int x = 0; x < Board().Width(); ++x)
            ++colours[Board().GetType(x, y)];
    // No match ran: the same 25 pieces, five of each colour.
    EXPECT_EQ(colours.size(), 5u);
    for (const auto& [type, count] : colours)
        EXPECT_EQ(count, 5) << type;
    EXPECT_EQ(Moves(), 20);
    EXPECT_EQ(sExitReason, -1);
}

TEST_P(BoostersPlay, ABoardThatCannotBeReshuffledLosesTheLevel)
{
    Start("Level71.xml");
    const auto popups = ZestrelGame::PopupsManagerInstance();
    ASSERT_TRUE(run->StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::RESHUFFLE_IMPOSSIBLE_POPUP); }, 900));
    // The board stays as the level file laid it out.
    EXPECT_EQ(Board().GetType(0, 0), RED);
    EXPECT_EQ(Board().GetType(1, 0), RED);
    run->Step(30);
    run->Shot(Prefix() + "reshuffle_impossible");
    popups->HidePopup(PopupId::RESHUFFLE_IMPOSSIBLE_POPUP);
    ASSERT_TRUE(run->StepUntil([] { return sExitReason != -1; }, 600));
    EXPECT_EQ(sExitReason, ExitLevelReason::RESHUFFLE_IMPOSSIBLE);
}

namespace {

// Phones only: what these tests watch does not differ between the variants.
class BoostersPlayMobile : public BoostersPlaySupport {};

}  // namespace

// The net takes the last red the goal needs, and the board it leaves has no move and no
// arrangement with one: the level is won, and the road to the reshuffle-impossible popup
// never starts.
TEST_F(BoostersPlayMobile, AnImpossibleReshuffleAfterTheGoalsAreMetWinsTheLevel)
{
    StartFile(ZESTREL_SOURCE_DIR "/tests/integration/GamePlay/GoalsMetThenNoMoveLevel.xml", {{"butterflyNet", 1}});
    WaitForRestAndStock();
    // Start-up's frame count follows how fast the files load, and the pictures draw from the
    // same source: the refill is seeded here, once the board stands, so every build gets it.
    RandomSource::Seed(5);
    ASSERT_TRUE(HintTester(GamePlay::LevelFieldInstance()->LevelDataInstance()).GetItemsThatMustBeSwapped()) << "a move before the net";
    StartAiming(BoostersName::BUTTERFLY_NET, GamePlay::LevelFieldInstance()->ButterflyNetBooster()->Frame());
    Pick(0, 2);
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto goalsMet = [] {
        const auto level = ZestrelGame::CurrentLevelDataInstance();
        return level && level->GoalsDataInstance() && level->GoalsDataInstance()->IsAllGoalsAchieved();
    };
    bool popupShown = false, losingRoad = false, boardWithoutMove = false;
    run->StepUntil([&] {
        popupShown = popupShown || popups->IsPopupCurrentlyVisible(PopupId::RESHUFFLE_IMPOSSIBLE_POPUP);
        if (const auto exit = GamePlay::LevelExitHandlerInstance())
            losingRoad = losingRoad || exit->OnReshuffleIsImpossibleHandlerInstance()->IsActive();
        if (const auto field = GamePlay::LevelFieldInstance(); field && field->LevelFlowInstance()->IsAtRest() && !boardWithoutMove)
            boardWithoutMove = goalsMet() && !HintTester(field->LevelDataInstance()).GetItemsThatMustBeSwapped();
        return sExitReason != -1;
    }, 4000);
    EXPECT_TRUE(boardWithoutMove) << "the goals were met on a board without a move";
    EXPECT_FALSE(losingRoad) << "the road to the reshuffle-impossible popup started";
    EXPECT_FALSE(popupShown);
    EXPECT_EQ(sExitReason, ExitLevelReason::SUCCESS);
}

TEST_P(BoostersPlay, TheHintPulsesAfterSixQuietSecondsAndStopsAtATouch)
{
    Start("Level72.xml");
    WaitForRest();
    run->Shot(Prefix() + "level_rest");
    const auto field = GamePlay::LevelFieldInstance();
    const auto& pulse = *field->HintsControllerInstance()->HintVisualiserInstance();
    FromToIntCoords swap;
    ASSERT_TRUE(HintTester(field->LevelDataInstance()).GetItemsThatMustBeSwapped(&swap));
    run->Step(60 * 6 - 10);
    EXPECT_TRUE(pulse.IsComplete()) << "no hint before six seconds";
    ASSERT_TRUE(run->StepUntil([&] { return !pulse.IsComplete(); }, 20));
    run->Step(3);
    const double scale = field->GetItem(swap.xFrom, swap.yFrom)->ScaleX();
    EXPECT_GT(scale, 1.15);
    EXPECT_DOUBLE_EQ(field->GetItem(swap.xTo, swap.yTo)->ScaleX(), scale);
    run->Shot(Prefix() + "hint_pulse");
    // A touch on a booster button without stock opens the purchase and leaves hints alone.
    Tap(Centre(*Button(BoostersName::SEEDS)->Background()));
    EXPECT_FALSE(Button(BoostersName::SEEDS)->IsActiveNow());
    ASSERT_TRUE(run->StepUntil([] { return ZestrelGame::PopupsManagerInstance()->IsPopupCurrentlyVisible(PopupId::BUY_BOOSTER_POPUP); }, 120));
    EXPECT_TRUE(field->HintsControllerInstance()->IsEnabled());
}

TEST_P(BoostersPlay, TheNetTakesAnIcedRedBerryToTheGoal)
{
    Start("Level72.xml", {{"butterflyNet", 1}, {"butterflyNet", 2}});
    WaitForRestAndStock();
    ASSERT_EQ(Stock(BoostersName::BUTTERFLY_NET), 3) << "every entry of the id counts";
    const auto field = GamePlay::LevelFieldInstance();
    auto& net = field->ButterflyNetBooster()->Frame();
    StartAiming(BoostersName::BUTTERFLY_NET, net);
    if (!Mobile())
        touches->hover(Cell(3, 2).x, Cell(3, 2).y);
    else
        Tap(Cell(3, 2));
    run->Step();
    EXPECT_NEAR(net.Cursor()->x(), field->LevelCoordToSpriteCoord(3), 0.5);
    EXPECT_NEAR(net.Cursor()->y(), field->LevelCoordToSpriteCoord(2), 0.5);
    run->Shot(Prefix() + "net_aiming");
    const int moves = Moves();
    const int collected = RedCollected();
    if (Mobile())
        Tap(Centre(*ControlPanel().StartButton()));
    else
        Tap(Cell(3, 2));
    ASSERT_TRUE(run->StepUntil([] { return Stock(BoostersName::BUTTERFLY_NET) == 2; }, 300));
    EXPECT_EQ(RedCollected(), collected + 1);
    WaitForRest();
    ExpectSettledBoard("after the net");
    EXPECT_EQ(Moves(), moves);
    EXPECT_EQ(Uses(BoostersName::BUTTERFLY_NET), 1);
    EXPECT_FALSE(Button(BoostersName::BUTTERFLY_NET)->IsActiveNow());
    // (On the web the refresh popup of the offline use holds its own lock.)
    if (Mobile()) {
        EXPECT_TRUE(field->HintsControllerInstance()->IsEnabled());
    }
    // The first entry was used up; the second still holds two.
    ASSERT_EQ(GameDates::getInstance()->bought_boosters.size(), 1u);
    EXPECT_EQ(GameDates::getInstance()->bought_boosters[0].quantity, 2);
}

TEST_P(BoostersPlay, TheRakeTakesEveryRedBerryOfItsRowsAndFreesTheIcedOne)
{
    Start("Level72.xml", {{"rake", 2}});
    WaitForRestAndStock();
    const auto field = GamePlay::LevelFieldInstance();
    auto& rake = field->RakeBooster()->Frame();
    StartAiming(BoostersName::RAKE, rake);
    // Aiming at a red berry leaves only the reds at full opacity.
    int x = 0, y = 0;
    while (!field->GetItem(x, y)->IsRedBerry())
        if (++x == Board().Width()) {
            x = 0;
            ++y;
        }
    if (Mobile())
        Tap(Cell(x, y));
    else
        touches->hover(Cell(x, y).x, Cell(x, y).y);
    run->Step();
    int plainReds = 0, icedReds = 0;
    field->ForEachItem([&](int, int, const std::shared_ptr<VisibleItem>& item) {
        EXPECT_DOUBLE_EQ(item->Alpha(), item->IsRedBerry() ? 1 : 0.5);
        plainReds += item->IsRedBerry() && item->IsBerryWithoutIce();
        icedReds += item->IsRedBerry() && item->IsBerryWithIce();
    });
    ASSERT_EQ(icedReds, 1);
    run->Shot(Prefix() + "rake_aiming");
    const int collected = RedCollected();
    if (Mobile())
        Tap(Centre(*ControlPanel().StartButton()));
    else
        Tap(Cell(x, y));
    run->Step(20);
    run->Shot(Prefix() + "rake_sweeping");
    ASSERT_TRUE(run->StepUntil([] { return Stock(BoostersName::RAKE) == 1; }, 600));
    // Plain reds of multiplier 0 count one each; the iced one lost its ice and stayed.
    EXPECT_EQ(RedCollected(), collected + plainReds);
    EXPECT_EQ(field->GetItem(3, 2)->Type(), RED);
    WaitForRest();
    ExpectSettledBoard("after the rake");
    EXPECT_EQ(Uses(BoostersName::RAKE), 1);
}

TEST_P(BoostersPlay, TheSeedsRaiseTheGoalColourInAWaveFromTheTopLeft)
{
    Start("Level72.xml", {{"seeds", 1}});
    WaitForRestAndStock();
    const auto field = GamePlay::LevelFieldInstance();
    const int moves = Moves();
    auto multiplier = [&](int x, int y) {
        const auto& item = field->GetItem(x, y);
        return item->IsBerryWithoutIce() ? std::static_pointer_cast<BerryItem>(item)->Multiplier() : -1;
    };
    Tap(Centre(*Button(BoostersName::SEEDS)->Background()));
    // Frames since the wave began at which each cell rose.
    std::map<std::pair<int, int>, int> rose;
    for (int frame = 0; frame <= 100; ++frame) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (multiplier(x, y) > 0 && !rose.count({x, y}))
                    rose[{x, y}] = frame;
        if (frame == 50)
            run->Shot(Prefix() + "seeds_wave");
        run->Step();
    }
    // Red is the goal's only colour: reds rise, the other berries only twinkle.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(rose.count({x, y}) == 1, field->GetItem(x, y)->IsRedBerry() && field->GetItem(x, y)->IsBerryWithoutIce()) << x << "," << y;
    // The top row and the left column rise in the first frame; (7, 7) after 98/64 s, the
    // 92nd frame; (5, 4) after 2·20/64 s, the 38th.
    EXPECT_EQ(rose.at({1, 0}), 0);
    EXPECT_EQ(rose.at({0, 1}), 0);
    EXPECT_EQ(rose.at({7, 7}), 91);
    EXPECT_EQ(rose.at({5, 4}), 37);
    ASSERT_TRUE(run->StepUntil([] { return Stock(BoostersName::SEEDS) == 0; }, 120));
    EXPECT_TRUE(field->LevelFlowInstance()->IsAtRest()) << "no turn flow after the seeds";
    EXPECT_EQ(Moves(), moves);
    EXPECT_EQ(Uses(BoostersName::SEEDS), 1);
}

TEST_P(BoostersPlay, TheSprayIgnoresABerryAndACancelKeepsTheStock)
{
    Start("Level72.xml", {{"animalSpray", 1}});
    WaitForRestAndStock();
    const auto field = GamePlay::LevelFieldInstance();
    auto& spray = field->AnimalSprayBooster()->Frame();
    StartAiming(BoostersName::ANIMAL_SPRAY, spray);
    run->Shot(Prefix() + "spray_aiming");
    Pick(2, 2);
    run->Step(40);
    EXPECT_FALSE(field->AnimalSprayBooster()->IsWiggling()) << "a berry is no target";
    EXPECT_TRUE(spray.IsActive());
    EXPECT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable());
    // Phones cancel on the panel, the web by a second click on the button.
    if (Mobile())
        Tap(Centre(*ControlPanel().CancelButton()));
    else
        Tap(Centre(*Button(BoostersName::ANIMAL_SPRAY)->Background()));
    ASSERT_TRUE(run->StepUntil([&] { return !spray.IsActive(); }, 60));
    EXPECT_FALSE(spray.Layer()->visible());
    EXPECT_FALSE(Button(BoostersName::ANIMAL_SPRAY)->IsActiveNow());
    EXPECT_EQ(Stock(BoostersName::ANIMAL_SPRAY), 1);
    EXPECT_EQ(Uses(BoostersName::ANIMAL_SPRAY), 0);
    EXPECT_TRUE(field->HintsControllerInstance()->IsEnabled());
    for (const auto& id : {BoostersName::BUTTERFLY_NET, BoostersName::RAKE, BoostersName::SEEDS, BoostersName::ANIMAL_SPRAY})
        EXPECT_TRUE(Button(id)->Sprite()->touchable()) << id;
}

// The fox fixture: the spray's wiggle, then the fox's own clouds, then the board takes it off.
TEST_P(BoostersPlay, TheSprayTakesAFoxAwayUnderItsClouds)
{
    Start("Level50.xml", {{"animalSpray", 1}});
    WaitForRestAndStock();
    const auto field = GamePlay::LevelFieldInstance();
    const auto fox = std::static_pointer_cast<FoxItem>(field->GetItem(2, 2));
    ASSERT_TRUE(fox->IsFox());
    auto& spray = field->AnimalSprayBooster()->Frame();
    StartAiming(BoostersName::ANIMAL_SPRAY, spray);
    const int moves = Moves();
    Pick(2, 2);
    run->Step(3);
    EXPECT_TRUE(field->AnimalSprayBooster()->IsWiggling());
    ASSERT_TRUE(run->StepUntil([&] { return !fox->IsBurrowShown(); }, 60)) << "the clouds hide the fox";
    EXPECT_TRUE(field->GetItem(2, 2)->IsFox()) << "still on the board under its clouds";
    ASSERT_TRUE(run->StepUntil([&] { return !field->GetItem(2, 2)->IsFox(); }, 90));
    ASSERT_TRUE(run->StepUntil([&] { return !spray.IsActive() && field->LevelFlowInstance()->IsAtRest(); }, 300));
    EXPECT_FALSE(field->GetItem(2, 2)->IsFox());
    EXPECT_NE(field->LevelDataInstance()->GetType(2, 2), Item::FOX);
    EXPECT_EQ(Moves(), moves);
    EXPECT_EQ(Stock(BoostersName::ANIMAL_SPRAY), 0);
}

// A tap is a touch that began on the button and ended over its pictures; on phones a second
// finger anywhere voids it.
TEST_P(BoostersPlay, AButtonTakesOnlyATapThatEndsOverIt)
{
    Start("Level72.xml", {{"rake", 1}});
    WaitForRestAndStock();
    const auto rake = Button(BoostersName::RAKE);
    const engine::Point at = Centre(*rake->Background());
    touches->press(at.x, at.y);
    run->Step();
    touches->release(at.x + 60, at.y - 60);
    run->Step(30);
    EXPECT_FALSE(rake->IsActiveNow()) << "released away from the button";
    if (Mobile()) {
        touches->press(20, 200, 1);
        run->Step();
        Tap(at);
        touches->release(20, 200, 1);
        run->Step(30);
        EXPECT_FALSE(rake->IsActiveNow()) << "a second finger was down";
    }
    // Released on the counter's corner that juts out past the button's background, it still counts.
    engine::Rectangle button, counter;
    rake->Background()->getBounds(nullptr, button);
    rake->CounterBackground()->getBounds(nullptr, counter);
    const float middleX = button.x + button.width / 2, middleY = button.y + button.height / 2;
    // Half way between the background's edge and the counter's, on the side it juts out.
    const float x = counter.x + counter.width / 2 < middleX ? (counter.x + button.x) / 2 : (counter.right() + button.right()) / 2;
    const float y = counter.y + counter.height / 2 < middleY ? (counter.y + button.y) / 2 : (counter.bottom() + button.bottom()) / 2;
    ASSERT_FALSE(button.contains(engine::Point(x, y))) << "the corner lies beyond the background";
    touches->press(middleX, middleY);
    run->Step();
    touches->release(x, y);
    run->Step();
    EXPECT_TRUE(rake->IsActiveNow());
}

INSTANTIATE_TEST_SUITE_P(Variants, BoostersPlay, ::testing::Values(GameRun::Variant::Mobile, GameRun::Variant::Web), Name);

namespace {

// What one net does to the piece it is aimed at.
enum class Take {
    ToGoal,    // the piece leaves and its goal counts one
    Removed,   // the piece leaves and nothing is credited
    LayerOff,  // the piece stays with one layer less
    Beehive,   // a beehive stands in the cell at once
    Nothing,   // no target: the net goes on aiming
};

// Internal type codes: what the board model holds.
constexpr int GREEN = Item::FIRST_BERRY + 2;
constexpr int FIRES = -1;  // the extinguish-fires goal's count among the credits

struct NetShot {
    // The first cell, in reading order, whose model type answers this.
    std::function<bool(int type)> target;
    Take take;
    int goal = 0;  // with ToGoal: the credit that rises
    // Plain berries refill, so only the credits tell what became of them.
    bool counted = true;
};

struct NetCase {
    const char* name;
    const char* goal;  // the level's Goal block
    std::vector<NetShot> shots;
};

const char* const RED_GOAL = "<CollectResources><redBerry count=\"40\"/></CollectResources>";
const char* const FLOWER_AND_HAMSTER_GOAL = "<CollectResources><hamster count=\"2\"/><flower count=\"2\"/></CollectResources>";
const char* const FIRES_GOAL = "<ExtinguishFires><count value=\"3\"/></ExtinguishFires>";

std::function<bool(int)> Is(bool (*kind)(int)) { return kind; }
std::function<bool(int)> Type(int type) { return [type](int t) { return t == type; }; }

std::string CaseName(const ::testing::TestParamInfo<NetCase>& info) { return info.param.name; }

class NetTakes : public BoostersPlaySupport, public ::testing::WithParamInterface<NetCase> {
protected:
    // The board of every kind the net meets, under the case's goal.
    void StartLevel()
    {
        std::ifstream in(ZESTREL_SOURCE_DIR "/tests/integration/GamePlay/NetTakesLevel.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string level = text.str();
        const size_t from = level.find("<Goal>") + 6;
        level.replace(from, level.find("</Goal>") - from, GetParam().goal);
        const auto path = std::filesystem::path(::testing::TempDir()) / (std::string("NetTakes_") + GetParam().name + ".xml");
        std::ofstream(path) << level;
        StartFile(path.string(), {{"butterflyNet", static_cast<int>(GetParam().shots.size())}}, true);
    }
    static bool Find(const std::function<bool(int)>& target, int& x, int& y)
    {
        for (y = 0; y < Board().Height(); ++y)
            for (x = 0; x < Board().Width(); ++x)
                if (target(Board().GetType(x, y)))
                    return true;
        return false;
    }
    static int Count(const std::function<bool(int)>& kind)
    {
        int count = 0;
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x)
                count += kind(Board().GetType(x, y)) ? 1 : 0;
        return count;
    }
    // Every goal's count so far, the fires' under FIRES.
    static std::map<int, int> Credits()
    {
        std::map<int, int> credits;
        const auto goals = ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance();
        if (const auto resources = goals->GetCollectResourceGoals())
            for (int i = 0; i < resources->GoalsCount(); ++i)
                credits[resources->GetItemCollectGoalRef(i)->Type()] = resources->GetItemCollectGoalRef(i)->Collected();
        if (const auto fires = goals->GetExtinguishFiresGoal())
            credits[FIRES] = fires->Extinguished();
        return credits;
    }
    static int Layers(int x, int y) { return GamePlay::LevelFieldInstance()->LevelFieldMatchingInstance()->LayersCount(x, y); }
};

}  // namespace

// The net over every kind of piece on a real board: who takes it, what stays, what is credited.
TEST_P(NetTakes, OnePieceAsTheTableSays)
{
    StartLevel();
    WaitForRestAndStock();
    const auto field = GamePlay::LevelFieldInstance();
    auto& net = field->ButterflyNetBooster()->Frame();
    const int moves = Moves();
    int uses = 0;
    for (size_t shot = 0; shot < GetParam().shots.size(); ++shot) {
        const NetShot& aim = GetParam().shots[shot];
        SCOPED_TRACE("shot " + std::to_string(shot + 1));
        int x = 0, y = 0;
        ASSERT_TRUE(Find(aim.target, x, y)) << "no such piece on the board";
        const int type = Board().GetType(x, y);
        const auto& kind = aim.target;
        const int before = Count(kind);
        const int layers = Layers(x, y);
        auto credits = Credits();
        const int stock = Stock(BoostersName::BUTTERFLY_NET);
        StartAiming(BoostersName::BUTTERFLY_NET, net);
        Pick(x, y);
        if (aim.take == Take::Nothing) {
            run->Step(30);
            EXPECT_TRUE(net.IsActive()) << "still aiming";
            EXPECT_EQ(Board().GetType(x, y), type);
            EXPECT_EQ(Stock(BoostersName::BUTTERFLY_NET), stock);
            EXPECT_EQ(Credits(), credits);
            Tap(Centre(*ControlPanel().CancelButton()));
            ASSERT_TRUE(run->StepUntil([&] { return !net.IsActive(); }, 60));
            continue;
        }
        // Read when the use is recorded: the turn flow starts on that frame, before any
        // refill can match.
        ASSERT_TRUE(run->StepUntil([&] { return Stock(BoostersName::BUTTERFLY_NET) < stock; }, 300));
        EXPECT_EQ(Stock(BoostersName::BUTTERFLY_NET), stock - 1);
        EXPECT_EQ(Uses(BoostersName::BUTTERFLY_NET), ++uses);
        switch (aim.take) {
        case Take::ToGoal:
        case Take::Removed:
            if (aim.counted) {
                EXPECT_EQ(Count(kind), before - 1);
            }
            if (aim.take == Take::ToGoal)
                ++credits[aim.goal];
            break;
        case Take::LayerOff:
            EXPECT_EQ(Board().GetType(x, y), type);
            EXPECT_EQ(Layers(x, y), layers - 1);
            break;
        case Take::Beehive:
            EXPECT_EQ(Board().GetType(x, y), Item::BEEHIVE);
            EXPECT_TRUE(field->GetItem(x, y)->IsBeehive());
            break;
        case Take::Nothing: break;
        }
        EXPECT_EQ(Credits(), credits);
        WaitForRest();
        EXPECT_EQ(field->GetItem(x, y)->Type(), Board().GetType(x, y)) << "the view and the model agree";
    }
    EXPECT_EQ(Moves(), moves);
    run->Shot(std::string("net_takes_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, NetTakes, ::testing::Values(
    NetCase{"RedBerryToItsGoal", RED_GOAL, {{Type(RED), Take::ToGoal, RED, false}}},
    NetCase{"GreenBerryNoTaker", RED_GOAL, {{Type(GREEN), Take::Removed, 0, false}}},
    NetCase{"IcedRedToItsGoal", RED_GOAL, {{Type(Item::FIRST_BERRY_ICE), Take::ToGoal, RED}}},
    NetCase{"IcedGreenVanishes", RED_GOAL, {{Type(Item::FIRST_BERRY_ICE + 2), Take::Removed}}},
    NetCase{"HamsterNoGoal", RED_GOAL, {{Is(Item::IsHamster), Take::Removed}}},
    NetCase{"HamsterToItsGoal", FLOWER_AND_HAMSTER_GOAL, {{Is(Item::IsHamster), Take::ToGoal, Item::ANY_HAMSTER}}},
    NetCase{"WallLayerByLayer", RED_GOAL, {{Is(Item::IsWall), Take::LayerOff}, {Is(Item::IsWall), Take::Removed}, {Is(Item::IsWall), Take::Removed}}},
    NetCase{"FlowerNoGoal", RED_GOAL, {{Is(Item::IsFlower), Take::LayerOff}, {Is(Item::IsFlower), Take::LayerOff}, {Is(Item::IsFlower), Take::Removed}}},
    NetCase{"FlowerToItsGoal", FLOWER_AND_HAMSTER_GOAL, {{Is(Item::IsFlower), Take::LayerOff}, {Is(Item::IsFlower), Take::LayerOff}, {Is(Item::IsFlower), Take::ToGoal, Item::FLOWER}}},
    NetCase{"FireNoGoal", RED_GOAL, {{Is(Item::IsFire), Take::Removed}, {Is(Item::IsFire), Take::LayerOff}, {Is(Item::IsFire), Take::Removed}}},
    NetCase{"FireToItsGoal", FIRES_GOAL, {{Is(Item::IsFire), Take::ToGoal, FIRES}}},
    NetCase{"ThornGoes", RED_GOAL, {{Is(Item::IsThorn), Take::Removed}}},
    NetCase{"HoneycombBecomesBeehive", RED_GOAL, {{Is(Item::IsHoneycomb), Take::Beehive}}},
    NetCase{"NoTargets", RED_GOAL, {{Is(Item::IsBeehive), Take::Nothing}, {Is(Item::IsHoney), Take::Nothing}, {Is(Item::IsFox), Take::Nothing}, {Is(Item::IsMole), Take::Nothing}}}),
    CaseName);

namespace {

struct ThornBlock {
    const char* name;
    std::string_view booster;
    BoosterTargeting& (*frame)(LevelField&);
    int x, y;  // the cell it is used on, away from the thorn
};

class BoosterStopsThorns : public BoostersPlaySupport, public ::testing::WithParamInterface<ThornBlock> {};

}  // namespace

// A booster used before any thorn has tried to grow since the last swap lets no thorn grow
// at the rest that follows it, though it destroys none; the thorn has a berry beside it.
TEST_P(BoosterStopsThorns, AtTheRestAfterIt)
{
    const ThornBlock& c = GetParam();
    StartFile(ZESTREL_SOURCE_DIR "/tests/integration/GamePlay/NetTakesLevel.xml", {{std::string(c.booster), 1}}, true);
    WaitForRestAndStock();
    const auto field = GamePlay::LevelFieldInstance();
    const auto step = field->ThornsInfectingHandlerInstance();
    ASSERT_FALSE(step->InfectedInThisMove()) << "the level start came to a rest";
    ASSERT_EQ(step->DestroyedThorns(), 0);
    const auto thorns = [] {
        int count = 0;
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x)
                count += Item::IsThorn(Board().GetType(x, y)) ? 1 : 0;
        return count;
    };
    ASSERT_EQ(thorns(), 1);
    StartAiming(c.booster, c.frame(*field));
    Pick(c.x, c.y);
    ASSERT_TRUE(run->StepUntil([&] { return Stock(c.booster) == 0; }, 300));
    WaitForRest();
    EXPECT_EQ(thorns(), 1) << "no thorn grew";
    EXPECT_FALSE(step->InfectedInThisMove());
    EXPECT_EQ(Uses(c.booster), 1);
    // As after the next accepted swap: the step grows again.
    step->ResetDestroyedThorns();
    EXPECT_TRUE(step->Infect([] {})) << "a berry stands next to the thorn";
    WaitForRest();
    EXPECT_EQ(thorns(), 2);
}

INSTANTIATE_TEST_SUITE_P(EachDestructiveBooster, BoosterStopsThorns, ::testing::Values(
    ThornBlock{"Net", BoostersName::BUTTERFLY_NET, [](LevelField& f) -> BoosterTargeting& { return f.ButterflyNetBooster()->Frame(); }, 0, 0},
    ThornBlock{"Rake", BoostersName::RAKE, [](LevelField& f) -> BoosterTargeting& { return f.RakeBooster()->Frame(); }, 2, 7},
    ThornBlock{"Spray", BoostersName::ANIMAL_SPRAY, [](LevelField& f) -> BoosterTargeting& { return f.AnimalSprayBooster()->Frame(); }, 6, 1}),
    [](const ::testing::TestParamInfo<ThornBlock>& info) { return std::string(info.param.name); });
