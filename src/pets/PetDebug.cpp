/*
 * Turns a pet's record into labelled text each frame and writes one pet's text into a single
 * overlay that the whole scene shares. A press on a pet raises a static event that reaches each
 * subscribed instance, and the one attached to that pet takes the static focus. From then on its
 * update fills the overlay, which is looked up by name instead of being held as a pointer.
 */
#include "pets/PetDebug.h"

#include <cmath>

#include "core/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetText.h"

namespace {

std::string Date(double timestamp) {
    return TimeUtils::GetDateTimeFromTimestamp(timestamp).ToString() + " UTC";
}

std::string Percent(double level) {
    // Levels are fractions, so 0.25 is shown as 25. Nothing is clamped: a need past its deadline
    // shows a negative percentage.
    return PetText::WholeNumber(100 * level) + " %";
}

// "3 d 04 h 12 min": every part is worked out in doubles, so a broken record shows "NaN".
std::string Age(double seconds) {
    if (!std::isfinite(seconds)) return PetText::WholeNumber(seconds) + " s";
    // 273120 s gives 3 days with 13920 s left, hence 3 hours and 52 minutes. Rounding down keeps
    // the rest from going negative, so -60 s reads as -1 day, 23 hours and 59 minutes.
    const double days = std::floor(seconds / 86400);
    const double rest = seconds - days * 86400;
    return PetText::WholeNumber(days) + " d " + PetText::WholeNumber(std::floor(rest / 3600)) +
           " h " + PetText::WholeNumber(std::floor(std::fmod(rest, 3600) / 60)) + " min";
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

engine::GameObject* MakeOverlay(engine::Scene& scene) {
    engine::GameObject* overlay = scene.CreateGameObject(PetDebug::kOverlayName);
    auto* rect = overlay->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {-16, 430};
    rect->anchoredPosition = {0, 8};
    auto* panel = overlay->AddComponent<engine::ui::Image>();
    panel->color = {0, 0, 0, 170};
    panel->raycastTarget = false;  // the room under it still takes presses
    // ShowInOverlay finds this child by the same name; if the two differ, the text silently stops
    // updating.
    engine::GameObject* label = scene.CreateGameObject("Record", overlay);
    label->AddComponent<engine::ui::RectTransform>()->Stretch(10);
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 17;
    text->raycastTarget = false;
    text->text = "Press a pet to see its record";
    return overlay;
}

}  // namespace

void PetDebug::Awake() {
    m_Pet = GetComponent<PetController>();
    PetController::OnInteractionInProgress.Add(this, &PetDebug::Focus);
}

void PetDebug::Start() {
    // Each pet's component runs this, but only the first finds no overlay and creates it.
    if (!scene().Find(kOverlayName)) MakeOverlay(scene());
}

void PetDebug::OnDestroy() {
    // The event is static and outlives this component, so a handler left behind would be called on
    // a destroyed object.
    PetController::OnInteractionInProgress.Remove(this, &PetDebug::Focus);
    // Clears the focus only if it is this component's own, so removing one pet leaves another's
    // record on display.
    if (s_focused == this) s_focused = nullptr;
}

void PetDebug::Focus(PetController* pet) {
    if (pet == m_Pet) s_focused = this;
}

void PetDebug::Update() {
    // Mirrored before display, so that the overlay shows this frame's values.
    Mirror();
    if (s_focused == this) ShowInOverlay();
}

void PetDebug::Mirror() {
    if (!m_Pet || !m_Pet->Data) return;
    const PetData& d = *m_Pet->Data;
    fields = {
        {"Name", d.Name + (d.IsFemale ? " (female)" : " (male)")},
        {"Species", d.AnilalSOName},
        {"ID", PetText::Decimal(d.ID)},
        {"Age", Age(m_Pet->Now - d.DateOfBirthTimestamp)},
        {"Born", Date(d.DateOfBirthTimestamp)},
        {"Hunger", Percent(d.HungryPersent) + ", sated till " + Date(d.SatedTillTimestamp)},
        {"Happiness", Percent(d.HappinesPersent) + ", till " + Date(d.HappinesTillTimestamp)},
        {"Hygiene", Percent(d.HygienePersent) + ", clean till " + Date(d.ClearTillTimestamp)},
        {"Alive till", Date(d.AliveTillTimestamp)},
        {"Last dropping", Date(d.LastPooTimestamp)},
        {"Next sleep cycle", Date(d.NextSleepCycleTimestamp)},
        {"Slept this cycle", PetText::WholeNumber(d.AllDreamsDuration) + " s"},
        {"Fell asleep", d.FeltAsleepTimeStamp > 0 ? Date(d.FeltAsleepTimeStamp) : "awake"},
        {"Dead", std::string(YesNo(d.IsX_X)) + ", seen: " + YesNo(d.IsX_XAcnowledged)},
    };
}

std::string PetDebug::Text() const {
    std::string text;
    for (const auto& [label, value] : fields)
        text += label + ": " + value + "\n";
    return text;
}

void PetDebug::ShowInOverlay() const {
    engine::GameObject* overlay = scene().Find(kOverlayName);
    engine::GameObject* record = overlay ? overlay->FindChild("Record") : nullptr;
    auto* text = record ? record->GetComponent<engine::ui::Text>() : nullptr;
    if (text) text->text = Text();
}
