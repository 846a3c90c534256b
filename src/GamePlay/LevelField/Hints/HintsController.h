#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/FromToIntCoords.h"
#include "engine/anim/Animatable.h"

class HintTester;
class HintVisualiser;

// Shows an idle player a possible swap: after every 6 s of enabled time the move finder is
// asked and the two pieces pulse. The switch keeps no count: the last Enable or Disable wins.
class HintsController : public engine::Animatable, public IDeleteable {
public:
    static constexpr double HINT_REPEAT_TIME = 6;

    HintsController(std::shared_ptr<HintTester> tester, std::shared_ptr<HintVisualiser> visualiser);

    void Enable();
    void Disable();
    bool IsEnabled() const { return mEnabled; }
    const std::shared_ptr<HintTester>& HintTesterInstance() const { return mHintTester; }
    const std::shared_ptr<HintVisualiser>& HintVisualiserInstance() const { return mVisualiser; }
    void advanceTime(double seconds) override;
    void Delete() override;

private:
    std::shared_ptr<HintTester> mHintTester;
    std::shared_ptr<HintVisualiser> mVisualiser;
    FromToIntCoords mResult;
    double mTime = 0;
    bool mEnabled = false;
};
