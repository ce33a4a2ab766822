#pragma once
// The small pieces the main scene's interface is assembled from, shared by the header, the
// shop and fridge, and the pet views, so that they look and behave alike.
#include "engine/Color.h"

#include <string>

#include "engine/Scene.h"
#include "engine/Vector2.h"
#include "engine/ui/Alignment.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class UIAbstractView;

namespace uiparts {

constexpr engine::Color32 kInk{74, 52, 33, 255};          // dark brown text on the cream panels
constexpr engine::Color32 kOnButton{255, 255, 255, 255};  // text on coloured buttons
constexpr engine::Color32 kDim{20, 16, 30, 150};          // the screen behind an open view
constexpr const char* kBold = "fonts/DejaVuSans-Bold.ttf";

struct LabelStyle {
    float size = 28;  // canvas units
    engine::ui::HorizontalAlign align = engine::ui::HorizontalAlign::Center;
    engine::Color32 color = kInk;
    bool bold = true;
    bool wrap = false;
};

// An element anchored at one point of its parent (fractions from the bottom-left), with its
// pivot there too, offset by `position` canvas units.
engine::GameObject* Element(engine::Scene& scene, const std::string& name,
                            engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// An element covering its parent, less `margin` canvas units on every side.
engine::GameObject* Filling(engine::Scene& scene, const std::string& name,
                            engine::GameObject* parent, float margin = 0);
// A picture on an element (none for an empty name: a plain rectangle).
engine::ui::Image* AddPicture(engine::GameObject* object, const std::string& sprite,
                              bool keepAspect = true);
// An icon of the art ("art/<name>") that belongs to the control under it: presses go through.
engine::ui::Image* AddIcon(engine::Scene& scene, engine::GameObject* parent, const std::string& art,
                           engine::Vector2 anchor, engine::Vector2 position, float size);
// A label that shrinks to fit its rectangle, since the six languages differ in length.
engine::ui::Text* AddText(engine::GameObject* object, const std::string& authored,
                          const LabelStyle& style);
engine::ui::Text* AddText(engine::GameObject* object, const std::string& authored, float size,
                          engine::Color32 color = kInk, bool bold = true);
// A fixed label: its text comes from the translation table by key, the English row until the
// label looks up the player's language when it is created. A key the table lacks shows as
// itself, so that it stands out.
engine::ui::Text* AddLocalised(engine::GameObject* object, const std::string& key,
                               const LabelStyle& style);
engine::ui::Text* AddLocalised(engine::GameObject* object, const std::string& key, float size,
                               engine::Color32 color = kInk);
// The English text of a key of the translation table (the key itself when it has none).
std::string English(const std::string& key);
// A view's title along the top of its panel (`top` canvas units down), as wide as the panel
// allows beside the close button in its top-right corner, so that no language runs under it.
engine::ui::Text* PanelTitle(engine::Scene& scene, engine::GameObject* panel,
                             const std::string& key, float size, float top = -22,
                             float height = 52);
// A button with its picture and the common click sound.
engine::ui::Button* AddButton(engine::GameObject* object, const std::string& sprite = "ui/button");
// A view's root: the dimmed screen behind its content, which closes the view when tapped (the
// view's base makes it a button).
engine::GameObject* ViewRoot(engine::Scene& scene, const std::string& name,
                             engine::GameObject* parent);
// The content panel of a view, which keeps taps to itself.
engine::GameObject* ContentPanel(engine::Scene& scene, engine::GameObject* view,
                                 engine::Vector2 size);
// The round close button at a panel's top-right corner; with a view, it closes that view.
engine::ui::Button* CloseCross(engine::Scene& scene, engine::GameObject* panel);
void CloseCross(engine::Scene& scene, engine::GameObject* panel, UIAbstractView& view);

}  // namespace uiparts
