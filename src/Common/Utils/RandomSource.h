#pragma once

#include <cstdint>
#include <functional>

// The game's one source of randomness: uniform reals in [0, 1). Unseeded by default;
// tests seed it or replace it with a scripted sequence.
class RandomSource {
public:
    RandomSource() = delete;

    static double Next();

    // Seeds the looks' generator too, apart from the game's.
    static void Seed(std::uint64_t seed);
    // Replaces the generator (values must lie in [0, 1)); an empty function restores the
    // built-in one.
    static void SetGenerator(std::function<double()> generator);

    // Looks only (explosions, sparkles, sound picks, the goal's ring, idle fidgets): a
    // generator of its own, so a change of look never moves a seeded board. Uniform in [0, 1).
    static double Cosmetic();
    // Seeds the looks' generator from one draw of the game's, at each level's start, so a
    // seeded run stays reproducible.
    static void SeedCosmeticFromGame();
    // Replaces the looks' generator (tests); an empty function restores the built-in one.
    static void SetCosmeticGenerator(std::function<double()> generator);
};
