/*
 * Keeps channels and notifications in maps and rewrites the whole JSON schedule when they change.
 * The constructor loads the file, marking what is already due as delivered, or sets a broken file
 * aside and moves to a fresh range of ids. Nothing fires by itself: the game has to call
 * TakeDueNotifications, which compares fire times with the clock. Sending and cancelling undo
 * their change in memory when the write fails, then pass the exception on.
 */
#include "platform/DesktopNotificationService.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The keys must match those read by ChannelFromJson, which requires every one of them.
json ChannelToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"lockScreenVisibility", c.lockScreenVisibility},
            {"vibrationPattern", c.vibrationPattern}};
}

// A missing key or a wrong type throws, and Parse then rejects the whole schedule, not just this
// channel.
NotificationChannel ChannelFromJson(const json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    c.importance = j.at("importance").get<int>();
    c.canBypassDnd = j.at("canBypassDnd").get<bool>();
    c.canShowBadge = j.at("canShowBadge").get<bool>();
    c.enableLights = j.at("enableLights").get<bool>();
    c.enableVibration = j.at("enableVibration").get<bool>();
    c.lockScreenVisibility = j.at("lockScreenVisibility").get<int>();
    c.vibrationPattern = j.at("vibrationPattern").get<std::vector<std::int64_t>>();
    return c;
}

