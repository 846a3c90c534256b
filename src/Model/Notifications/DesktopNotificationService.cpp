/*
 * Keeps a schedule of notifications in a device record and shows each through libnotify once its
 * time has come. The record, its copy in memory and the earliest due time change together in
 * Store, so the frequent Poll can decide from the copy alone, without reading the record. Setup
 * must run first: it loads what an earlier run left and registers the poller, and Poll does
 * nothing before it. An entry leaves the schedule when it is cancelled, replaced or successfully
 * shown.
 */
#include "Model/Notifications/DesktopNotificationService.h"

#include "Common/GameOptions/DeviceData.h"
#include "Model/DeviceClock.h"
#include "ZestrelGame.h"
#include "engine/core/Log.h"

#if defined(ZESTREL_HAVE_LIBNOTIFY)
#include <libnotify/notify.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <limits>

using json = nlohmann::json;

namespace {

// Built on first use, so it is ready even when a factory is set during static initialisation.
ILocalNotificationService::Factory& FactorySlot()
{
    static ILocalNotificationService::Factory factory;
    return factory;
}

// The result is an array in every case; a missing or misshapen record reads as an empty schedule.
json ReadList()
{
    const json stored = DeviceData::getObject(DesktopNotificationService::SCHEDULE_RECORD);
    return stored.is_object() && stored.contains("scheduled") && stored["scheduled"].is_array() ? stored["scheduled"]
                                                                                                  : json::array();
}

} // namespace

std::shared_ptr<ILocalNotificationService> ILocalNotificationService::ForDevice()
{
    // A factory that was set wins over the platform check; setting an empty one brings the default
    // choice back.
    if (FactorySlot())
        return FactorySlot()();
    // The browser page has no notification service.
    if (!ZestrelGame::IsMobile())
        return nullptr;
    return std::make_shared<DesktopNotificationService>();
}

void ILocalNotificationService::SetFactory(Factory factory) { FactorySlot() = std::move(factory); }

bool DesktopNotificationService::IsSupported() const
{
#if defined(ZESTREL_HAVE_LIBNOTIFY)
    // Without a session bus no notification service can be reached (a server, a CI run), so
    // the desktop is treated as having none, as the calls would do nothing.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    // The bus socket usually lies in the runtime directory even when no address is set:
    // /run/user/1000 leads to a check for /run/user/1000/bus.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus");
#else
    return false;
#endif
}

void DesktopNotificationService::Setup()
{
#if defined(ZESTREL_HAVE_LIBNOTIFY)
    if (!notify_is_initted())
        notify_init(APP_NAME);
#endif
    mReady = true;
    mList = ReadList();
    Remember();
    // A repeated Setup must not register a second poller.
    if (!mPoller) {
        mPoller = std::make_shared<Poller>(*this);
        engine::MainThreadPoll::add(mPoller);
    }
}

void DesktopNotificationService::Remember()
{
    // With nothing waiting the due time stays infinite and Poll returns at its comparison; dues of
    // 500 and 200 give 200.
    mNextDue = std::numeric_limits<double>::infinity();
    for (const json& entry : mList)
        if (entry.contains("due") && entry["due"].is_number())
            mNextDue = std::min(mNextDue, entry["due"].get<double>());
}

json DesktopNotificationService::Scheduled() const { return ReadList(); }

void DesktopNotificationService::Store(const json& list)
{
    mList = list;
    Remember();
    if (list.empty())
        DeviceData::deleteObject(SCHEDULE_RECORD);
    else
        DeviceData::setObject(SCHEDULE_RECORD, {{"scheduled", list}});
}

void DesktopNotificationService::CancelAll() { Store(json::array()); }

void DesktopNotificationService::Cancel(int id)
{
    json kept = json::array();
    for (const json& entry : ReadList())
        if (entry.value("id", 0) != id)
            kept.push_back(entry);
    Store(kept);
}

// An entry with the same id is replaced, so scheduling again under a fixed id moves that
// notification instead of doubling it. At 1000.7 a delay of 60 gives a due time of 1060.
void DesktopNotificationService::Notify(const LocalNotification& notification)
{
    json kept = json::array();
    for (const json& entry : ReadList())
        if (entry.value("id", 0) != notification.id)
            kept.push_back(entry);
    kept.push_back({{"id", notification.id}, {"due", std::floor(DeviceClock::UnixSeconds()) + notification.delay},
        {"ticker", notification.tickerText}, {"title", notification.title}, {"body", notification.body},
        {"data", notification.actionData}});
    Store(kept);
}

void DesktopNotificationService::Poll()
{
    if (!mReady)
        return;
    // Only a due time that has come costs more than this comparison.
    const double now = DeviceClock::UnixSeconds();
    if (now < mNextDue || now < mRetryAt)
        return;
    // Works on a copy, as Store replaces the list and its due time together at the end.
    json list = mList;
    bool changed = false;
    for (auto entry = list.begin(); entry != list.end();) {
        if (!(*entry)["due"].is_number() || (*entry)["due"].get<double>() > now) {
            ++entry;
            continue;
        }
        if (!Show(*entry)) {
            // One refusal puts off everything that is due, not just this entry: refused at 1000,
            // the next attempt comes at 1060 or later. Entries shown before it are still removed
            // below, so they do not appear twice.
            mRetryAt = now + RETRY_SECONDS;
            break;
        }
        entry = list.erase(entry);
        changed = true;
    }
    if (changed)
        Store(list);
}

bool DesktopNotificationService::Show(const json& entry)
{
#if defined(ZESTREL_HAVE_LIBNOTIFY)
    const std::string title = entry.value("title", "");
    const std::string body = entry.value("body", "");
    NotifyNotification* shown = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    notify_notification_set_hint(shown, "x-zestrel-id", g_variant_new_int32(entry.value("id", 0)));
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    // Drops the reference taken by notify_notification_new; a failed show leaves an error that has
    // to be freed as well.
    g_object_unref(shown);
    if (!ok) {
        engine::Log::warning(std::string("notifications: the desktop did not take a notification: ") +
            (error && error->message ? error->message : "unknown error"));
        if (error)
            g_error_free(error);
    }
    return ok;
#else
    (void)entry;
    return false;
#endif
}
