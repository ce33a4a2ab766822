/*
 * Tests the notification service that keeps its schedule in a file. Each test gets a scratch
 * folder and a fake clock, so due times pass without waiting. A restart is played by building
 * another service on the same file, which can know only what the earlier one wrote. The later
 * tests damage the file, block its writing or replace the game's file writer, and check what is
 * reported and what survives.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "platform/DesktopNotificationService.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;

namespace {

using platform::DesktopNotificationService;
using platform::NotificationStatus;

constexpr double kNow = test::kNoon;

// The clock is a member and so stands at kNow before SetUp runs. SetUp only forms the file's path;
// the file itself appears when a service first writes it.
class DesktopNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.emplace("notify");
        m_dir = m_scratch->path();
        file = (m_dir / "notifications.json").string();
    }
    void TearDown() override { m_scratch.reset(); }

    static platform::NotificationChannel Channel() {
        platform::NotificationChannel c;
        c.id = "Pets";
        c.name = "Pet needs";
        c.importance = 4;
        return c;
    }
    static platform::Notification At(double unixSeconds, const std::string& title = "Tom") {
        // The fire time is in Unix milliseconds, which needs 64 bits: kNow + 60 becomes (kNow +
        // 60) * 1000.
        return {title, "is hungry", "icon_0", std::int64_t(unixSeconds * 1000)};
    }

    engine::ScopedFakeClock clock{kNow};
    std::string file;

private:
    std::optional<test::ScratchDir> m_scratch;
    fs::path m_dir;
};

// Ids, channels and the next free id must all come back from the file. The third id is therefore
// larger than the second, though another service object hands it out.
TEST_F(DesktopNotifications, IdsAndStatusesSurviveARestart) {
    int first = 0, second = 0;
    {
        DesktopNotificationService service(file);
        service.RegisterNotificationChannel(Channel());
        first = service.SendNotification(At(kNow + 60), "Pets");
        second = service.SendNotification(At(kNow + 3600), "Pets");
        EXPECT_NE(first, second);
    }
    DesktopNotificationService later(file);
    EXPECT_EQ(later.CheckScheduledNotificationStatus(first), NotificationStatus::Scheduled);
    ASSERT_NE(later.FindChannel("Pets"), nullptr);
    EXPECT_EQ(later.FindChannel("Pets")->importance, 4);
    const int third = later.SendNotification(At(kNow + 7200), "Pets");
    EXPECT_GT(third, second) << "ids are never handed out twice";
    later.CancelNotification(second);
    // The service that cancelled is still alive here, so the cancellation must have been written
    // at once and not when it is destroyed.
    DesktopNotificationService again(file);
    EXPECT_EQ(again.CheckScheduledNotificationStatus(second), NotificationStatus::Unknown);
    EXPECT_EQ(again.CheckScheduledNotificationStatus(third), NotificationStatus::Scheduled);
    EXPECT_EQ(again.FindNotification(third)->title, "Tom");
}

// Follows one notification through its states: not taken before its time, taken once at 61 s, then
// Delivered, and Unknown after it is cancelled.
TEST_F(DesktopNotifications, ANotificationDueWhileRunningIsShownOnceAndThenDelivered) {
    DesktopNotificationService service(file);
    service.RegisterNotificationChannel(Channel());
    const int id = service.SendNotification(At(kNow + 60, "Luna"), "Pets");
    EXPECT_TRUE(service.TakeDueNotifications().empty());
    clock->Advance(61);
    auto due = service.TakeDueNotifications();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, id);
    EXPECT_EQ(due[0].notification.title, "Luna");
    EXPECT_TRUE(service.TakeDueNotifications().empty()) << "shown once";
    EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
    service.CancelNotification(id);
    EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Unknown)
        << "cancelling takes it off the tray";
}

// The notification falls due at 60 s while no service exists. A service started an hour later must
// count it as delivered and must not hand it out for showing.
TEST_F(DesktopNotifications, ANotificationDueWhileClosedIsDeliveredButNotShownAgain) {
    int id = 0;
    {
        DesktopNotificationService service(file);
        service.RegisterNotificationChannel(Channel());
        id = service.SendNotification(At(kNow + 60), "Pets");
    }
    clock->Advance(3600);
    DesktopNotificationService later(file);
    EXPECT_EQ(later.CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
    EXPECT_TRUE(later.TakeDueNotifications().empty());
}

TEST_F(DesktopNotifications, ABrokenScheduleIsKeptAsideAndItsIdsCannotBeTold) {
    int id = 0;
    {
        DesktopNotificationService service(file);
        service.RegisterNotificationChannel(Channel());
        id = service.SendNotification(At(kNow + 60), "Pets");
    }
    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the next service reads it. The object is cut off and its nextId is not a number.
    std::ofstream(file, std::ios::trunc) << "{\"nextId\": \"many\"";
    engine::LogCapture log;
    DesktopNotificationService later(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
    EXPECT_TRUE(fs::exists(file + ".broken"));
    // The answer is Unavailable and not Unknown: with the schedule unreadable, the service cannot
    // say whether the id was ever sent.
    EXPECT_EQ(later.CheckScheduledNotificationStatus(id), NotificationStatus::Unavailable);
    // The channels were lost with the file, and sending on an unregistered channel throws.
    later.RegisterNotificationChannel(Channel());
    const int fresh = later.SendNotification(At(kNow + 60), "Pets");
    EXPECT_EQ(later.CheckScheduledNotificationStatus(fresh), NotificationStatus::Scheduled);
    // The old counter cannot be read, yet a new id must not repeat one given out before the
    // damage.
    EXPECT_NE(fresh, id);
}

TEST_F(DesktopNotifications, BadScheduleFilesLoadAsEmptyWithoutACrash) {
    // Some texts parse as JSON but break the schedule's own rules. In the fourth, the entry is
    // complete but its id 5 is not below nextId 2, so that id could be handed out again. In the
    // fifth, 1e400 is beyond the range of a double.
    const char* files[] = {
        "",
        "[]",
        "{\"nextId\":1,\"channels\":[],\"notifications\":[{\"id\":5}]}",
        "{\"nextId\":2,\"channels\":[],\"notifications\":[{\"id\":5,\"channel\":\"P\","
        "\"title\":\"t\",\"text\":\"x\",\"smallIcon\":\"i\",\"fireTimeUnixMs\":1,"
        "\"delivered\":false}]}",
        "{\"nextId\":1e400,\"channels\":[],\"notifications\":[]}",
        "{\"nextId\":-3,\"channels\":{},\"notifications\":[]}",
    };
    for (const char* text : files) {
        std::ofstream(file, std::ios::trunc) << text;
        engine::LogCapture log;
        DesktopNotificationService service(file);
        // One message for each bad file, however much is wrong in it.
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        // The service must stay usable after a bad load, so a channel and a notification are added
        // as on a fresh start.
        service.RegisterNotificationChannel(Channel());
        EXPECT_GT(service.SendNotification(At(kNow + 1), "Pets"), 0) << text;
        // Removes the copy set aside, so that each round starts without the one from the round
        // before.
        fs::remove(file + ".broken");
    }
}

TEST_F(DesktopNotifications, SendingOnAnUnknownChannelOrToAnUnwritablePlaceFails) {
    DesktopNotificationService service(file);
    EXPECT_THROW(service.SendNotification(At(kNow + 60), "Pets"), std::runtime_error);
    // On Linux, /proc takes no ordinary files or folders, not even from root, so the write fails
    // whoever runs the test. Building the service must still succeed; the first change that has to
    // be written throws.
    DesktopNotificationService nowhere("/proc/quillo/notifications.json");
    EXPECT_THROW(nowhere.RegisterNotificationChannel(Channel()), std::runtime_error);
}

// A send that cannot be written must be undone in memory too: no entry under the next id, and the
// counter back where it was.
TEST_F(DesktopNotifications, AFailedSendLeavesNoTrace) {
    DesktopNotificationService service(file);
    service.RegisterNotificationChannel(Channel());
    const int first = service.SendNotification(At(kNow + 60), "Pets");
    // A directory with the temporary file's name cannot be opened for writing, so the schedule's
    // write fails before the real file is touched.
    fs::create_directory(file + ".tmp");  // the schedule cannot be written any more
    EXPECT_THROW(service.SendNotification(At(kNow + 90), "Pets"), std::runtime_error);
    EXPECT_EQ(service.FindNotification(first + 1), nullptr);
    // The directory is empty, so a plain remove is enough, and writing works again.
    fs::remove(file + ".tmp");
    EXPECT_EQ(service.SendNotification(At(kNow + 120), "Pets"), first + 1)
        << "the failed send took no id";
    // Reads the file afresh to show that the send after the failure also reached the disk.
    DesktopNotificationService later(file);
    EXPECT_EQ(later.CheckScheduledNotificationStatus(first + 1), NotificationStatus::Scheduled);
}

// The schedule is written the one crash-safe way the game installs, never by a write of its own.
TEST_F(DesktopNotifications, TheScheduleIsWrittenThroughTheGamesFileWriter) {
    std::vector<std::string> written;
    // Install returns the writer it replaces. That one is put back below because this lambda
    // refers to the local list and must not outlive it.
    engine::FileWriter::Replace previous = engine::FileWriter::Install(
        [&](const std::string& path, std::string_view content, std::string&) {
            written.push_back(path);
            std::ofstream(path) << content;
            return true;
        });
    DesktopNotificationService service(file);
    service.RegisterNotificationChannel(Channel());
    service.SendNotification(At(kNow + 60), "Pets");
    engine::FileWriter::Install(previous);
    // Registering the channel and sending write once each, to the schedule's own path. Building
    // the service writes nothing.
    EXPECT_EQ(written, (std::vector<std::string>{file, file}));
    // The replacement writes straight to the path, so a temporary file could come only from the
    // service itself.
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

}  // namespace
