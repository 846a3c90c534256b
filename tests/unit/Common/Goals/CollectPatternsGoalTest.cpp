/*
 * Checks a goal made of shape-and-colour patterns that have to be met one after another.
 * ReadPatterns wraps pattern nodes in a small level document and lets the goal read it, so a test
 * supplies just the nodes. The goal is then asked through MatchWithCurrentPattern, which judges
 * the current pattern without moving on, and is advanced by AchieveCurrentPatternAndMoveToNext.
 * Further tests cover kinds and colours drawn at random while reading, the exact error text for
 * bad nodes, and the independence of clones.
 */
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/PatternColor.h"
#include "Common/Goals/PatternNames.h"
#include "Common/Goals/PatternType.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "unit/Common/ScriptedRandom.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;

namespace {

// The parsed document is local and is destroyed on return, so the goal must have taken what it
// needs from the nodes during InitFromXML.
std::shared_ptr<CollectPatternsGoal> ReadPatterns(const std::string& patterns)
{
    pugi::xml_document document;
    const std::string xml = "<Level><Goal><CollectPatterns>" + patterns + "</CollectPatterns></Goal></Level>";
    EXPECT_TRUE(document.load_string(xml.c_str()));
    auto goal = std::make_shared<CollectPatternsGoal>();
    goal->InitFromXML(document);
    return goal;
}

}  // namespace

TEST(PatternGoal, PatternsAreTakenInOrder)
{
    auto goal = ReadPatterns("<Pattern type=\"threeInLine\" color=\"red\"/><Pattern type=\"threeInLine\" color=\"white\"/>"
                             "<Pattern type=\"fourInLine\" color=\"any\"/>");
    ASSERT_EQ(goal->PatternsCount(), 3);
    EXPECT_EQ(goal->CollectedPatterns(), 0);
    // Two successful matches in a row leave the first pattern current; it takes the explicit
    // advance below to bring up the white one.
    EXPECT_TRUE(goal->MatchWithCurrentPattern(ShapeType::THREE_H_LINE, 1));
    EXPECT_TRUE(goal->MatchWithCurrentPattern(ShapeType::THREE_V_LINE, 13));  // a red iced berry
    EXPECT_FALSE(goal->MatchWithCurrentPattern(ShapeType::FOUR_H_LINE, 1));   // kinds agree exactly
    EXPECT_FALSE(goal->MatchWithCurrentPattern(ShapeType::THREE_H_LINE, 2));
    goal->AchieveCurrentPatternAndMoveToNext();
    EXPECT_FALSE(goal->MatchWithCurrentPattern(ShapeType::THREE_H_LINE, 1));
    EXPECT_TRUE(goal->MatchWithCurrentPattern(ShapeType::THREE_H_LINE, 2));
    goal->AchieveCurrentPatternAndMoveToNext();
    EXPECT_TRUE(goal->MatchWithCurrentPattern(ShapeType::FOUR_V_LINE, 5));
    EXPECT_TRUE(goal->MatchWithCurrentPattern(ShapeType::FOUR_V_LINE, 0));  // any colour takes a non-berry too
    EXPECT_FALSE(goal->IsGoalAchieved());
    goal->AchieveCurrentPatternAndMoveToNext();
    EXPECT_TRUE(goal->IsGoalAchieved());
    EXPECT_EQ(goal->CollectedPatterns(), 3);
    // Past the last pattern the current reference tests as false and matching simply answers
    // false. A further advance is what raises the fatal error, and its text reports 3 achieved out
    // of 3.
    EXPECT_FALSE(goal->GetCurrentPatternGoalRef());
    EXPECT_FALSE(goal->MatchWithCurrentPattern(ShapeType::FOUR_V_LINE, 5));
    // The expected texts for this FatalText, from LevelTestSupport, have no "[Error]" lead and no
    // ";l=0" tail, unlike those compared through unittest::FatalText.
    EXPECT_EQ(FatalText([&] { goal->AchieveCurrentPatternAndMoveToNext(); }),
              "CollectPatternsGoal::CurrentPatternIsAchieved - all patterns were achieved: achieved3, from: 3");
}

