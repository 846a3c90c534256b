#pragma once

#include "GamePlay/Tutorials/SwapLessonBase.h"

// A lesson of one vertical swap: the screen darkens but for a block of cells, the swap's
// two cells alone take touches, and the first accepted swap gives everything back.
class SwapTutorial : public SwapLessonBase {
public:
    struct Setup {
        IntPoint holeFrom, holeTo;
        IntPoint upperCell, lowerCell;
        const char* messageKey;
        Placements placements;
    };

    explicit SwapTutorial(const Setup& setup);

    void OnLevelStart(Callback = nullptr) override;
    void OnStartSwap(Callback = nullptr) override;
    void OnSwapDone(Callback = nullptr) override;
    void OnResize() override;

    bool IsDone() const { return mIsDone; }
    const Setup& GetSetup() const { return mSetup; }

protected:
    engine::Shape DrawHoles() const override;

private:
    void TryShowMessage();
    engine::Rectangle Hole() const { return CellsRectangle(mSetup.holeFrom, mSetup.holeTo); }

    Setup mSetup;
    bool mIsDone = false;
    bool mLeaving = false;
};

// The first lesson: a line of three from one swap.
class BasicMechanicsTutorial : public SwapTutorial {
public:
    BasicMechanicsTutorial();
};

// Berries on grass count more: the same lesson over a wider block.
class MultipliersTutorial : public SwapTutorial {
public:
    MultipliersTutorial();
};
