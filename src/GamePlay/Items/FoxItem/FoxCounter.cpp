/*
 * Moves the inherited counter text by half a cell minus half its own size, plus 2, on both axes.
 */
#include "GamePlay/Items/FoxItem/FoxCounter.h"

#include "Common/Utils/RasterDigitText.h"

FoxCounter::FoxCounter()
    : AnimalCounter("FoxCounter")
{
    const double cell = CellSize();
    mCounterText->setX(static_cast<float>(cell / 2 - mCounterText->width() / 2 + 2));
    mCounterText->setY(static_cast<float>(cell / 2 - mCounterText->height() / 2 + 2));
}
