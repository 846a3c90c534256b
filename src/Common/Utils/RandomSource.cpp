#include "Common/Utils/RandomSource.h"

#include <random>
#include <utility>

namespace {

std::mt19937_64& Engine()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

std::function<double()>& Override()
{
    static std::function<double()> generator;
    return generator;
}

} // namespace

double RandomSource::Next()
{
    if (Override()) {
        return Override()();
    }
    // 53 random bits give every representable double in [0, 1) on the usual grid.
    return static_cast<double>(Engine()() >> 11) * 0x1.0p-53;
}

void RandomSource::Seed(std::uint64_t seed)
{
    Engine().seed(seed);
}

void RandomSource::SetGenerator(std::function<double()> generator)
{
    Override() = std::move(generator);
}
