#pragma once

#include "engine/anim/Animatable.h"

#include <memory>
#include <string>

class LocalNotificationManager;

// Refills the player's lives: one every 30 minutes up to the maximum. Every frame of the
// root clock it adds the lives that have come due, moves the start of the refill period
// on, writes the countdown to the next life and asks the page to show it when it changed;
// it keeps the lives-full notification due when the last missing life arrives.
class LifeTimer : public engine::Animatable {
public:
    static constexpr int LIFE_FULL_NOTIFICATION_ID = 123456789;
    static constexpr int REFILL_TIME = 30;
    static constexpr int REFILL_SECONDS = REFILL_TIME * 60;

    LifeTimer();
    ~LifeTimer() override;

    void advanceTime(double seconds) override;
    void SetLifeNotification();

    static std::string LocalNotificationBodyTextFunc(int variant);
    static std::string LocalNotificationTickerTextFunc(int variant);
    static std::string LocalNotificationTitleTextFunc(int variant);
    // "mm:ss" of a number of seconds.
    static std::string CountdownText(double seconds);

    LocalNotificationManager& Notifications() { return *mNotifications; }

private:
    std::unique_ptr<LocalNotificationManager> mNotifications;
};
