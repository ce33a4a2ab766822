// Frames of a full interface canvas (header, menu buttons with labels, a fridge row, a name
// field) at 540 x 960 on the software renderer: layout, hit tests and drawing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Places a w by h box by its top left corner, with y counted downwards from the parent's top: the
// anchors and the pivot are all that corner, and y is negated because the canvas counts upwards.
// The third button, at y 320, gets the anchored position (40, -320). A null parent makes a root
// element.
GameObject* Element(Scene& scene, GameObject* parent, float x, float y, float w, float h) {
    GameObject* o = scene.CreateGameObject("element", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {x, -y};
    return o;
}

// The label sits at its parent's top left corner, so one wanted elsewhere needs a holder element
// of its own, as the header's two numbers have.
Text* Label(Scene& scene, GameObject* parent, const std::string& text, float w, float h) {
    auto* label = Element(scene, parent, 0, 0, w, h)->AddComponent<Text>();
    label->text = text;
    label->bestFit = true;
    label->horizontalAlign = HorizontalAlign::Center;
    label->verticalAlign = VerticalAlign::Middle;
    return label;
}

}  // namespace

// Outside the unnamed namespace because the render benchmark declares and calls it too. The root
// elements are stacked without overlap and end at y 900, inside the 960 of the canvas.
void BuildBenchInterface(engine::Scene& scene) {
    using namespace engine;
    using namespace engine::ui;
    GameObject* header = Element(scene, nullptr, 0, 0, 540, 120);
    header->AddComponent<Image>()->color = {40, 40, 60, 255};
    Label(scene, Element(scene, header, 10, 10, 150, 40), "12345", 150, 40);
    Label(scene, Element(scene, header, 170, 10, 150, 40), "678", 150, 40);
    for (int bar = 0; bar < 3; ++bar) {
        GameObject* mask = Element(scene, header, 10 + 175.0f * float(bar), 70, 100, 30);
        mask->AddComponent<Mask>();
        // The fill is 160 wide in a mask of 100, so each bar has 60 to cut off and the clipping is
        // really exercised.
        Element(scene, mask, 0, 0, 160, 30)->AddComponent<Image>()->color = {0, 200, 0, 255};
    }
    // Captions in Cyrillic and accented Latin make the text drawing go beyond ASCII. The loop's 6
    // must match their number.
    const char* captions[] = {"Звук", "Музика", "Мова", "Powiadomienia", "Sonido", "Größe"};
    for (int i = 0; i < 6; ++i) {
        GameObject* button = Element(scene, nullptr, 40, 160 + 80.0f * float(i), 460, 64);
        button->AddComponent<Image>()->color = {60, 120, 200, 255};
        button->AddComponent<Button>();
        Label(scene, button, captions[i], 460, 64);
    }
    GameObject* row = Element(scene, nullptr, 0, 680, 540, 120);
    row->AddComponent<Image>()->color = {30, 30, 30, 255};
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->spacing = 8;
    for (int i = 0; i < 5; ++i) {
        // Entries are all made at 0, 0 and left to the layout to spread; five of 96 with gaps of 8
        // take 512 of the row's 540.
        GameObject* entry = Element(scene, row, 0, 0, 96, 110);
        entry->AddComponent<Image>()->color = {200, 160, 80, 255};
        Label(scene, entry, std::to_string(i * 7), 96, 30);
    }
    GameObject* field = Element(scene, nullptr, 40, 840, 460, 60);
    field->AddComponent<Image>();
    auto* input = field->AddComponent<InputField>();
    input->textComponent = Label(scene, field, "", 460, 60);
    input->SetText("Барсик");
}

namespace {

void BM_UiCanvasFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the scene before the renderer it was drawn with is destroyed.
        Scene scene("UiBench");
        BuildBenchInterface(scene);
        Graphics graphics{renderer, 540, 960};
        for (auto _ : state) {
            Input::BeginFrame();
            scene.RunFrame();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            scene.Render(graphics);
            // SDL queues drawing commands; the flush makes the frame's drawing happen inside the
            // timed loop.
            SDL_RenderFlush(renderer);
        }
        state.counters["fps"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    // The renderer draws into the surface's pixels, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_UiCanvasFrame)->Unit(benchmark::kMillisecond);

}  // namespace
