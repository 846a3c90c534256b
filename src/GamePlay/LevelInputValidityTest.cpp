/*
 * Gathers the moles, foxes and hamsters of the current field in one walk, then compares them in
 * pairs. A pair that breaks a rule is reported through FatalError with both positions in the
 * message, so the level's data can be corrected from the text alone.
 */
#include "GamePlay/LevelInputValidityTest.h"

#include <string>
#include <vector>

#include "Common/Structs/IntPoint.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"

namespace {

struct Animal {
    int x;
    int y;
    int type;
};

// A mole reaches the four side neighbours, a fox all eight cells around it; neither list holds the
// animal's own cell.
std::vector<IntPoint> GrabCells(const Animal& animal, bool fox)
{
    const int x = animal.x;
    const int y = animal.y;
    if (!fox)
        return {IntPoint(x + 1, y), IntPoint(x - 1, y), IntPoint(x, y + 1), IntPoint(x, y - 1)};
    return {IntPoint(x - 1, y - 1), IntPoint(x, y - 1), IntPoint(x + 1, y - 1), IntPoint(x - 1, y),
            IntPoint(x + 1, y),     IntPoint(x - 1, y + 1), IntPoint(x, y + 1), IntPoint(x + 1, y + 1)};
}

// Looks for a cell that both animals reach and whose item is not static for life. Moles at (2, 2)
// and (4, 2) share only (3, 2), so that one item decides; moles at (2, 2) and (5, 2) share
// nothing.
bool Conflict(const LevelField& field, const Animal& a, bool aFox, const Animal& b, bool bFox)
{
    for (const IntPoint& cellA : GrabCells(a, aFox))
        for (const IntPoint& cellB : GrabCells(b, bFox))
            if (cellA.x == cellB.x && cellA.y == cellB.y && !field.GetItem(cellA.x, cellA.y)->IsStaticAllItsLifetime())
                return true;
    return false;
}

std::string Cell(const Animal& animal)
{
    return "(" + std::to_string(animal.x) + ", " + std::to_string(animal.y) + ")";
}

}  // namespace

void LevelInputValidityTest::Test()
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    std::vector<Animal> moles, foxes, hamsters;
    field->ForEachItem([&](int x, int y, const std::shared_ptr<VisibleItem>& item) {
        if (item->IsMole())
            moles.push_back({x, y, item->Type()});
        else if (item->IsFox())
            foxes.push_back({x, y, item->Type()});
        else if (item->IsHamster())
            hamsters.push_back({x, y, item->Type()});
    });
    // Starting b at a + 1 compares each pair once and never an animal with itself.
    for (size_t a = 0; a < moles.size(); ++a)
        for (size_t b = a + 1; b < moles.size(); ++b)
            if (Conflict(*field, moles[a], false, moles[b], false))
                UtilFunctions::FatalError("Two moles can grab from each other: moleA" + Cell(moles[a]) + " moleB" + Cell(moles[b]));
    for (size_t a = 0; a < foxes.size(); ++a)
        for (size_t b = a + 1; b < foxes.size(); ++b)
            if (Conflict(*field, foxes[a], true, foxes[b], true))
                UtilFunctions::FatalError("Two foxes can grab from each other: foxA" + Cell(foxes[a]) + " foxB" + Cell(foxes[b]));
    // Foxes and moles come from separate lists, so here the full cross product is needed.
    for (const Animal& fox : foxes)
        for (const Animal& mole : moles)
            if (Conflict(*field, fox, true, mole, false))
                UtilFunctions::FatalError("Fox and mole can grab from each other: fox" + Cell(fox) + " mole" + Cell(mole));
    // Distance plays no part here: an equal type is enough, wherever the two stand.
    for (size_t a = 0; a < hamsters.size(); ++a)
        for (size_t b = a + 1; b < hamsters.size(); ++b)
            if (hamsters[a].type == hamsters[b].type)
                UtilFunctions::FatalError("More than one hamster of same type: hamster1" + Cell(hamsters[a]) + " hamster2"
                                          + Cell(hamsters[b]));
}