TEST(PatternGoal, KindsMatchTheirShapeTypes)
{
    struct Case {
        const char* name;
        // Kinds with fewer than four shapes repeat them to fill the row: a line has a vertical and
        // a horizontal form, the cross just one. Duplicates do not disturb the search below.
        int matching[4];
    };
    const Case cases[] = {
        {"threeInLine", {ShapeType::THREE_V_LINE, ShapeType::THREE_H_LINE, ShapeType::THREE_V_LINE, ShapeType::THREE_H_LINE}},
        {"fourInLine", {ShapeType::FOUR_V_LINE, ShapeType::FOUR_H_LINE, ShapeType::FOUR_V_LINE, ShapeType::FOUR_H_LINE}},
        {"fiveInLine", {ShapeType::FIVE_V_LINE, ShapeType::FIVE_H_LINE, ShapeType::FIVE_V_LINE, ShapeType::FIVE_H_LINE}},
        {"g", {ShapeType::G_LEFT_UP, ShapeType::G_RIGHT_UP, ShapeType::G_LEFT_DOWN, ShapeType::G_RIGHT_DOWN}},
        {"t", {ShapeType::T_DOWN, ShapeType::T_RIGHT, ShapeType::T_UP, ShapeType::T_LEFT}},
        {"cross", {ShapeType::CROSS, ShapeType::CROSS, ShapeType::CROSS, ShapeType::CROSS}},
    };
    for (const Case& c : cases) {
        auto goal = ReadPatterns(std::string("<Pattern type=\"") + c.name + "\" color=\"green\"/>");
        // Colour 3 is the green berry the pattern asks for, so the shape alone decides the result
        // over types 1 to 22.
        for (int type = 1; type <= 22; ++type) {
            const bool expected = std::find(std::begin(c.matching), std::end(c.matching), type) != std::end(c.matching);
            EXPECT_EQ(goal->MatchWithCurrentPattern(type, 3), expected) << c.name << " against " << type;
            // Colour 4 must fail even for the shapes in the row, which shows that shape and colour
            // both have to fit.
            EXPECT_FALSE(goal->MatchWithCurrentPattern(type, 4)) << c.name;
        }
    }
}

TEST(PatternGoal, RandomKindAndColourAreDrawnWhenRead)
{
    // The first draw goes to the kind and the second to the colour. With g as the sole weighted
    // kind, 0.0 gives g. Blue and violet weigh 2 each, so 0.99 of the total 4 is 3.96, which lies
    // past blue's stretch and gives violet.
    ScriptedRandom random({0.0, 0.99});
    auto goal = ReadPatterns("<Pattern type=\"random\" color=\"random\"><TypeProbability><g value=\"1\"/></TypeProbability>"
                             "<ColorProbability><blue value=\"2\"/><violet value=\"2\"/></ColorProbability></Pattern>");
    ASSERT_TRUE(goal->GetCurrentPatternGoalRef());
    EXPECT_EQ(goal->GetCurrentPatternGoalRef()->Type(), PatternType::G_PATTERN);
    EXPECT_EQ(goal->GetCurrentPatternGoalRef()->Color(), PatternColor::VIOLET_COLOR);
    // Counted after the getters were called, so reading the kind and colour back must not draw
    // again.
    EXPECT_EQ(random.Draws(), 2U);
    auto any = ReadPatterns("<Pattern type=\"t\" color=\"any\"/>");
    EXPECT_EQ(any->GetCurrentPatternGoalRef()->Color(), PatternColor::ANY_COLOR);
    // Still 2: a fixed kind with the colour "any" is read without drawing.
    EXPECT_EQ(random.Draws(), 2U);
}

