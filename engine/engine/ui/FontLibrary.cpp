#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine::ui {

void FontLibrary::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while the font library is still running.
    m_fonts.clear();
    if (m_started) TTF_Quit();
}

std::string FontLibrary::PathOf(const std::string& file) {
    if (!file.empty() && file.front() == '/') return file;
    return Paths::AssetsPath() + "/" + file;
}

// SDL_ttf counts its starts, so the interface holds its own start next to the game's.
bool FontLibrary::EnsureStarted() {
    if (m_started || m_startFailed) return m_started;
    if (TTF_Init() != 0) {
        m_startFailed = true;
        Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());
        return false;
    }
    m_started = true;
    return true;
}

TTF_Font* FontLibrary::Get(const std::string& file, int pixelSize) {
    if (pixelSize <= 0 || m_failed.count(file) || !EnsureStarted()) return nullptr;
    auto key = std::make_pair(file, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second.get();
    std::string path = PathOf(file);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        m_failed.insert(file);
        Log::Error("Font could not be loaded: " + path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    m_fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

}  // namespace engine::ui
