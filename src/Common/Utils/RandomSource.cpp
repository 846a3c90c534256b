#include "Common/Utils/RandomSource.h"

#include <random>
#include <utility>

namespace {

// One generator, or the function that stands in for it.
struct Source {
    std::mt19937_64 engine{std::random_device{}()};
    std::function<double()> generator;

    double Next()
    {
        if (generator)
            return generator();
        // 53 random bits give every representable double in [0, 1) on the usual grid.
        return static_cast<double>(engine() >> 11) * 0x1.0p-53;
    }
};

Source& Rules()
{
    static Source source;
    return source;
}

Source& Looks()
{
    static Source source;
    return source;
}

} // namespace

double RandomSource::Next()
{
    return Rules().Next();
}

void RandomSource::Seed(std::uint64_t seed)
{
    Rules().engine.seed(seed);
    // Looks seeded apart, so a seeded run draws the same looks too.
    Looks().engine.seed(seed ^ 0x9e3779b97f4a7c15ULL);
}

void RandomSource::SetGenerator(std::function<double()> generator)
{
    Rules().generator = std::move(generator);
}

double RandomSource::Cosmetic()
{
    return Looks().Next();
}

void RandomSource::SeedCosmeticFromGame()
{
    Looks().engine.seed(static_cast<std::uint64_t>(Next() * 0x1.0p53));
}

void RandomSource::SetCosmeticGenerator(std::function<double()> generator)
{
    Looks().generator = std::move(generator);
}
