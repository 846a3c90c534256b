// The level's view of the booster stock and the extra moves bought before a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/GameOptions/GamePlayParameters.h"
#include "GamePlay/Boosters/BoostersData.h"
#include "GamePlay/Boosters/OnLevelEnterBoostersActivator.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "unit/GamePlay/LevelTestSupport.h"

namespace {

class BoostersStock : public ::testing::Test {
protected:
    void SetUp() override
    {
        parameters = std::make_shared<GamePlayParameters>();
        parameters->MovesLeft(20);
        ZestrelGame::Slots().gamePlayParameters = parameters;
        GameDates::getInstance()->bought_boosters.clear();
    }
    void TearDown() override
    {
        ZestrelGame::Slots().gamePlayParameters.reset();
        GameDates::getInstance()->bought_boosters.clear();
    }
    static void Stock(const std::vector<BoughtBooster>& entries) { GameDates::getInstance()->bought_boosters = entries; }
    static double Held(const std::string& id)
    {
        double held = 0;
        for (const auto& entry : GameDates::getInstance()->bought_boosters)
            if (entry.id == id) held += entry.quantity;
        return held;
    }

    std::shared_ptr<GamePlayParameters> parameters;
};

}  // namespace

// Five moves for every unit, and every unit granted is spent: three units give 15 moves once,
// not 15, 10 and 5 over three levels.
TEST_F(BoostersStock, ExtraMovesAreFivePerUnitAndSpendEveryUnit)
{
    struct Case {
        std::vector<BoughtBooster> stock;
        int moves;
    };
    for (const Case& c : std::vector<Case>{
             {{}, 20},
             {{{"additional_moves_5", 1}}, 25},
             {{{"additional_moves_5", 3}}, 35},
             {{{"additional_moves_5", 1}, {"rake", 2}, {"additional_moves_5", 2}}, 35},
         }) {
        Stock(c.stock);
        parameters->MovesLeft(20);
        OnLevelEnterBoostersActivator activator;
        int calls = 0;
        activator.AutoActivateBoosters([&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(parameters->MovesLeft(), c.moves);
        EXPECT_EQ(Held("additional_moves_5"), 0);
        EXPECT_EQ(Held("rake"), c.stock.size() == 3 ? 2 : 0) << "other boosters stay in stock";
        EXPECT_EQ(LevelTestSupport::FatalText([&] { activator.AutoActivateBoosters([] {}); }),
                  "OnLevelEnterBoostersActivator::AutoActivateBoosters - is called twice");
    }
}

// The count on a button is the sum of the booster's entries; a use takes from the first.
TEST_F(BoostersStock, TheCountIsTheSumOfEntriesAndAUseDrawsOnTheFirst)
{
    Stock({{"rake", 2}, {"seeds", 1}, {"rake", 3}});
    BoostersData data;
    EXPECT_EQ(data.BoosterBoughtQuantity("rake"), 5);
    EXPECT_EQ(data.BoosterBoughtQuantity("seeds"), 1);
    EXPECT_EQ(data.BoosterBoughtQuantity("butterflyNet"), 0);
    data.OnUseBooster("rake");
    data.OnUseBooster("rake");
    EXPECT_EQ(data.BoosterBoughtQuantity("rake"), 3);
    ASSERT_EQ(GameDates::getInstance()->bought_boosters.size(), 2u);
    EXPECT_EQ(GameDates::getInstance()->bought_boosters[0].id, "seeds");
    // A use without stock changes no entry.
    data.OnUseBooster("butterflyNet");
    EXPECT_EQ(data.BoosterBoughtQuantity("rake"), 3);
}
