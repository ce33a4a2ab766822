/*
 * Keeps the platform's local notifications in step with the fire times asked for, by event name. A
 * request passes the player's switch and a check against the time last recorded in this run, then
 * the channel is registered if needed, and Replace cancels the old notification and sends the new
 * one. The notification id lives in the save's settings, so it outlasts the run, while
 * eventTimeStamp and chanelCteated last only for the run. Exceptions from the platform calls made
 * here are logged and not passed on.
 */
#include "pets/NotificationSheduler.h"

#include <ctime>
#include <exception>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameConfigRepo.h"
#include "core/TextFormat.h"
#include "core/TimeUtils.h"
#include "engine/Log.h"
#include "persistence/Save.h"

namespace {

constexpr int kImportanceHigh = 4;

// The fire time as the player's local date-time, for the log.
DateTime LocalDateTime(double timestamp) {
    const DateTime utc = TimeUtils::GetDateTimeFromTimestamp(timestamp);
    const std::int64_t ms = utc.UnixMilliseconds();
    const std::time_t seconds = std::time_t(ms / 1000);
    std::tm local{};
    // When the local time cannot be worked out, the log shows UTC rather than nothing.
    if (!localtime_r(&seconds, &local)) return utc;
    // Shifts the instant by the zone's offset in force at that time: at two hours ahead of UTC,
    // tm_gmtoff is 7200 and 7,200,000 ms are added. The milliseconds dropped for the lookup are
    // still in ms.
    const std::int64_t shifted = ms + std::int64_t(local.tm_gmtoff) * 1000;
    // Near the ends of the DateTime range the shift could leave it, so the unshifted time is used
    // there.
    if (shifted < DateTime::MinValue.UnixMilliseconds() ||
        shifted > DateTime::MaxValue.UnixMilliseconds())
        return utc;
    return DateTime::FromUnixMilliseconds(shifted, DateTime::Kind::Local);
}

platform::NotificationService& Service() {
    return platform::NotificationService::Current();
}

}  // namespace

std::string NotificationSheduler::IdKey(const std::string& eventName) {
    // Ids already saved are found only under this exact prefix; changing it would orphan them.
    return "notificationEvent:" + eventName;
}

bool NotificationSheduler::IsAllowed() {
    const std::shared_ptr<Prefs> prefs = Save::Prefs();
    // The switch must be both present and on: a store without the key counts as off.
    return prefs->HasBool(ConstPlayerPrefsKeys::NotificationOn) &&
           prefs->GetBool(ConstPlayerPrefsKeys::NotificationOn);
}

std::string NotificationSheduler::Format(const std::string& title, const std::string& text,
                                         double timestamp) {
    return FormatText(msg, {title, text, LocalDateTime(timestamp).ToDefaultString()});
}

void NotificationSheduler::ScheduleNotification(const std::string& eventName,
                                                const std::string& title, const std::string& text,
                                                double timestamp) {
    const bool allowed = IsAllowed();
    // A new event starts at 0.0, so a first request with any other time gets past the comparison
    // below. A repeat of the recorded time is skipped without touching the platform.
    auto [entry, added] = eventTimeStamp.try_emplace(eventName, 0.0);
    if (!allowed || timestamp == entry->second) {
        engine::Log::Info("SKIP: " + Format(title, text, timestamp));
        return;
    }
    createTheChannel();
    try {
        const int id = Save::Prefs()->GetInt(IdKey(eventName));
        engine::Log::Info("TRY: " + Format(title, text, timestamp));
        Replace(id, eventName, title, text, timestamp);
        engine::Log::Info("OK: " + Format(title, text, timestamp));
        // Recorded only once Replace has returned: after an exception the earlier time stays, and
        // the same request can be tried again. A time that Replace did not send because it had
        // passed is recorded too.
        eventTimeStamp[eventName] = timestamp;
    } catch (const std::exception& e) {
        engine::Log::Error("ERROR" + Format(title, text, timestamp) + "\n" + e.what());
    }
}

// A past fire time is never sent; whatever is pending for the key is still cancelled.
void NotificationSheduler::Replace(int id, const std::string& eventName, const std::string& title,
                                   const std::string& text, double timestamp) {
    bool send = false;
    switch (Service().CheckScheduledNotificationStatus(id)) {
        case platform::NotificationStatus::Unknown:
            send = timestamp > TimeUtils::Now();
            break;
        case platform::NotificationStatus::Scheduled:
            Service().CancelNotification(id);
            send = timestamp > TimeUtils::Now();
            break;
        case platform::NotificationStatus::Delivered:
            Service().CancelNotification(id);
            break;
        case platform::NotificationStatus::Unavailable:
            break;
    }
    if (!send) return;
    // The new id is stored only after the send has returned; if the send throws, the settings keep
    // the old id and ScheduleNotification logs the error.
    const int sent = Service().SendNotification(getNotification(title, text, timestamp),
                                                GameConfigRepo::NotificationsChannelID);
    Save::Prefs()->SetInt(IdKey(eventName), sent);
}

bool NotificationSheduler::WasEverScheduled(const std::string& eventName) {
    // A missing store counts as never scheduled. RemoveNotification leaves the id in the settings,
    // so this stays true after a removal.
    return Save::Prefs() && Save::Prefs()->HasInt(IdKey(eventName));
}

void NotificationSheduler::RemoveNotification(const std::string& eventName) {
    if (!IsAllowed()) return;
    createTheChannel();
    try {
        const int id = Save::Prefs()->GetInt(IdKey(eventName));
        Service().CheckScheduledNotificationStatus(id);
        Service().CancelNotification(id);
        // Nothing is pending for the key any more: the same fire time may be scheduled again.
        eventTimeStamp.erase(eventName);
    } catch (const std::exception& e) {
        engine::Log::Error("NotificationManager.RemoveNotification(" + eventName + ")\n" +
                           e.what());
    }
}

void NotificationSheduler::createTheChannel() {
    if (chanelCteated) return;
    try {
        Service().DeleteNotificationChannel(GameConfigRepo::NotificationsChannelID);
        platform::NotificationChannel channel;
        channel.id = GameConfigRepo::NotificationsChannelID;
        channel.name = GameConfigRepo::NotificationsChannelName;
        channel.description = GameConfigRepo::NotificationsChannelDescription;
        channel.importance = kImportanceHigh;
        channel.lockScreenVisibility = 0;
        Service().RegisterNotificationChannel(channel);
        // Set last, so that a failed registration is tried again on the next call. The failure is
        // caught here, and the caller still goes on to its own platform calls.
        chanelCteated = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GameConfigRepo.createTheChannel()\n") + e.what());
    }
}

platform::Notification NotificationSheduler::getNotification(const std::string& title,
                                                             const std::string& text,
                                                             double timestamp) {
    platform::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = "icon_0";
    // The platform gets the instant itself in Unix milliseconds; the shift to local time is for
    // the log only.
    notification.fireTimeUnixMs = TimeUtils::GetDateTimeFromTimestamp(timestamp).UnixMilliseconds();
    return notification;
}

void NotificationSheduler::ResetRun() {
    // The ids in the settings are left alone, so notifications from before the reset can still be
    // found and cancelled.
    eventTimeStamp.clear();
    chanelCteated = false;
}
