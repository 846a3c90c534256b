#pragma once

#include <array>
#include <string>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"

// Draws a concrete pattern kind or colour (1..6) by weights read from a level file; the
// two generators differ only in their names and texts.
class RandomPatternGenerator : public IDeleteable {
public:
    void Delete() override { mProbability.fill(0); }

protected:
    using NameOf = std::string (*)(int);
    void ReadWeights(const pugi::xml_node& node, NameOf nameOf);
    int Draw(const char* errorText) const;

    // Running sums of the weights, indexed 1..6; entry 0 is unused.
    std::array<double, 7> mProbability{};
};

class RandomPatternTypeGenerator : public RandomPatternGenerator {
public:
    void InitFromXML(const pugi::xml_node& typeProbability);
    int GetRandomPatternType() const;
};

class RandomPatternColorGenerator : public RandomPatternGenerator {
public:
    void InitFromXML(const pugi::xml_node& colorProbability);
    int GetRandomPatternColor() const;
};