// Ids after a lost schedule start far from the ones it may have handed out.
int FreshIdBase() {
    const double seconds = engine::Clock::UnixNow();
    if (!std::isfinite(seconds) || seconds < 0) return 1 << 20;
    // The result lies from 2^29 up to just below 2^30, so it fits an int and leaves room to count
    // up. At 1700000000 seconds the remainder is 89387264 and the base 626258176.
    return int(std::fmod(seconds, double(1 << 29))) + (1 << 29);
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(std::string scheduleFile)
    : m_file(std::move(scheduleFile)) {
    Load();
}

// Converting a double outside the range of int64 is undefined, so the value is clamped to 9.0e18,
// just inside it. NaN needs its own test because it compares false with both limits.
std::int64_t DesktopNotificationService::NowMs() {
    const double ms = std::floor(engine::Clock::UnixNow() * 1000.0);
    constexpr double limit = 9.0e18;
    if (std::isnan(ms)) return 0;
    if (ms > limit) return std::int64_t(limit);
    if (ms < -limit) return -std::int64_t(limit);
    return std::int64_t(ms);
}

void DesktopNotificationService::Load() {
    std::error_code ec;
    // With no file the maps stay empty and ids start at 1.
    if (!fs::exists(m_file, ec)) return;
    std::ifstream in(m_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    if (!in || !Parse(text.str(), reason)) {
        // When the stream failed, Parse never ran and left no reason, hence the fixed text.
        KeepBrokenFile(in ? reason : "cannot be read");
        return;
    }
    // What came due while the game was closed sits in the tray: delivered, but not shown now.
    const std::int64_t now = NowMs();
    // Setting the flag keeps TakeDueNotifications from handing these out. It is changed in memory
    // only and reaches the file with the next Store.
    for (auto& [id, entry] : m_notifications)
        if (entry.notification.fireTimeUnixMs <= now) entry.delivered = true;
}

// Fills local maps and moves them into the members only after every check has passed, so a failure
// leaves the object as it was.
bool DesktopNotificationService::Parse(const std::string& text, std::string& reason) {
    try {
        const json root = json::parse(text);
        std::map<std::string, NotificationChannel> channels;
        for (const json& c : root.at("channels"))
            channels[c.at("id").get<std::string>()] = ChannelFromJson(c);
        std::map<int, Entry> notifications;
        for (const json& n : root.at("notifications")) {
            Entry entry;
            entry.channel = n.at("channel").get<std::string>();
            entry.notification.title = n.at("title").get<std::string>();
            entry.notification.text = n.at("text").get<std::string>();
            entry.notification.smallIcon = n.at("smallIcon").get<std::string>();
            entry.notification.fireTimeUnixMs = n.at("fireTimeUnixMs").get<std::int64_t>();
            entry.delivered = n.at("delivered").get<bool>();
            notifications[n.at("id").get<int>()] = std::move(entry);
        }
        const int nextId = root.at("nextId").get<int>();
        // The map is ordered, so rbegin() holds the largest id. With ids 3 and 7, nextId must be
        // at least 8, or SendNotification would overwrite an entry.
        if (nextId < 1 || (!notifications.empty() && notifications.rbegin()->first >= nextId))
            throw std::runtime_error("nextId " + std::to_string(nextId) + " is not above every id");
        m_channels = std::move(channels);
        m_notifications = std::move(notifications);
        m_nextId = nextId;
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
}

void DesktopNotificationService::KeepBrokenFile(const std::string& reason) {
    engine::Log::Error("Notifications: the schedule " + m_file + " is broken (" + reason +
                       "); kept as " + m_file + ".broken, earlier notifications are unknown");
    std::error_code ec;
    fs::rename(m_file, m_file + ".broken", ec);
    // Both fields get the same number: new ids start at it, and positive ids below it are reported
    // as Unavailable instead of Unknown.
    m_nextId = FreshIdBase();
    m_unavailableBelow = m_nextId;
}

void DesktopNotificationService::Store() const {
    json notifications = json::array();
    for (const auto& [id, e] : m_notifications)
        notifications.push_back({{"id", id},
                                 {"channel", e.channel},
                                 {"title", e.notification.title},
                                 {"text", e.notification.text},
                                 {"smallIcon", e.notification.smallIcon},
                                 {"fireTimeUnixMs", e.notification.fireTimeUnixMs},
                                 {"delivered", e.delivered}});
    json channels = json::array();
    for (const auto& [id, c] : m_channels)
        channels.push_back(ChannelToJson(c));
    const json root = {
        {"nextId", m_nextId}, {"channels", channels}, {"notifications", notifications}};
    std::error_code ec;
    const fs::path parent = fs::path(m_file).parent_path();
    // An error here is not reported separately; the outcome of ReplaceFile decides whether Store
    // throws.
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string error;
    if (!engine::FileWriter::ReplaceFile(m_file, root.dump(1), error))
        throw std::runtime_error(error);
}

void DesktopNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) throw std::runtime_error("a notification channel needs an id");
    // Registering an id again replaces its channel.
    m_channels[channel.id] = channel;
    Store();
}

// Notifications already scheduled on the channel stay and still come due. An unknown id changes
// nothing and writes nothing.
void DesktopNotificationService::DeleteNotificationChannel(const std::string& channelId) {
    if (m_channels.erase(channelId) == 0) return;
    Store();
}

// The pointer leads into the map: other insertions and removals leave it valid, but cancelling
// this id ends it.
const Notification* DesktopNotificationService::FindNotification(int id) const {
    auto it = m_notifications.find(id);
    return it == m_notifications.end() ? nullptr : &it->second.notification;
}

const NotificationChannel* DesktopNotificationService::FindChannel(
    const std::string& channelId) const {
    auto it = m_channels.find(channelId);
    return it == m_channels.end() ? nullptr : &it->second;
}

int DesktopNotificationService::SendNotification(const Notification& notification,
                                                 const std::string& channelId) {
    if (!FindChannel(channelId))
        throw std::runtime_error("no notification channel '" + channelId + "' is registered");
    // Checked before the increment, which would overflow. The largest int is thus never used as an
    // id, and the stored nextId can stay above every id, as Parse demands.
    if (m_nextId == std::numeric_limits<int>::max())
        throw std::runtime_error("no notification ids are left");
    const int id = m_nextId++;
    // A fire time already past is accepted; the next TakeDueNotifications hands it out.
    m_notifications[id] = Entry{channelId, notification, false};
    try {
        Store();
    } catch (...) {
        // The caller receives no id, so the entry goes and the number is free for the next send.
        m_notifications.erase(id);
        --m_nextId;
        throw;
    }
    return id;
}

NotificationStatus DesktopNotificationService::CheckScheduledNotificationStatus(int id) {
    auto it = m_notifications.find(id);
    // m_unavailableBelow is 0 unless a schedule was lost, so normally every id not in the map is
    // Unknown, cancelled ones included.
    if (it == m_notifications.end())
        return id > 0 && id < m_unavailableBelow ? NotificationStatus::Unavailable
                                                 : NotificationStatus::Unknown;
    const Entry& e = it->second;
    // The clock counts as well as the flag, so a notification is Delivered from its fire time on,
    // even before TakeDueNotifications has picked it up.
    if (e.delivered || e.notification.fireTimeUnixMs <= NowMs())
        return NotificationStatus::Delivered;
    return NotificationStatus::Scheduled;
}

void DesktopNotificationService::CancelNotification(int id) {
    auto it = m_notifications.find(id);
    if (it == m_notifications.end()) return;
    // Kept aside so that the entry can be put back under the same id if the write fails.
    Entry removed = std::move(it->second);
    m_notifications.erase(it);
    try {
        Store();
    } catch (...) {
        m_notifications[id] = std::move(removed);
        throw;
    }
}

// Returns entries in order of id, not of fire time.
std::vector<DueNotification> DesktopNotificationService::TakeDueNotifications() {
    std::vector<DueNotification> due;
    const std::int64_t now = NowMs();
    for (auto& [id, e] : m_notifications) {
        if (e.delivered || e.notification.fireTimeUnixMs > now) continue;
        // Set before Store so that the file records the delivery, and so that the next call skips
        // the entry even if writing fails.
        e.delivered = true;
        due.push_back({id, e.notification});
    }
    // Calls that find nothing due leave the file alone.
    if (due.empty()) return due;
    try {
        Store();
    } catch (const std::exception& ex) {
        // Shown either way; the next change writes the file again.
        engine::Log::Error(std::string("Notifications: ") + ex.what());
    }
    return due;
}

}  // namespace platform
