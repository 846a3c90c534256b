/*
 * Reads an ordered list of patterns from a level and walks through it with a single index.
 * InitFromXML turns names into codes, draws random kinds and colours from the weights in the node,
 * and appends one PatternGoal per entry. MatchWithCurrentPattern only tests a shape; the caller
 * moves the index with AchieveCurrentPatternAndMoveToNext. The goal is achieved when the index has
 * passed the last pattern.
 */
#include "Common/Goals/CollectPatternsGoal.h"

#include <cstddef>
#include <sstream>
#include <string>

#include "Common/Goals/PatternColor.h"
#include "Common/Goals/PatternNames.h"
#include "Common/Goals/PatternType.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"

namespace {

// A pattern node as error texts show it: its markup when it has child elements, else its text.
std::string NodeText(const pugi::xml_node& node)
{
    // A node with only attributes gives an empty text here, because the markup is printed only
    // when there are child elements.
    if (node.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
        std::ostringstream out;
        node.print(out, "", pugi::format_raw);
        return out.str();
    }
    return node.text().get();
}

// The single child of that name, or fatal with the two texts when it is absent or repeated.
pugi::xml_node SingleChild(const pugi::xml_node& node, const char* name, const char* missingText, const char* repeatedText)
{
    pugi::xml_node first = node.child(name);
    // The checks rely on FatalError not returning, so the node handed back exists and is unique
    // among its siblings.
    if (!first) UtilFunctions::FatalError(missingText + NodeText(node));
    if (first.next_sibling(name)) UtilFunctions::FatalError(repeatedText + NodeText(node));
    return first;
}

// A random kind has no case because InitFromXML replaces it with a drawn one before the
// PatternGoal is built.
bool KindMatches(int patternType, int shapeType)
{
    switch (patternType) {
    case PatternType::THREE_IN_LINE_PATTERN: return ShapeType::IsThreeLine(shapeType);
    case PatternType::FOUR_IN_LINE_PATTERN: return ShapeType::IsFourLine(shapeType);
    case PatternType::FIVE_IN_LINE_PATTERN: return ShapeType::IsFiveLine(shapeType);
    case PatternType::G_PATTERN: return ShapeType::IsG(shapeType);
    case PatternType::T_PATTERN: return ShapeType::IsT(shapeType);
    case PatternType::CROSS_PATTERN: return ShapeType::IsCross(shapeType);
    default: return false;
    }
}

// ANY_COLOR accepts every item type, while RANDOM_COLOR would match none and has to be resolved
// before this point.
bool ColorMatches(int color, int itemType)
{
    switch (color) {
    case PatternColor::RED_COLOR: return Item::IsRedBerry(itemType);
    case PatternColor::WHITE_COLOR: return Item::IsWhiteBerry(itemType);
    case PatternColor::GREEN_COLOR: return Item::IsGreenBerry(itemType);
    case PatternColor::BLUE_COLOR: return Item::IsBlueBerry(itemType);
    case PatternColor::ORANGE_COLOR: return Item::IsOrangeBerry(itemType);
    case PatternColor::VIOLET_COLOR: return Item::IsVioletBerry(itemType);
    case PatternColor::ANY_COLOR: return true;
    default: return false;
    }
}

}  // namespace

// Both generators exist from construction, since InitFromXML uses them without a null check;
// Delete drops them, so no level with random patterns can be read after it.
CollectPatternsGoal::CollectPatternsGoal()
    : mRandomPatternTypeGenerator(std::make_shared<RandomPatternTypeGenerator>()),
      mRandomPatternColorGenerator(std::make_shared<RandomPatternColorGenerator>())
{
}

