#pragma once

#include <cstdint>
#include <functional>

// The game's one source of randomness: uniform reals in [0, 1). Unseeded by default;
// tests seed it or replace it with a scripted sequence.
class RandomSource {
public:
    RandomSource() = delete;

    static double Next();

    static void Seed(std::uint64_t seed);
    // Replaces the generator (values must lie in [0, 1)); an empty function restores the
    // built-in one.
    static void SetGenerator(std::function<double()> generator);
};
