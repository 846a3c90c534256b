/*
 * Matches lines of five and, for berries, widens the match from the line to the plain berries of
 * its colour across the board. Marking and reward counting scan the board separately with the same
 * colour test, so a change to what is taken has to be made in both. Other materials keep the base
 * behaviour.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/FiveLineShapeMatcher.h"

#include <string>

#include "Common/Items/Item.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeCells.h"

bool FiveLineShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    CheckMaterial("ShapeMatcher::DoMatch - unknown shape items general type: ");
    CalculateShapeItemsNeighborhoodInfectingData();
    if (GetShapeItemsGeneralType() == SHAPE_OF_BERRIES) {
        // Displacement is worked out before the neighbours are hit, and applied after.
        CalculateItemsDisplacementData();
        SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_FIVE_LINE_MATCH);
        SetItemsDisplacement();
        OfferMatchOfFivePivot();
    } else {
        SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_FIVE_LINE_MATCH);
    }
    return OnMatchStartingComplete();
}

void FiveLineShapeMatcher::MarkShapeForCollecting(ShapeData& shape)
{
    // The base marks the line itself, iced cells included; the scan below adds the rest of the
    // board.
    ShapeMatcher::MarkShapeForCollecting(shape);
    if (GetShapeItemsGeneralType() != SHAPE_OF_BERRIES) return;
    const int colour = GetShapeItemsTypeAsShapeOfBerries();
    // The scan compares item codes directly with this colour, so it has to be a plain-berry code.
    if (!Item::IsBerryWithoutIce(colour)) {
        UtilFunctions::FatalError("FiveLineShapeMatcher::MarkShapeForCollecting - items is not generic berry type: " + std::to_string(colour));
    }
    auto field = Field();
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            const int type = field->ItemType(x, y);
            // Ice outside the line keeps its berry; inside it the base marking already took it.
            if (type == colour) field->MarkItemForCollecting(x, y);
        }
    }
}

int FiveLineShapeMatcher::CountItemsToReward(ShapeData& shape)
{
    if (GetShapeItemsGeneralType() != SHAPE_OF_BERRIES) return ShapeMatcher::CountItemsToReward(shape);
    const int colour = GetShapeItemsTypeAsShapeOfBerries();
    if (!Item::IsBerryWithoutIce(colour)) {
        UtilFunctions::FatalError("FiveLineShapeMatcher::MarkShapeForCollecting - items is not berries without weeds: " + std::to_string(colour));
    }
    auto field = Field();
    int count = 0;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            const int type = field->ItemType(x, y);
            if (type == colour) {
                // A plain berry counts one plus its multiplier: 0 gives 1, 2 gives 3.
                count += field->Multiplier(x, y) + 1;
            } else if (Item::IsBerryWithIce(type) && Item::GetGenericBerryType(type) == colour && ShapeCells::Contains(shape, x, y)) {
                // An iced berry counts only inside the line, and without its multiplier. Four
                // plain berries at multiplier 0, one iced one in the line and three plain ones
                // elsewhere at multiplier 1 give 4 + 1 + 6 = 11.
                count += 1;
            }
        }
    }
    return count;
}
