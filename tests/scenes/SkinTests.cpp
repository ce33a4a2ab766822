/*
 * Drives the main scene with presses and taps and checks what the player sees of its skin: changed
 * pixels, the sprites of knobs and buttons, and the place of a toast. Each test builds its own
 * RoomScreen, acts on it and then reads rectangles, sprites or a drawn picture. Pictures are
 * compared with one another inside one test, so no stored reference image is needed. Positions are
 * in screen pixels, which is why sizes given in canvas units are first multiplied by the canvas
 * scale factor.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ConstPlayerPrefsKeys.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/OffscreenRenderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "persistence/Save.h"
#include "platform/NotificationToast.h"
#include "scenes/UiTemplate.h"
#include "support/SceneDriver.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIMenuView.h"
#include "views/UIDailyReward.h"
#include "views/UIHeaderMoney.h"
#include "views/UIShelter.h"

namespace test {
namespace {

namespace ui = engine::ui;

// The room of a new player with the shelter and the day's reward put away.
class RoomScreen : public MainScene {
public:
    // The shelter and the reward are closed only after three frames have run, and one more frame
    // follows before a test looks at the room.
    explicit RoomScreen(int width = 540, int height = 960)
        : MainScene({}, {width, height, 7, kNoon}) {
        Frames(3);
        made.petViews.shelter->Close();
        made.roomViews.dailyReward->Close();
        Frame();
    }

    // The frame as the player sees it now.
    engine::OffscreenRenderer& Draw() {
        // Each picture gets a renderer of its own, so an earlier one can still be compared after a
        // later call. The vector holds pointers, so the returned references stay good when it
        // grows.
        targets.push_back(std::make_unique<engine::OffscreenRenderer>(screen.width, screen.height));
        engine::Graphics graphics = targets.back()->graphics();
        scene->Render(graphics);
        return *targets.back();
    }

    std::vector<std::unique_ptr<engine::OffscreenRenderer>> targets;
};

SDL_FRect RectOf(const engine::GameObject& object) {
    return object.GetComponent<ui::RectTransform>()->screenRect();
}

// Counts the pixels whose red, green and blue differ by more than 0.05 in sum; alpha is left out.
// A change of 0.02 in each channel adds up to 0.06 and counts, one of 0.01 gives 0.03 and does
// not.
int DifferingPixels(const engine::OffscreenRenderer& a, const engine::OffscreenRenderer& b,
                    const SDL_FRect& area) {
    int count = 0;
    for (int y = int(area.y); y < int(area.y + area.h); ++y)
        for (int x = int(area.x); x < int(area.x + area.w); ++x) {
            const engine::Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05f) ++count;
        }
    return count;
}

TEST(Skin, AButtonHeldDownIsDrawnPressedAndComesBackUpWhenLetGo) {
    RoomScreen s;
    ui::Button& button = *s.made.ui.editButton;
    engine::GameObject& label = *button.gameObject().FindChild("Label");
    const SDL_FRect area = RectOf(button.gameObject());
    // Both rectangles are copies taken before the press, so they keep the raised position.
    const SDL_FRect labelUp = RectOf(label);
    engine::OffscreenRenderer& up = s.Draw();

    s.Press(MainScene::Centre(button.gameObject()));
    s.Frame();  // still held
    ASSERT_TRUE(button.isPressed());
    EXPECT_NEAR(RectOf(label).y - labelUp.y,
                UIDefaultButton::kPressDepth * ui::Canvas::Of(*s.scene).scaleFactor(), 0.5f)
        << "what is on the button sinks";
    engine::OffscreenRenderer& held = s.Draw();
    EXPECT_GT(DifferingPixels(up, held, area), int(area.w * area.h) / 2)
        << "the held button looks pressed";

    // Let go away from the button: no click, and it comes back up.
    s.Release({10, 500});
    s.Frame();
    EXPECT_FALSE(button.isPressed());
    EXPECT_FLOAT_EQ(RectOf(label).y, labelUp.y);
    EXPECT_EQ(DifferingPixels(up, s.Draw(), area), 0);
}

// The knob at the end of a settings switch: "on", "off", or the picture it wrongly shows.
std::string Knob(const ui::Button& button) {
    const auto* image = button.gameObject().FindChild("State")->GetComponent<ui::Image>();
    // Any other sprite name is handed back as it is, so a failed comparison prints the picture
    // that was shown.
    const std::string name = image->sprite ? image->sprite->name() : "";
    return name == "knob_on" ? "on" : name == "knob_off" ? "off" : name;
}

TEST(Skin, EachSettingsSwitchShowsItsStateByItsKnobAsWellAsItsColour) {
    RoomScreen s;
    s.Tap(s.made.ui.menuButton);
    UIMenuView& menu = *UiTemplate::FindMenu(*s.scene);
    const std::pair<ui::Button*, std::string> switches[] = {
        {menu.SoundButton, ConstPlayerPrefsKeys::SoundOn},
        {menu.MusicButton, ConstPlayerPrefsKeys::MusicOn},
        {menu.NotificationButton, ConstPlayerPrefsKeys::NotificationOn}};
    for (auto [button, key] : switches) {
        SCOPED_TRACE(key);
        // Round 0 reads the state of a new player without a tap, round 1 has switched it off and
        // round 2 on again, so even rounds expect on.
        for (int tap = 0; tap < 3; ++tap) {
            if (tap > 0) s.Tap(button);
            const bool on = Save::Prefs()->GetBool(key);
            EXPECT_EQ(on, tap % 2 == 0) << "a new player has every switch on";
            EXPECT_EQ(Knob(*button), on ? "on" : "off");
            EXPECT_EQ(button->GetComponent<ui::Image>()->sprite,
                      on ? menu.buttonOn : menu.buttonOff);
        }
    }
}

// Strict comparisons let rectangles touch: with a from 0 to 10 and b starting at 10, 10 < 10 is
// false and nothing overlaps.
bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Skin, ANotificationToastNeverCoversTheMoneyOrTheNeedBarsAndStaysNarrowOnAWideWindow) {
    for (auto [width, height] : {std::pair{540, 960}, {540, 1200}, {1280, 720}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        RoomScreen s(width, height);
        auto* toast = s.scene->FindObjectOfType<platform::NotificationToast>();
        ASSERT_NE(toast, nullptr);
        toast->Show("Mia", "is hungry");
        s.Frame();
        ASSERT_TRUE(toast->isShowing());
        const SDL_FRect banner = RectOf(*toast->gameObject().FindChild("Toast"));
        engine::GameObject& header = s.made.ui.money->gameObject();
        for (const char* counter : {"Gold", "Gems"})
            EXPECT_FALSE(Overlap(banner, RectOf(*header.FindChild(counter)))) << counter;
        EXPECT_FALSE(Overlap(banner, RectOf(*header.FindChild("StatusBar"))));
        EXPECT_LT(banner.y + banner.h, float(height) / 2) << "still at the top, where a toast is";
        const float scale = ui::Canvas::Of(*s.scene).scaleFactor();
        // kMaxWidth is in canvas units; the scale turns it into pixels, and half a pixel is left
        // for rounding.
        EXPECT_LE(banner.w, platform::NotificationToast::kMaxWidth * scale + 0.5f);
        EXPECT_NEAR(banner.x + banner.w / 2, float(width) / 2, 1) << "centred";
    }
}

}  // namespace
}  // namespace test
