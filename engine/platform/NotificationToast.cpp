/*
 * Queues messages, both those given to Show and those NotificationService reports as due, and
 * presents them one at a time on a single banner built once in Awake. Update drives it all: it
 * collects due notifications, counts down the banner on screen, hides it when its time is up and
 * then takes the next message from the queue. The banner's active flag is the whole showing state,
 * so nothing else has to be kept in step with it.
 */
#include "platform/NotificationToast.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

engine::ui::RectTransform* Rect(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    return rect ? rect : object.AddComponent<engine::ui::RectTransform>();
}

// The label stretches across the banner with 20 units free on each side, and `top` is measured
// down from the banner's upper edge. The title (12, 40) covers 12 to 52 and the text (54, 44)
// covers 54 to 98, inside a banner 110 high.
engine::ui::Text* Label(engine::GameObject& banner, const char* name, float top, float height,
                        float size) {
    engine::GameObject* object = banner.scene().CreateGameObject(name, &banner);
    auto* rect = Rect(*object);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {-40, height};
    rect->anchoredPosition = {0, -top};
    auto* text = object->AddComponent<engine::ui::Text>();
    text->fontSize = size;
    text->color = {255, 255, 255, 255};
    text->raycastTarget = false;
    text->bestFit = true;
    return text;
}

}  // namespace

void NotificationToast::Awake() {
    BuildBanner();
}

void NotificationToast::BuildBanner() {
    Rect(gameObject())->Stretch();
    m_banner = scene().CreateGameObject("Toast", &gameObject());
    auto* rect = Rect(*m_banner);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {-24, 110};
    rect->anchoredPosition = {0, -16};
    auto* panel = m_banner->AddComponent<engine::ui::Image>();
    panel->color = {34, 34, 44, 225};
    panel->raycastTarget = false;  // a toast never takes the player's presses
    m_title = Label(*m_banner, "Title", 12, 40, 28);
    m_text = Label(*m_banner, "Text", 54, 44, 24);
    // Starts hidden, so isShowing() is false and the first Update with a waiting message shows it.
    m_banner->SetActive(false);
}

void NotificationToast::Show(std::string title, std::string text) {
    Notification message;
    message.title = std::move(title);
    message.text = std::move(text);
    m_waiting.push_back(std::move(message));
}

bool NotificationToast::isShowing() const {
    return m_banner && m_banner->activeSelf();
}

// Reads the label itself, so it needs Awake to have run, and it keeps the last title after the
// banner is hidden.
const std::string& NotificationToast::shownTitle() const {
    return m_title->text;
}

const std::string& NotificationToast::shownText() const {
    return m_text->text;
}

void NotificationToast::Update() {
    // A failure in the service is logged and costs only this frame's collection: the countdown and
    // the messages already queued go on.
    try {
        for (DueNotification& due : NotificationService::Current().TakeDueNotifications())
            m_waiting.push_back(std::move(due.notification));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Notifications: ") + e.what());
    }
    if (isShowing()) {
        PlaceBanner();  // the window may have changed size since it showed
        m_secondsLeft -= engine::Time::unscaledDeltaTime;
        // When the time is up control falls through, so the next message replaces this one in the
        // same frame.
        if (m_secondsLeft > 0) return;
        m_banner->SetActive(false);
    }
    if (!m_waiting.empty()) ShowNext();
}

// Under what the scene keeps in sight, across the top of a phone, centred on a wide window.
void NotificationToast::PlaceBanner() {
    auto* rect = m_banner->GetComponent<engine::ui::RectTransform>();
    // The 24 is the margin, 12 a side. A canvas 400 wide gives a stretched banner of 376; one 800
    // wide gives 776, over the limit, so the banner is 600 and centred. sizeDelta.x is a
    // difference from the parent while stretched but a plain width once the anchors meet, so both
    // must change together.
    const float width = engine::ui::Canvas::Of(scene()).size().x - 24;
    if (width > kMaxWidth) {
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->sizeDelta.x = kMaxWidth;
    } else {
        rect->SetAnchors({0, 1}, {1, 1});
        rect->sizeDelta.x = -24;
    }
    rect->anchoredPosition = {0, -topInset};
    if (background) m_banner->GetComponent<engine::ui::Image>()->sprite = background;
}

void NotificationToast::ShowNext() {
    // Needs a message in the queue. Both strings are copied out before pop_front destroys their
    // owner.
    m_title->text = m_waiting.front().title;
    m_text->text = m_waiting.front().text;
    m_waiting.pop_front();
    m_secondsLeft = kShowSeconds;
    PlaceBanner();
    gameObject().SetAsLastSibling();  // over the rest of the interface
    m_banner->SetActive(true);
}

}  // namespace platform
