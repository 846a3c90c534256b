#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "Common/Goals/PatternGoal.h"
#include "Common/Goals/RandomPatternGenerators.h"
#include "Common/Interfaces/IDeleteable.h"

// Shapes of given kinds and colours to make one after the other. Random kinds and
// colours are drawn once, when the file is read.
class CollectPatternsGoal : public IDeleteable {
public:
    CollectPatternsGoal();
    void InitFromXML(const pugi::xml_node& level);
    bool IsGoalAchieved() const;
    // Null once the goal is achieved.
    std::shared_ptr<PatternGoal> GetCurrentPatternGoalRef() const;
    int PatternsCount() const { return static_cast<int>(mToCollectPatterns.size()); }
    int CollectedPatterns() const { return mCurrentPatternGoalIdx < 0 ? 0 : mCurrentPatternGoalIdx; }
    void AchieveCurrentPatternAndMoveToNext();
    // Whether a shape of that ShapeType in pieces of that item code satisfies the current pattern.
    bool MatchWithCurrentPattern(int shapeType, int itemType) const;
    std::shared_ptr<CollectPatternsGoal> Clone() const;
    void Delete() override;

private:
    std::vector<std::shared_ptr<PatternGoal>> mToCollectPatterns;
    int mCurrentPatternGoalIdx = -1;
    std::shared_ptr<RandomPatternTypeGenerator> mRandomPatternTypeGenerator;
    std::shared_ptr<RandomPatternColorGenerator> mRandomPatternColorGenerator;
};
