#pragma once

#include "Common/PopupLibrary/NetworkActivity.h"

#include <array>

namespace engine {
class Image;
}

// The mobile overlay: an antenna whose bars come and go; the back key is ignored while it shows.
class NetworkActivityMobile : public NetworkActivity {
public:
    void turnOn(const std::string& message = "") override;
    void turnOff() override;
    int VisibleBars() const;

protected:
    void BuildVariant() override;
    void LayoutVariant() override;
    void RestartAnimation() override;
    void StepAnimation() override;

private:
    std::array<std::shared_ptr<engine::Image>, 3> mBars;
    bool animation_increase = true;
    int animation_counter = 0;
};
