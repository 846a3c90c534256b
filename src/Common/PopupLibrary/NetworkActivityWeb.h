#pragma once

#include "Common/PopupLibrary/NetworkActivity.h"

// The web overlay.
class NetworkActivityWeb : public NetworkActivity {
public:
    void turnOn(const std::string& /*message*/ = "") override { mOn = true; }
    void turnOff() override { mOn = false; }
};