void CollectPatternsGoal::InitFromXML(const pugi::xml_node& level)
{
    pugi::xml_node element = XmlValues::Root(level).child("Goal").child("CollectPatterns");
    for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
        // Text and comment nodes between the patterns are skipped; an element of any name is taken
        // as a pattern.
        if (node.type() != pugi::node_element) continue;
        const std::string typeName = node.attribute("type").value();
        const std::string colorName = node.attribute("color").value();
        // pugixml gives an empty string for a missing attribute, so absent and empty values are
        // caught by the same test.
        if (typeName.empty() || colorName.empty()) {
            UtilFunctions::FatalError("CollectPatternsGoal::InitFromXML - wrong pattern node: " + NodeText(node));
        }
        int type = ExternalToInternalPatternsTypeMap::GetInternalTypeByExternal(typeName);
        int color = ExternalToInternalPatternsColorMap::GetInternalColorByExternal(colorName);
        if (type == PatternType::RANDOM_PATTERN) {
            pugi::xml_node weights = SingleChild(node, "TypeProbability",
                "CollectPatternsGoal::InitFromXML - if pattern type is random it must have TypeProbability node: ",
                "CollectPatternsGoal::InitFromXML - only one node TypeProbability is allowed ");
            // The one generator serves all random entries, so each entry loads its own weights
            // just before its draw.
            mRandomPatternTypeGenerator->InitFromXML(weights);
            type = mRandomPatternTypeGenerator->GetRandomPatternType();
        }
        if (color == PatternColor::RANDOM_COLOR) {
            pugi::xml_node weights = SingleChild(node, "ColorProbability",
                "CollectPatternsGoal::InitFromXML - if pattern color is random it must have ColorProbability node ",
                "CollectPatternsGoal::InitFromXML - only one node ColorProbability is allowed ");
            mRandomPatternColorGenerator->InitFromXML(weights);
            color = mRandomPatternColorGenerator->GetRandomPatternColor();
        }
        mToCollectPatterns.push_back(std::make_shared<PatternGoal>(type, color));
        // One entry is enough to move the index from -1 to 0. A level without entries keeps -1,
        // which IsGoalAchieved counts as achieved.
        mCurrentPatternGoalIdx = 0;
    }
}

// With three patterns the goal is open at indexes 0, 1 and 2 and achieved at 3.
bool CollectPatternsGoal::IsGoalAchieved() const
{
    return mCurrentPatternGoalIdx == -1 || mCurrentPatternGoalIdx >= PatternsCount();
}

std::shared_ptr<PatternGoal> CollectPatternsGoal::GetCurrentPatternGoalRef() const
{
    // This test also guards the lookup below: it rules out -1 and any index past the end before
    // the cast to an unsigned type.
    if (IsGoalAchieved()) return nullptr;
    return mToCollectPatterns[static_cast<size_t>(mCurrentPatternGoalIdx)];
}

// The index may step one past the last pattern but no further: with two patterns the first two
// calls bring it to 2, and a third is fatal.
void CollectPatternsGoal::AchieveCurrentPatternAndMoveToNext()
{
    if (mCurrentPatternGoalIdx >= PatternsCount()) {
        UtilFunctions::FatalError("CollectPatternsGoal::CurrentPatternIsAchieved - all patterns were achieved: achieved" +
                                  std::to_string(mCurrentPatternGoalIdx) + ", from: " + std::to_string(PatternsCount()));
    }
    ++mCurrentPatternGoalIdx;
}

bool CollectPatternsGoal::MatchWithCurrentPattern(int shapeType, int itemType) const
{
    auto pattern = GetCurrentPatternGoalRef();
    if (!pattern) return false;
    return KindMatches(pattern->Type(), shapeType) && ColorMatches(pattern->Color(), itemType);
}

// The drawn kinds and colours are copied rather than drawn again, so the copy asks for the same
// patterns and stands at the same position. Its generators are new ones from the constructor.
std::shared_ptr<CollectPatternsGoal> CollectPatternsGoal::Clone() const
{
    auto copy = std::make_shared<CollectPatternsGoal>();
    for (const auto& pattern : mToCollectPatterns) copy->mToCollectPatterns.push_back(pattern->Clone());
    copy->mCurrentPatternGoalIdx = mCurrentPatternGoalIdx;
    return copy;
}

// Leaves the list empty, after which IsGoalAchieved returns true for any index this class can
// hold. The null checks allow a repeated call.
void CollectPatternsGoal::Delete()
{
    for (auto& pattern : mToCollectPatterns) pattern->Delete();
    mToCollectPatterns.clear();
    if (mRandomPatternTypeGenerator) mRandomPatternTypeGenerator->Delete();
    if (mRandomPatternColorGenerator) mRandomPatternColorGenerator->Delete();
    mRandomPatternTypeGenerator.reset();
    mRandomPatternColorGenerator.reset();
}
