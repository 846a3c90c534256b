#include "Common/LevelData/LevelFileCheck.h"

#include "Common/Constants/GamePlayConstants.h"
#include "Common/LevelData/XmlValues.h"

#include <cctype>
#include <cstddef>

namespace {

std::size_t CountNumbers(const char* text)
{
    std::size_t count = 0;
    bool inNumber = false;
    for (const char* c = text; c && *c; ++c) {
        const bool digit = std::isdigit(static_cast<unsigned char>(*c)) != 0;
        if (digit && !inNumber)
            ++count;
        inNumber = digit;
    }
    return count;
}

std::string Whole(const pugi::xml_node& root, const char* name, int& value)
{
    const pugi::xml_node element = root.child(name);
    if (!element)
        return "<" + std::string(name) + "> is missing";
    const double number = XmlValues::ToNumber(element.text().get());
    if (number != number || number != static_cast<double>(XmlValues::NumberToInt(number)))
        return "<" + std::string(name) + "> must hold a whole number, got \"" + element.text().get() + "\"";
    value = XmlValues::NumberToInt(number);
    return {};
}

} // namespace

std::string LevelFileCheck::Problem(const pugi::xml_node& level)
{
    const pugi::xml_node root = XmlValues::Root(level);
    int width = 0, height = 0, moves = 0, one = 0, two = 0, three = 0, top = 0;
    for (const auto& [name, value] : {std::pair<const char*, int*>{"width", &width}, {"height", &height},
             {"moves", &moves}, {"oneStarScore", &one}, {"twoStarsScore", &two}, {"threeStarsScore", &three},
             {"maxLevelScore", &top}})
        if (std::string problem = Whole(root, name, *value); !problem.empty())
            return problem;
    const int side = GamePlayConstants::MAX_POSSIBLE_LEVEL_SIZE;
    if (width < 1 || width > side || height < 1 || height > side)
        return "the board is " + std::to_string(width) + "x" + std::to_string(height) + ", outside 1.." +
               std::to_string(side) + " (<width>, <height>)";
    if (moves < 1)
        return "<moves> must be at least 1, got " + std::to_string(moves);
    if (!(0 <= one && one <= two && two <= three && three <= top))
        return "star scores must rise: <oneStarScore> " + std::to_string(one) + " <= <twoStarsScore> " +
               std::to_string(two) + " <= <threeStarsScore> " + std::to_string(three) + " <= <maxLevelScore> " +
               std::to_string(top) + ", none below 0";
    const std::size_t cells = static_cast<std::size_t>(width * height);
    if (!root.child("startLevelData"))
        return "<startLevelData> is missing";
    if (const std::size_t count = CountNumbers(root.child("startLevelData").text().get()); count != cells)
        return "<startLevelData> holds " + std::to_string(count) + " values, the board has " + std::to_string(cells) +
               " cells";
    // These two may be left empty, which means none.
    for (const char* name : {"spawnCells", "grass"})
        if (const pugi::xml_node grid = root.child(name))
            if (const std::size_t count = CountNumbers(grid.text().get()); count != 0 && count != cells)
                return "<" + std::string(name) + "> holds " + std::to_string(count) + " values, the board has " +
                       std::to_string(cells) + " cells";
    return {};
}
