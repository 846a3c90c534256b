#pragma once

#include "GamePlay/Items/IdleFigure.h"
#include "GamePlay/Items/MoleItem/MoleParts.h"

// The mole at rest, rolling its eyes now and then.
class MoleIdle : public IdleFigure {
public:
    MoleIdle();
    bool IsInEyeRollAnimation() const { return IsPlaying(); }
    void Delete() override;

private:
    void SetRestPose() override;
    void OnRunEnded() override;

    MoleParts mParts;
};
