/*
 * Picks one variant of a numbered sound family and fetches it through the caller's getter.
 */
#include "Common/Resources/SoundRoutines.h"

#include "Common/Utils/RandomSource.h"

#include <cmath>

std::shared_ptr<engine::Sound> SoundRoutines::GetRandomSound(int /*first*/, int count,
    const std::function<std::shared_ptr<engine::Sound>(int)>& getter)
{
    // With count 3 and a random value of 0.6, floor(0.6 × 2 + 0.5) is 1, so getter(2) is called.
    const int r = static_cast<int>(std::floor(RandomSource::Cosmetic() * (count - 1) + 0.5));
    return getter ? getter(1 + r) : nullptr;
}