TEST(PatternGoal, RefusedPatternNodes)
{
    const std::string zeroTable = ",0,0,0,0,0,0";
    struct Case {
        std::string patterns;
        // The complete message, compared for equality. The wrong-node message ends with the node's
        // text, which is empty for a childless node, while the duplicate-table messages end with
        // the whole node written out as XML.
        std::string text;
    };
    // The figures in the probability messages behave as running totals. A weight of "x" for g
    // turns its own entry and the two after it into NaN, while the three entries before it stay 0.
    const Case cases[] = {
        {"<Pattern type=\"threeInLine\"/>", "CollectPatternsGoal::InitFromXML - wrong pattern node: "},
        {"<Pattern color=\"red\">text</Pattern>", "CollectPatternsGoal::InitFromXML - wrong pattern node: text"},
        {"<Pattern type=\"square\" color=\"red\"/>", "ExternalToInternalPatternsTypeMap::GetInternalTypeByExternal - wrong type: square"},
        {"<Pattern type=\"t\" color=\"pink\"/>", "ExternalToInternalPatternsColorMap::GetInternalColorByExternal - wrong color: pink"},
        {"<Pattern type=\"random\" color=\"red\"/>",
         "CollectPatternsGoal::InitFromXML - if pattern type is random it must have TypeProbability node: "},
        {"<Pattern type=\"random\" color=\"red\"><TypeProbability/><TypeProbability/></Pattern>",
         "CollectPatternsGoal::InitFromXML - only one node TypeProbability is allowed <Pattern type=\"random\" color=\"red\"><TypeProbability/>"
         "<TypeProbability/></Pattern>"},
        {"<Pattern type=\"random\" color=\"red\"><TypeProbability><g value=\"0\"/></TypeProbability></Pattern>",
         "RandomPatternTypeGenerator::GetRandomPatternType - Wrong pattern probabilities: " + zeroTable},
        {"<Pattern type=\"random\" color=\"red\"><TypeProbability><g value=\"x\"/></TypeProbability></Pattern>",
         "RandomPatternTypeGenerator::GetRandomPatternType - Wrong pattern probabilities: ,0,0,0,NaN,NaN,NaN"},
        {"<Pattern type=\"t\" color=\"random\"/>", "CollectPatternsGoal::InitFromXML - if pattern color is random it must have ColorProbability node "},
        {"<Pattern type=\"t\" color=\"random\"><ColorProbability/><ColorProbability/></Pattern>",
         "CollectPatternsGoal::InitFromXML - only one node ColorProbability is allowed <Pattern type=\"t\" color=\"random\"><ColorProbability/>"
         "<ColorProbability/></Pattern>"},
        {"<Pattern type=\"t\" color=\"random\"><ColorProbability/></Pattern>",
         "RandomPatternColorGenerator::GetRandomPatternColor - Wrong pattern probabilities: " + zeroTable},
    };
    for (const Case& c : cases) EXPECT_EQ(FatalText([&] { ReadPatterns(c.patterns); }), c.text) << c.patterns;
}

TEST(PatternGoal, EmptyGoalAndClones)
{
    // With no patterns, 0 of 0 are collected, so the goal counts as achieved from the start and
    // has no current pattern.
    auto empty = ReadPatterns("");
    EXPECT_TRUE(empty->IsGoalAchieved());
    EXPECT_EQ(empty->PatternsCount(), 0);
    EXPECT_EQ(empty->CollectedPatterns(), 0);
    EXPECT_FALSE(empty->GetCurrentPatternGoalRef());

    auto goal = ReadPatterns("<Pattern type=\"g\" color=\"red\"/><Pattern type=\"cross\" color=\"blue\"/>");
    auto copy = goal->Clone();
    // Advancing the copy alone must leave the source on its first pattern; shared progress would
    // move both to the cross.
    copy->AchieveCurrentPatternAndMoveToNext();
    EXPECT_EQ(goal->CollectedPatterns(), 0);
    EXPECT_EQ(goal->GetCurrentPatternGoalRef()->Type(), PatternType::G_PATTERN);
    EXPECT_EQ(copy->GetCurrentPatternGoalRef()->Type(), PatternType::CROSS_PATTERN);
    EXPECT_EQ(copy->GetCurrentPatternGoalRef()->Color(), PatternColor::BLUE_COLOR);
}

TEST(PatternGoal, NamesAndConstructionChecks)
{
    EXPECT_EQ(ExternalToInternalPatternsTypeMap::GetInternalTypeByExternal("random"), PatternType::RANDOM_PATTERN);
    EXPECT_EQ(ExternalToInternalPatternsColorMap::GetInternalColorByExternal("any"), PatternColor::ANY_COLOR);
    EXPECT_EQ(ExternalPatternTypeProbabilityKeyNames::GetExternalNameByType(6), "cross");
    EXPECT_EQ(ExternalPatternColorProbabilityKeyNames::GetExternalNameByType(5), "orange");
    // Type 7 has no probability key name, although PatternGoal accepts it as a pattern type below.
    EXPECT_EQ(FatalText([] { ExternalPatternTypeProbabilityKeyNames::GetExternalNameByType(7); }),
              "ExternalPatternTypeProbabilityKeyNames::GetExternalNameByType - wrong type: 7");
    EXPECT_EQ(FatalText([] { ExternalPatternColorProbabilityKeyNames::GetExternalNameByType(0); }),
              "ExternalPatternColorProbabilityKeyNames::GetExternalNameByType - wrong type: 0");
    // These pin the upper limits: 7 is the last accepted type and 8 the last accepted colour. The
    // empty text on the last check means that both limits together construct without an error.
    EXPECT_EQ(FatalText([] { PatternGoal(8, 1); }), "PatternGoal - invalid type: 8");
    EXPECT_EQ(FatalText([] { PatternGoal(1, 9); }), "PatternGoal - invalid color: 9");
    EXPECT_EQ(FatalText([] { PatternGoal(7, 8); }), "");
}
