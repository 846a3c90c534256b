/*
 * Checks a level file before play and returns the first problem as text, or an empty string when
 * none is found. Problem first tests the plain numbers, the grid sizes and the spawn weights,
 * since these can be explained by element name. Only then does it build a throwaway LevelData and
 * go over the start board, turning the fatal errors of the real reader into messages. The order
 * matters, because later steps rely on the ranges tested earlier.
 */
#include "Common/LevelData/LevelFileCheck.h"

#include "Common/Constants/GamePlayConstants.h"
#include "Common/Items/Item.h"
#include "Common/Items/ItemsOutsideName.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/LevelData.h"
#include "Common/LevelData/StartLevelData.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/UtilFunctions.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

// Counts runs of digits, whatever separates them: "1, 22;3" gives 3. Null or empty text gives 0.
std::size_t CountNumbers(const char* text)
{
    std::size_t count = 0;
    bool inNumber = false;
    for (const char* c = text; c && *c; ++c) {
        // The cast is needed because isdigit is undefined for negative char values, which
        // non-ASCII bytes can have.
        const bool digit = std::isdigit(static_cast<unsigned char>(*c)) != 0;
        if (digit && !inNumber)
            ++count;
        inNumber = digit;
    }
    return count;
}

// Returns an empty string on success and writes the value only then.
std::string Whole(const pugi::xml_node& root, const char* name, int& value)
{
    const pugi::xml_node element = root.child(name);
    if (!element)
        return "<" + std::string(name) + "> is missing";
    const double number = XmlValues::ToNumber(element.text().get());
    // The first test catches NaN, the only number unequal to itself. The second catches fractions
    // and numbers too large for an int: no int equals 2.5.
    if (number != number || number != static_cast<double>(XmlValues::NumberToInt(number)))
        return "<" + std::string(name) + "> must hold a whole number, got \"" + element.text().get() + "\"";
    value = XmlValues::NumberToInt(number);
    return {};
}

// Formats a cell for the messages, as in "(3, 2)".
std::string Cell(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A fatal error's own text, without the "[Error] " and ";l=" + level that it wears.
std::string FatalText(const FatalErrorException& error)
{
    std::string text = error.what();
    // Searching from position 0 only makes this a test for the prefix; 8 is its length.
    if (text.rfind("[Error] ", 0) == 0)
        text.erase(0, 8);
    // Takes the last marker, so the same characters earlier in the message stay.
    if (const auto level = text.rfind(";l="); level != std::string::npos)
        text.erase(level);
    return text;
}

// The spawn weights: a typo would silently count as 0, and a level whose berry weights are
// all 0 fails at its first random berry (the level-end bonus draws them too).
std::string WeightsProblem(const pugi::xml_node& root)
{
    // Must match the types ItemsProbability reads, or a weight would go unchecked.
    constexpr std::array<int, 8> weighted = {1, 2, 3, 4, 5, 6, Item::HONEYCOMB, Item::BEEHIVE};
    double berries = 0;
    for (const int type : weighted) {
        const std::string name = std::string(ItemsOutsideName::ItemOutsideName(type)) + "_Probability";
        const pugi::xml_node element = root.child(name.c_str());
        // A weight may be left out; it then adds nothing to the sum.
        if (!element)
            continue;
        const double weight = XmlValues::ToNumber(element.text().get());
        // Written as a negation so that NaN, which fails every comparison, is refused as well.
        if (!(weight >= 0) || !std::isfinite(weight))
            return "<" + name + "> must be a number of 0 or more, got \"" + element.text().get() + "\"";
        // Honeycomb and beehive are checked but not summed: a level with only those two weights
        // still has no berry to draw.
        if (Item::IsBerry(type))
            berries += weight;
    }
    if (!(berries > 0))
        return "GetRandomBerryType - Wrong items probabilities (every berry's <..._Probability> is 0)";
    // A list without the attribute is accepted, as it only means that no chance was given.
    if (const pugi::xml_node gingers = root.child("GingersProperties"); gingers && gingers.attribute("probability")) {
        const double chance = XmlValues::ToNumber(gingers.attribute("probability").value());
        if (!(chance >= 0 && chance <= 1))
            return "<GingersProperties> probability must be from 0 to 1, got \"" +
                   std::string(gingers.attribute("probability").value()) + "\"";
    }
    return {};
}

// What the level field would refuse when it puts the start grid on the board. Raw codes
// only: the random berries must not draw from the game's random source here.
std::string BoardProblem(const Common::LevelData::LevelData& data)
{
    const auto& start = *data.StartLevelDataInstance();
    const int width = data.LevelWidth(), height = data.LevelHeight();
    // One code per cell, row by row, kept for the ginger test after the loops.
    std::vector<int> codes(static_cast<std::size_t>(width * height), Item::INVALID_ITEM);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int id = start.GetStartLevelDataCell(x, y);
            int code = Item::INVALID_ITEM;
            // Caught here rather than by the caller, because only here is the cell known and can
            // be added to the message.
            try {
                code = ItemsTypeConvertor::XMLTypeToNativeType_RAW(id);
            } catch (const FatalErrorException&) {
                return "ItemsTypeConvertor::XMLTypeToNativeType - unknown type: " + std::to_string(id) +
                       " (<startLevelData> at " + Cell(x, y) + ")";
            }
            // The fire lookup returns null for a missing entry, so the message is made here. The
            // mole and fox lookups below raise their own fatal error, which ReadingProblem
            // catches.
            if (code == Item::FIRE && !data.AllFiresPropertiesInstance()->GetFirePropertiesByLevelCoords(x, y))
                return "FireItem::OnItemPlacedInLevel - fire properties don't exist: " + std::to_string(x) + ", " +
                       std::to_string(y) + " (<FireProperties> needs an entry for it)";
            if (code == Item::MOLE)
                data.AllMolesPropertiesInstance()->GetMolePropertiesByLevelCoords(x, y);
            if (code == Item::FOX)
                data.AllFoxesPropertiesInstance()->GetFoxPropertiesByLevelCoords(x, y);
            // Any colour will do, since the ginger test asks only whether the cell is a berry.
            if (code == Item::RANDOM_BERRY)
                code = Item::FIRST_BERRY;
            else if (code == Item::RANDOM_BERRY_ICE)
                code = Item::FIRST_BERRY_ICE;
            // On a board 8 wide, cell (3, 2) goes to 2 * 8 + 3 = 19.
            codes[static_cast<std::size_t>(y * width + x)] = code;
        }
    const auto& gingers = *data.AllGingersPropertiesInstance();
    // Runs after the whole grid is converted, since a ginger can be on any cell.
    for (int i = 0; i < gingers.GetGingersCount(); ++i) {
        const int x = gingers.GetGingerProperties(i)->LevelX(), y = gingers.GetGingerProperties(i)->LevelY();
        const bool inside = x >= 0 && y >= 0 && x < width && y < height;
        // The bounds are tested first, so that the index is never computed from a cell off the
        // board.
        if (!inside || !Item::IsBerry(codes[static_cast<std::size_t>(y * width + x)]))
            return "<GingersProperties> puts a ginger at " + Cell(x, y) + ", which is not a berry of the " +
                   std::to_string(width) + "x" + std::to_string(height) + " board";
    }
    return {};
}

