#pragma once

#include <memory>
#include <string>

#include "GamePlay/Tutorials/ITutorial.h"

// The level's lesson, picked by the level file's tutorial id, and the one way the level's
// moments reach it. Nothing records that a lesson was seen: it runs at every entry.
class Tutorials : public ITutorial {
public:
    static constexpr const char* EVT_NAME_TUTORIAL = "Tutorial";

    Tutorials();

    // The lesson for an id, or null for an id that names none.
    static std::shared_ptr<ITutorial> CreateLesson(const std::string& id);

    const std::string& TutorialID() const { return mTutorialID; }
    const std::shared_ptr<ITutorial>& Lesson() const { return mTutorial; }

    void OnLevelStart(Callback onComplete = nullptr) override;
    void OnBerryCatchingModeEnter(Callback onComplete = nullptr) override;
    void OnSwapDone(Callback onComplete = nullptr) override;
    void OnStartSwap(Callback onComplete = nullptr) override;
    void OnLevelArrangeDone(Callback onComplete = nullptr) override;
    void OnMovesRunOut(Callback onEnded) override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    std::string mTutorialID;
    std::shared_ptr<ITutorial> mTutorial;
};
