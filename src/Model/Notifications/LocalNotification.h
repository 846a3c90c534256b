#pragma once

#include <string>

// One notification as the device's notification service takes it.
struct LocalNotification {
    int id = 0;
    // Whole seconds from now until it is due.
    long long delay = 0;
    std::string tickerText;
    std::string title;
    std::string body;
    bool playSound = true;
    bool vibrate = true;
    int numberAnnotation = 1;
    std::string soundName;
    std::string alertAction;
    std::string actionData;
};
