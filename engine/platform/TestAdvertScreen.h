#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace platform {

class TestAdvertService;

// The desktop's test advert, drawn by the game over everything while one is shown: a clapper
// board, the placement's name, the time left with a bar, and a skip button that appears after
// five seconds. It also moves the test advertising service on, once a frame. One per scene
// that shows adverts; it builds its screen on its own object.
class TestAdvertScreen final : public engine::Component {
public:
    bool isShowing() const;
    engine::ui::Button* skipButton() const { return m_skip; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    void Show(const TestAdvertService& service);

    engine::GameObject* m_screen = nullptr;
    engine::ui::Text* m_placement = nullptr;
    engine::ui::Text* m_timeLeft = nullptr;
    engine::ui::Image* m_bar = nullptr;
    engine::ui::Button* m_skip = nullptr;
    engine::ui::Text* m_skipLabel = nullptr;
};

}  // namespace platform
