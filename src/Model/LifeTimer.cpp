/*
 * Gives lives back as time passes and plans the device notification for the moment all are back.
 * Both jobs work on the player in GameDates: time_act marks where the running refill period began,
 * and life_time_text holds the countdown that the interface shows. advanceTime must be called
 * regularly, while SetLifeNotification is called after a change of lives.
 */
#include "Model/LifeTimer.h"

#include "Common/Utils/UtilFunctions.h"
#include "IUIUpdater.h"
#include "Model/DeviceClock.h"
#include "Model/GameDates.h"
#include "Model/LocalNotificationManager.h"
#include "ZestrelGame.h"

#include <cmath>

namespace {

std::string TwoDigits(long long value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

// The text functions are set before the default notifications are reset. The lives-full
// notification is removed at the start, and SetLifeNotification plans it again when lives are
// missing.
LifeTimer::LifeTimer()
    : mNotifications(std::make_unique<LocalNotificationManager>())
{
    mNotifications->localNotificationBodyTextFunc = &LocalNotificationBodyTextFunc;
    mNotifications->localNotificationTickerTextFunc = &LocalNotificationTickerTextFunc;
    mNotifications->localNotificationTitleTextFunc = &LocalNotificationTitleTextFunc;
    mNotifications->resetDefaultLocalNotifications();
    mNotifications->deleteLocalNotification(LIFE_FULL_NOTIFICATION_ID);
}

// Defined here because the unique_ptr needs the complete LocalNotificationManager type to delete
// it.
LifeTimer::~LifeTimer() = default;

std::string LifeTimer::LocalNotificationBodyTextFunc(int variant)
{
    return UtilFunctions::GetTranslatedString("LocalNotifications/bodyText" + std::to_string(variant));
}

std::string LifeTimer::LocalNotificationTickerTextFunc(int variant)
{
    return UtilFunctions::GetTranslatedString("LocalNotifications/tickerText" + std::to_string(variant));
}

std::string LifeTimer::LocalNotificationTitleTextFunc(int variant)
{
    return UtilFunctions::GetTranslatedString("LocalNotifications/titleText" + std::to_string(variant));
}

// Fractions of a second are cut and minutes do not turn into hours: 125.9 gives "02:05" and 3600
// gives "60:00".
std::string LifeTimer::CountdownText(double seconds)
{
    const auto left = static_cast<long long>(seconds);
    return TwoDigits(left / 60) + ":" + TwoDigits(left % 60);
}

// The frame time is ignored. Everything is worked out from LivesClock and time_act, so a long gap
// between calls is made up for in one step.
void LifeTimer::advanceTime(double)
{
    mNotifications->Poll();
    const auto& model = GameDates::getInstance();
    if (!model->user)
        return;
    User& user = *model->user;
    const std::string before = model->life_time_text;
    if (user.life >= user.total_lives) {
        user.life = user.total_lives;
        user.time_act = 0;
        model->life_time_text = "00:00";
    } else {
        const double now = model->LivesClock();
        // A clock that reads earlier than time_act counts as no time passed, so no lives are taken
        // away.
        const double elapsed = std::max(0.0, now - user.time_act);
        const auto periods = static_cast<int>(std::floor(elapsed / 60 / REFILL_TIME));
        user.life += periods;
        if (periods > 0) {
            model->debug_log.push_back("lives added: " + std::to_string(periods) + "lives;");
            model->debug_log.push_back("current_time: " + std::to_string(static_cast<long long>(now)));
            model->debug_log.push_back("GD.user.time_act: " + std::to_string(static_cast<long long>(user.time_act)));
        }
        // Moves the mark by whole periods only, keeping the part already waited: after 2.5 periods
        // two lives are added and half a period stays on the countdown.
        user.time_act += periods * static_cast<double>(REFILL_SECONDS);
        model->life_time_text = CountdownText(REFILL_SECONDS - (now - user.time_act));
    }
    // The interface is told only when the text has changed, not on every frame.
    if (model->life_time_text != before)
        if (const auto ui = ZestrelGame::UIUpdater())
            ui->UpdateLife();
}

// The old notification goes first, so none is left over when the lives are full or there is no
// player.
void LifeTimer::SetLifeNotification()
{
    mNotifications->deleteLocalNotification(LIFE_FULL_NOTIFICATION_ID);
    const auto& model = GameDates::getInstance();
    if (!model->user || model->user->life >= model->user->total_lives)
        return;
    const User& user = *model->user;
    const double toNext = REFILL_SECONDS - (model->LivesClock() - user.time_act);
    // The running period gives one life, the others need a full period each. With 2 of 5 lives and
    // 100 seconds to the next, the wait is 100 seconds plus two periods.
    const double wait = toNext + (user.total_lives - user.life - 1) * static_cast<double>(REFILL_SECONDS);
    if (wait <= 0)
        return;
    // The wait is a length of time, so it is added to the device's own clock, whatever LivesClock
    // reads.
    mNotifications->addLocalNotification(DeviceClock::UnixSeconds() + wait,
        UtilFunctions::GetTranslatedString("LocalNotifications/tickerLifeFull"),
        UtilFunctions::GetTranslatedString("LocalNotifications/bodyLifeFull"),
        UtilFunctions::GetTranslatedString("LocalNotifications/titleLifeFull"), "", LIFE_FULL_NOTIFICATION_ID);
}
