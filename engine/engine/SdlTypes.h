#pragma once
#include <SDL.h>

#include "engine/Color.h"

// The engine's own value types as SDL takes them; for the engine's sources only, so that the
// public headers need not include SDL.
namespace engine {

inline SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace engine
