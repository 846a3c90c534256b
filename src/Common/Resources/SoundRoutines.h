#pragma once

#include <functional>
#include <memory>

namespace engine {
class Sound;
}

class SoundRoutines {
public:
    SoundRoutines() = delete;
    // Variant 1 + round(random × (count − 1)) of a numbered family; the first argument is
    // the lowest variant's number, which every family starts at 1.
    static std::shared_ptr<engine::Sound> GetRandomSound(int first, int count,
        const std::function<std::shared_ptr<engine::Sound>(int)>& getter);
};
