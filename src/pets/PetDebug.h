#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

class PetController;

// A development aid (--debug): mirrors the pet's record as readable text every frame, and
// shows the record of the pet last pressed in an overlay at the bottom of the screen. It has
// no effect on the game.
class PetDebug final : public engine::Component {
public:
    static constexpr const char* kOverlayName = "PetDebugOverlay";

    // Label and value of every field of the record, as of this frame.
    std::vector<std::pair<std::string, std::string>> fields;

    // The fields as lines "label: value".
    std::string Text() const;
    // The pet whose record the overlay shows; none until a pet is pressed.
    static PetDebug* focused() { return s_focused; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Mirror();
    void Focus(PetController* pet);
    void ShowInOverlay() const;

    PetController* m_Pet = nullptr;
    static inline PetDebug* s_focused = nullptr;
};
