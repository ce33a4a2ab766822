#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace platform {

class TestStore;

// The desktop test store's own screen, drawn by the game over everything while a purchase
// waits for the player: what is bought, its price, and Buy or Cancel. It also moves the test
// store on, once a frame. One per scene that sells; it builds its screen on its own object.
class TestStoreScreen final : public engine::Component {
public:
    bool isShowing() const;
    engine::ui::Button* buyButton() const { return m_buy; }
    engine::ui::Button* cancelButton() const { return m_cancel; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();

    engine::GameObject* m_screen = nullptr;
    engine::ui::Text* m_product = nullptr;
    engine::ui::Text* m_price = nullptr;
    engine::ui::Button* m_buy = nullptr;
    engine::ui::Button* m_cancel = nullptr;
};

}  // namespace platform
