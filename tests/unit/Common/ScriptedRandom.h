#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Common/Utils/RandomSource.h"

// Replaces the game's random source with a fixed sequence for the life of the object;
// the sequence repeats when it runs out.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<double> values) : mState(std::make_shared<State>())
    {
        mState->values = std::move(values);
        auto state = mState;
        RandomSource::SetGenerator([state] {
            const double value = state->values[state->next % state->values.size()];
            ++state->next;
            return value;
        });
    }
    ~ScriptedRandom() { RandomSource::SetGenerator(nullptr); }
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
