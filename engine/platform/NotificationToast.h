#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/NotificationService.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Text;
}
}  // namespace engine

namespace platform {

// Shows, inside the game, the notifications whose fire time comes while it runs: a banner at
// the top of the screen with the title and the text, for a few seconds each, one after another.
// One per scene; it builds its banner on its own object.
class NotificationToast final : public engine::Component {
public:
    static constexpr float kShowSeconds = 4;  // s of game time each toast stays
    // Canvas units from the top of the screen to the banner: a scene moves it below what
    // must stay in sight (the main scene's money counters).
    float topInset = 16;
    // The banner's picture, tinted dark (a plain rectangle when none); set with the scene.
    std::shared_ptr<engine::Sprite> background;
    static constexpr float kMaxWidth = 600;  // canvas units: a wide window keeps it readable

    // Shows a message of the game itself the way a due notification is shown, after those
    // already waiting.
    void Show(std::string title, std::string text);

    bool isShowing() const;
    const std::string& shownTitle() const;
    const std::string& shownText() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildBanner();
    void ShowNext();
    void PlaceBanner();

    std::deque<Notification> m_waiting;
    float m_secondsLeft = 0;
    engine::GameObject* m_banner = nullptr;
    engine::ui::Text* m_title = nullptr;
    engine::ui::Text* m_text = nullptr;
};

}  // namespace platform
