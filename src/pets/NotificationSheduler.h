#pragma once
#include <map>
#include <string>

#include "platform/NotificationService.h"

// Talks to the phone's local notifications for the pets' needs: one pending notification per
// event key ("HUNGRY_STATE", "X_X_STATE", ...), its id kept in the settings store under
// "notificationEvent:" + key so that a later run can cancel it.
class NotificationSheduler {
public:
    // The log text: title, text and fire time (local date-time).
    static inline const std::string msg = "NotificationManager.scheduleNotification({0}, {1}, {2})";
    static inline bool chanelCteated = false;  // the channel is registered in this run
    // Event key -> fire time (unix seconds) last scheduled in this run.
    static inline std::map<std::string, double> eventTimeStamp;

    // Makes `eventName`'s notification fire at `timestamp` (unix seconds).
    static void ScheduleNotification(const std::string& eventName, const std::string& title,
                                     const std::string& text, double timestamp);
    // Cancels `eventName`'s notification, scheduled or shown.
    static void RemoveNotification(const std::string& eventName);
    static void createTheChannel();
    static platform::Notification getNotification(const std::string& title, const std::string& text,
                                                  double timestamp);
    // The settings-store key of an event's notification id.
    static std::string IdKey(const std::string& eventName);
    // Whether an id is kept for the event: something may be pending to take back.
    static bool WasEverScheduled(const std::string& eventName);
    // Forgets what this run scheduled, as a new run starts (tests).
    static void ResetRun();

private:
    static bool IsAllowed();
    static std::string Format(const std::string& title, const std::string& text, double timestamp);
    static void Replace(int id, const std::string& eventName, const std::string& title,
                        const std::string& text, double timestamp);
};
