#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class TextField;
}
class GoalsData;

// The goals strip of a finished level: each goal picture with its count, ticked on a won
// level and marked failed on a lost one. The complete and failed popups rebuild it per show.
class LevelEndGoals : public engine::DisplayObjectContainer {
public:
    enum class Kind { Taken, Failed };

    LevelEndGoals(Kind kind, const GoalsData& goals) : mKind(kind), mSource(&goals) {}
    // Deletes the popup's previous strip and puts a new one of the goals, centred at y 145.
    static std::shared_ptr<LevelEndGoals> Replace(engine::DisplayObjectContainer& popup,
        const std::shared_ptr<LevelEndGoals>& previous, Kind kind, const std::shared_ptr<GoalsData>& goals);
    void Build();
    void Delete();

    struct Goal {
        std::shared_ptr<engine::DisplayObjectContainer> widget;
        std::shared_ptr<engine::Image> mark;
        std::shared_ptr<engine::TextField> count;
    };
    const std::vector<Goal>& Goals() const { return mGoals; }

private:
    void AddGoal(const std::string& texture, const std::string& count, size_t index, size_t total, bool withText);

    Kind mKind;
    const GoalsData* mSource;
    std::vector<Goal> mGoals;
};
