#pragma once
// Building pieces of the stand-in screens that play the phone's own advert and store screens.
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace platform::standin {

// A child interface rectangle anchored (and pivoted) at `anchor` of its parent; canvas units.
engine::GameObject* Element(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// A centred label that fits its rectangle and lets presses through.
engine::ui::Text* Label(engine::GameObject* object, const std::string& text, float size,
                        engine::Color32 color, bool bold = false);

}  // namespace platform::standin
