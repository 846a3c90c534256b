#pragma once

#include "Common/PopupLibrary/NetworkActivity.h"

#include <array>

namespace engine {
class Image;
}

// The web overlay: berries that come into view one by one.
class NetworkActivityWeb : public NetworkActivity {
public:
    int VisibleBerries() const;

protected:
    void BuildVariant() override;
    void LayoutVariant() override;
    void RestartAnimation() override;
    void StepAnimation() override;

private:
    static constexpr int frames_per_change = 40;
    std::array<std::shared_ptr<engine::Image>, 5> mBerries;
    int step = 0;
    int delay = frames_per_change;
};
