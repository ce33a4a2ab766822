/*
 * Draws the test advert from the state of TestAdvertService and is also what makes that service's
 * time pass. Awake builds the hidden screen once; each Update ticks the service, then either hides
 * the screen or copies the placement, progress and skip state into it. The screen keeps no timing
 * of its own, so the service decides when an advert starts, ends or may be skipped.
 */
#include "platform/TestAdvertScreen.h"

#include <cmath>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/StandInScreen.h"
#include "platform/TestAdvertService.h"

namespace platform {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using standin::Element;
using standin::Label;

constexpr engine::Color32 kWhite{255, 255, 255, 255};

// Gives nullptr when the installed service is of another kind; the callers then do nothing or hide
// the screen.
TestAdvertService* TestService() {
    return dynamic_cast<TestAdvertService*>(&AdvertService::Current());
}

}  // namespace

void TestAdvertScreen::Awake() {
    Build();
}

void TestAdvertScreen::Build() {
    gameObject().AddComponent<ui::RectTransform>()->Stretch();
    m_screen = gameObject().scene().CreateGameObject("TestAdvert", &gameObject());
    m_screen->AddComponent<ui::RectTransform>()->Stretch();
    // Dark and catching every press: the game behind waits for the advert.
    m_screen->AddComponent<ui::Image>()->color = {16, 18, 32, 245};
    Label(Element(*m_screen, "Title", {0.5f, 1}, {0, -60}, {480, 60}), "Test advert", 44, kWhite,
          true);
    m_placement =
        Label(Element(*m_screen, "Placement", {0.5f, 1}, {0, -124}, {480, 40}), "", 26, kWhite);
    GameObject* picture = Element(*m_screen, "Picture", {0.5f, 0.5f}, {0, 40}, {220, 220});
    auto* image = picture->AddComponent<ui::Image>();
    image->sprite = engine::Resources::LoadSprite("art/clapper-board");
    image->preserveAspect = true;
    image->raycastTarget = false;
    GameObject* groove = Element(*m_screen, "Groove", {0.5f, 0.5f}, {0, -120}, {400, 16});
    groove->AddComponent<ui::Image>()->color = {70, 74, 96, 255};
    // Anchored and pivoted at the groove's left edge and just as large, so it covers the groove
    // when full. Show changes its fillAmount, not its size.
    GameObject* bar = Element(*groove, "Bar", {0, 0.5f}, {0, 0}, {400, 16});
    m_bar = bar->AddComponent<ui::Image>();
    m_bar->color = {255, 204, 77, 255};
    m_timeLeft =
        Label(Element(*m_screen, "TimeLeft", {0.5f, 0.5f}, {0, -160}, {300, 40}), "", 28, kWhite);
    GameObject* skip = Element(*m_screen, "Skip", {1, 0}, {-24, 40}, {220, 72});
    skip->AddComponent<ui::Image>()->color = {255, 255, 255, 40};
    m_skip = skip->AddComponent<ui::Button>();
    // The service is looked up at each press rather than captured, since another may be installed
    // after the screen is built.
    m_skip->onClick.AddListener([] {
        if (TestAdvertService* service = TestService()) service->Skip();
    });
    m_skipLabel = Label(Element(*skip, "Label", {0.5f, 0.5f}, {}, {200, 56}), "", 28, kWhite, true);
    m_screen->SetActive(false);
}

bool TestAdvertScreen::isShowing() const {
    return m_screen && m_screen->activeSelf();
}

void TestAdvertScreen::Update() {
    TestAdvertService* service = TestService();
    if (!service) {
        m_screen->SetActive(false);
        return;
    }
    // Ticks even with no advert on screen, because loading and the calls to listeners depend on
    // it. Ticking before the check below hides an advert in the same frame it ends.
    service->Tick(engine::Time::unscaledDeltaTime);
    if (!service->isShowing()) {
        m_screen->SetActive(false);
        return;
    }
    Show(*service);
}

void TestAdvertScreen::Show(const TestAdvertService& service) {
    // Only on the change from hidden to shown, so the order of the interface is not touched every
    // frame.
    if (!isShowing()) {
        gameObject().SetAsLastSibling();  // over the whole interface
        m_screen->SetActive(true);
    }
    const float total = TestAdvertService::kAdvertSeconds;
    // Capped so that the bar never passes full and the time left never goes below zero.
    const float shown = std::fmin(service.shownSeconds(), total);
    m_placement->text = "Placement \"" + service.shownPlacement() + "\"";
    m_bar->fillAmount = shown / total;
    // Rounded up, so "0 s" appears only when nothing is left: at 3.2 s shown, 6.8 s remain, which
    // reads "7 s", and the bar is 0.32 full.
    m_timeLeft->text = std::to_string(int(std::ceil(total - shown))) + " s";
    // At 3.2 s shown this is 1.8 rounded up, "Skip in 2". It falls to zero or below once skipping
    // is allowed, when the label no longer uses it.
    const int wait = int(std::ceil(TestAdvertService::kSkippableAfter - shown));
    m_skip->interactable = service.canSkip();
    m_skipLabel->text = service.canSkip() ? "Skip" : "Skip in " + std::to_string(wait);
}

}  // namespace platform
