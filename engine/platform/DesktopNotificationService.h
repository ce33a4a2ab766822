#pragma once
#include <map>
#include <string>

#include "platform/NotificationService.h"

namespace platform {

// Local notifications on the desktop. The schedule (channels, notifications, the next id) is
// kept in a JSON file, so ids and statuses survive runs. A notification whose fire time comes
// while the game runs is handed out once by TakeDueNotifications; one whose time came while
// the game was closed counts as delivered, like a notification left in the phone's tray.
class DesktopNotificationService final : public NotificationService {
public:
    // Reads the schedule file if there is one; a broken file is kept beside it as
    // "<file>.broken" and the ids it held are reported as unavailable.
    explicit DesktopNotificationService(std::string scheduleFile);

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void DeleteNotificationChannel(const std::string& channelId) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void CancelNotification(int id) override;
    std::vector<DueNotification> TakeDueNotifications() override;

    const std::string& scheduleFile() const { return m_file; }
    // The notification kept under an id (scheduled or shown), or nullptr.
    const Notification* FindNotification(int id) const;
    // The channel registered under an id, or nullptr.
    const NotificationChannel* FindChannel(const std::string& channelId) const;

private:
    struct Entry {
        std::string channel;
        Notification notification;
        bool delivered = false;
    };

    void Load();
    bool Parse(const std::string& text, std::string& reason);
    void KeepBrokenFile(const std::string& reason);
    // Writes the whole schedule; throws std::runtime_error when it cannot.
    void Store() const;
    static std::int64_t NowMs();

    std::string m_file;
    std::map<std::string, NotificationChannel> m_channels;
    std::map<int, Entry> m_notifications;
    int m_nextId = 1;
    int m_unavailableBelow = 0;  // ids of a lost schedule: the service cannot tell
};

}  // namespace platform