// Reads the level as the game will, so that whatever the reader or the start of play
// refuses is told now, not as a crash in the middle of a start.
std::string ReadingProblem(const pugi::xml_node& level)
{
    // A model of its own, so checking a file does not touch the level being played.
    const auto data = std::make_shared<Common::LevelData::LevelData>();
    std::string problem;
    try {
        // The level number 0 only shows up in messages.
        data->InitFromXML(level, 0);
        // Without a table each id but 0 would be unknown, so the board is not checked then.
        if (ItemsTypeConvertor::HasTable())
            problem = BoardProblem(*data);
    } catch (const FatalErrorException& error) {
        problem = FatalText(error);
    }
    // Reached after a fatal error as well, since it is caught above.
    data->Delete();
    return problem;
}

} // namespace

// Gives one problem at a time: the text of the first failed check, so a file with several faults
// needs several passes.
std::string LevelFileCheck::Problem(const pugi::xml_node& level)
{
    const pugi::xml_node root = XmlValues::Root(level);
    int width = 0, height = 0, moves = 0, one = 0, two = 0, three = 0, top = 0;
    for (const auto& [name, value] : {std::pair<const char*, int*>{"width", &width}, {"height", &height},
             {"moves", &moves}, {"oneStarScore", &one}, {"twoStarsScore", &two}, {"threeStarsScore", &three},
             {"maxLevelScore", &top}})
        if (std::string problem = Whole(root, name, *value); !problem.empty())
            return problem;
    // The board must fit before the cells are counted; this also keeps the product of the sides
    // small.
    const int side = GamePlayConstants::MAX_POSSIBLE_LEVEL_SIZE;
    if (width < 1 || width > side || height < 1 || height > side)
        return "the board is " + std::to_string(width) + "x" + std::to_string(height) + ", outside 1.." +
               std::to_string(side) + " (<width>, <height>)";
    if (moves < 1 || moves > MAX_MOVES)
        return "<moves> must be from 1 to " + std::to_string(MAX_MOVES) + ", got " + std::to_string(moves);
    // Equal scores are allowed: 0, 100, 100, 300 passes, while 200, 100, 300, 400 does not.
    if (!(0 <= one && one <= two && two <= three && three <= top))
        return "star scores must rise: <oneStarScore> " + std::to_string(one) + " <= <twoStarsScore> " +
               std::to_string(two) + " <= <threeStarsScore> " + std::to_string(three) + " <= <maxLevelScore> " +
               std::to_string(top) + ", none below 0";
    // The number of values each filled grid must hold, so 7 by 8 needs 56.
    const std::size_t cells = static_cast<std::size_t>(width * height);
    if (!root.child("startLevelData"))
        return "<startLevelData> is missing";
    // Unlike the two grids below, the start grid may not be empty, as a count of 0 never equals
    // the cells.
    if (const std::size_t count = CountNumbers(root.child("startLevelData").text().get()); count != cells)
        return "<startLevelData> holds " + std::to_string(count) + " values, the board has " + std::to_string(cells) +
               " cells";
    // These two may be left empty, which means none.
    for (const char* name : {"spawnCells", "grass"})
        if (const pugi::xml_node grid = root.child(name))
            if (const std::size_t count = CountNumbers(grid.text().get()); count != 0 && count != cells)
                return "<" + std::string(name) + "> holds " + std::to_string(count) + " values, the board has " +
                       std::to_string(cells) + " cells";
    // Comes before the full reading, which would take a bad weight as 0 without a word.
    if (std::string problem = WeightsProblem(root); !problem.empty())
        return problem;
    // The last step, as it builds the whole model and relies on the board size and the grid length
    // found good above.
    return ReadingProblem(level);
}
