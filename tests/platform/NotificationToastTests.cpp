/*
 * Tests the on-screen toast against a real notification service, a scene and a fake clock. The
 * fixture installs the service first and then creates the toast, which finds it through the
 * process-wide NotificationService. Tests schedule notifications relative to kNow, move clock and
 * frames forward together, and read what the toast shows.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/DesktopNotificationService.h"
#include "platform/NotificationToast.h"
#include "support/FrameDriver.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;

namespace {

constexpr double kNow = test::kNoon;

class ToastTest : public ::testing::Test {
protected:
    ToastTest() {
        service = std::make_shared<platform::DesktopNotificationService>(m_file);
        platform::NotificationService::Set(service);
        platform::NotificationChannel channel;
        channel.id = "Pets";
        service->RegisterNotificationChannel(channel);
        engine::Time::Reset();
        engine::BuildScope build(scene);
        toast = scene.CreateGameObject("Toast")->AddComponent<platform::NotificationToast>();
    }
    // The scene is unloaded while the service is still installed, so the toast never outlives the
    // service it uses.
    ~ToastTest() override {
        scene.Unload();
        platform::NotificationService::Set(nullptr);
    }
    // `count` half seconds, each as two frames: the game counts a frame of at most 1/3 s whole.
    void Frames(int count) {
        // Frames(4) runs eight frames of 0.25 s, which is 2 s. A quarter is exact in binary, so
        // the sums meet whole seconds without rounding.
        for (int i = 0; i < 2 * count; ++i) {
            // The clock moves before the frame, so a notification is already due in the frame that
            // reaches its time.
            clock->Advance(0.25);
            test::RunStandaloneFrame(scene, 0.25f);
        }
    }
    void Send(double at, const std::string& title) {
        service->SendNotification({title, "is hungry", "icon_0", std::int64_t(at * 1000)}, "Pets");
    }

    // Members are built in this order: the folder must exist before the path is formed from it,
    // and it is removed last.
    test::ScratchDir m_scratch{"toast"};
    std::string m_file = (m_scratch / "notifications.json").string();
    engine::ScopedFakeClock clock{kNow};
    std::shared_ptr<platform::DesktopNotificationService> service;
    engine::Scene scene{"Toasts"};
    platform::NotificationToast* toast = nullptr;
};

// Due at 3 s, so nothing shows at 2 s. Once shown, the toast is still there after 3.5 s and gone
// after 4 s.
TEST_F(ToastTest, ANotificationComingDueShowsItsTitleAndTextForAFewSeconds) {
    Send(kNow + 3, "Tom");
    Frames(4);  // 2 s
    EXPECT_FALSE(toast->isShowing());
    Frames(2);  // 3 s: due
    ASSERT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->shownTitle(), "Tom");
    EXPECT_EQ(toast->shownText(), "is hungry");
    Frames(7);  // 3.5 s later
    EXPECT_TRUE(toast->isShowing());
    Frames(1);  // 4 s
    EXPECT_FALSE(toast->isShowing());
}

TEST_F(ToastTest, TwoDueAtOnceAreShownOneAfterTheOther) {
    Send(kNow + 1, "Tom");
    Send(kNow + 1, "Luna");
    Frames(3);
    EXPECT_EQ(toast->shownTitle(), "Tom");
    // Frames counts half seconds, so this runs for kShowSeconds. Tom had been showing for about
    // half a second already, so his time has run out and Luna's has just begun.
    Frames(int(platform::NotificationToast::kShowSeconds * 2));
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->shownTitle(), "Luna");
}

TEST_F(ToastTest, ACancelledNotificationIsNeverShown) {
    Send(kNow + 1, "Tom");
    // Send drops the returned id. This is the first notification of a fresh schedule, so its id is
    // 1.
    service->CancelNotification(1);
    // Runs 3 s, well past the due time of 1 s.
    Frames(6);
    EXPECT_FALSE(toast->isShowing());
}

}  // namespace
