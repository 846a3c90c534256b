/*
 * Turns the weights under an XML node into running sums and draws a code from 1 to 6 in proportion
 * to them. Each InitFromXML passes its own name lookup to ReadWeights, which fills the table; the
 * getters only read it through Draw, so loading has to come first.
 */
#include "Common/Goals/RandomPatternGenerators.h"

#include "Common/Goals/PatternNames.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"

void RandomPatternGenerator::ReadWeights(const pugi::xml_node& node, NameOf nameOf)
{
    double sum = 0;
    mProbability[0] = 0;
    for (int k = 1; k <= 6; ++k) {
        // A weight that is not a number stays NaN and makes every draw fail.
        sum += XmlValues::AttributeNumber(node.child(nameOf(k).c_str()), "value");
        mProbability[static_cast<size_t>(k)] = sum;
    }
}

int RandomPatternGenerator::Draw(const char* errorText) const
{
    const double r = RandomSource::Next() * mProbability[6];
    for (int k = 1; k <= 6; ++k) {
        // The first sum above r wins: weights 1, 0, 3, 0, 0, 0 give sums 1, 1, 4, 4, 4, 4, so r =
        // 2.5 returns 3, and the zero weight of 2 adds no span to hit.
        if (r < mProbability[static_cast<size_t>(k)]) return k;
    }
    // Reached when no sum exceeds r, for instance when all weights are zero.
    std::string table;
    for (int k = 1; k <= 6; ++k) table += "," + XmlValues::NumberToString(mProbability[static_cast<size_t>(k)]);
    UtilFunctions::FatalError(errorText + table);
}

void RandomPatternTypeGenerator::InitFromXML(const pugi::xml_node& typeProbability)
{
    ReadWeights(typeProbability, &ExternalPatternTypeProbabilityKeyNames::GetExternalNameByType);
}

int RandomPatternTypeGenerator::GetRandomPatternType() const
{
    return Draw("RandomPatternTypeGenerator::GetRandomPatternType - Wrong pattern probabilities: ");
}

void RandomPatternColorGenerator::InitFromXML(const pugi::xml_node& colorProbability)
{
    ReadWeights(colorProbability, &ExternalPatternColorProbabilityKeyNames::GetExternalNameByType);
}

int RandomPatternColorGenerator::GetRandomPatternColor() const
{
    return Draw("RandomPatternColorGenerator::GetRandomPatternColor - Wrong pattern probabilities: ");
}
