#pragma once

// One way a single step of a piece completes a line of three: offsets from the moving
// piece of the two other line cells and of the neighbour it swaps with (its destination).
struct SwapToMathCombination {
    int secondItemX;
    int secondItemY;
    int thirdItemX;
    int thirdItemY;
    int hindranceItemX;
    int hindranceItemY;
};
