#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Common/Utils/RandomSource.h"

// Replaces the game's random sources, the rules' and the looks', with one fixed sequence for
// the life of the object, drawn in call order; the sequence repeats when it runs out.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<double> values) : mState(std::make_shared<State>())
    {
        mState->values = std::move(values);
        auto state = mState;
        const auto draw = [state] {
            const double value = state->values[state->next % state->values.size()];
            ++state->next;
            return value;
        };
        RandomSource::SetGenerator(draw);
        RandomSource::SetCosmeticGenerator(draw);
    }
    ~ScriptedRandom()
    {
        RandomSource::SetGenerator(nullptr);
        RandomSource::SetCosmeticGenerator(nullptr);
    }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    std::size_t Draws() const { return mState->next; }

private:
    struct State {
        std::vector<double> values;
        std::size_t next = 0;
    };
    std::shared_ptr<State> mState;
};
