#pragma once

#include <string>

// The modal please-wait overlay.
class NetworkActivity {
public:
    virtual ~NetworkActivity() = default;
    virtual void OnResize() {}
    virtual void turnOn(const std::string& message = "") = 0;
    virtual void turnOff() = 0;
    bool IsOn() const { return mOn; }

protected:
    bool mOn = false;
};
