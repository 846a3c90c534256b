#include "GamePlay/Items/MoleItem/MoleCounter.h"

#include "Common/Utils/RasterDigitText.h"

MoleCounter::MoleCounter()
    : AnimalCounter("MoleCounter")
{
    const double cell = CellSize();
    const double w = mCounterText->width();
    const double h = mCounterText->height();
    // One digit's box touches the cell's top edge and juts 2 units past its right edge.
    mCounterText->setPivotX(static_cast<float>(w / 2));
    mCounterText->setPivotY(static_cast<float>(h / 2));
    mCounterText->setX(static_cast<float>(cell / 2 - w / 2 + 2));
    mCounterText->setY(static_cast<float>(-cell / 2 + h / 2));
}
