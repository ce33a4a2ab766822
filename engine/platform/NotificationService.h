#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the notification service knows of a notification it gave an id to.
enum class NotificationStatus {
    Unavailable = -1,  // the service cannot tell
    Unknown = 0,       // neither scheduled nor shown (never sent, cancelled, or dismissed)
    Scheduled = 1,     // waiting for its fire time
    Delivered = 2,     // shown: its fire time has come
};

// A group of notifications the player can switch on and off in the system settings.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 none .. 4 high
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
    std::vector<std::int64_t> vibrationPattern;  // ms; empty for none
};

// One local notification: what it says and when it fires.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;            // an application resource name
    std::int64_t fireTimeUnixMs = 0;  // UTC, milliseconds since 1970-01-01
};

// A notification whose fire time came while the game runs, to be shown inside the game.
struct DueNotification {
    int id = 0;
    Notification notification;
};

// The phone's local notifications: channels, scheduling at a fire time, status by id and
// cancelling. Failures of the service (no such channel, storage that cannot be written) are
// thrown as std::runtime_error, as the phone's service throws them.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    virtual void DeleteNotificationChannel(const std::string& channelId) = 0;
    // Schedules a notification on a registered channel; returns its id.
    virtual int SendNotification(const Notification& notification,
                                 const std::string& channelId) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    // Cancels a scheduled notification or removes a shown one.
    virtual void CancelNotification(int id) = 0;
    // The notifications that became due since the last call (the game shows them as toasts).
    virtual std::vector<DueNotification> TakeDueNotifications() = 0;

    // The service the game uses; the desktop one (schedule kept in the data directory) unless
    // another was installed.
    static NotificationService& Current();
    // Installs a service; nullptr goes back to the desktop one, made afresh on next use.
    static void Set(std::shared_ptr<NotificationService> service);
};

}  // namespace platform
