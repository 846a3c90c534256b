#pragma once

#include "GamePlay/Tutorials/SwapLessonBase.h"

// Matched berries fill the goals: step 1 lights the first goal's icon and a swap that
// makes its berries; after that swap's fall, step 2 does the same for the second goal.
// Input stays held to the taught swap until the second swap has started.
class ResourceGoalsTutorial : public SwapLessonBase {
public:
    static constexpr int UNKNOWN_STEP = 0;
    static constexpr int FIRST_STEP = 1;
    static constexpr int SECOND_STEP = 2;
    static constexpr int DONE_STEP = 3;

    ResourceGoalsTutorial();

    void OnLevelStart(Callback = nullptr) override;
    void OnStartSwap(Callback = nullptr) override;
    void OnLevelArrangeDone(Callback = nullptr) override;
    void OnResize() override;
    void OnMovesRunOut(Callback onEnded) override;

    int Step() const { return mStep; }
    // The stage bounds of the step's goal icon; false when the HUD shows no such goal.
    static bool GoalRectangle(int step, engine::Rectangle& out);
    static engine::Rectangle BoardRectangle(int step);

protected:
    engine::Shape DrawHoles() const override;

private:
    static IntPoint UpperCell(int step) { return {step == SECOND_STEP ? 4 : 2, 1}; }
    static IntPoint LowerCell(int step) { return {step == SECOND_STEP ? 4 : 2, 2}; }
    void StrewStepSparkles();
    void TryShowMessage();
    void TrySecondShowing();
    void Finish();

    int mStep = UNKNOWN_STEP;
    bool mArranged = false;
    bool mHandingOver = false;
    bool mOverlayShown = false;
    int mMessagesShown = 0;
    bool mEnding = false;
    Callback mOnEnded;
};
