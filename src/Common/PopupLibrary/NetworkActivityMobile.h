#pragma once

#include "Common/PopupLibrary/NetworkActivity.h"

// The mobile overlay; the back key is ignored while it shows.
class NetworkActivityMobile : public NetworkActivity {
public:
    void turnOn(const std::string& message = "") override;
    void turnOff() override;
};
