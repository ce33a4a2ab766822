/*
 * Opens fonts on demand and caches them by file and pixel size, with all sizes of a file reading
 * one shared memory mapping. Get starts SDL_ttf on first use, and failures are remembered so that
 * they are not retried or logged again. The mappings must outlive the fonts, and the fonts must be
 * closed before SDL_ttf stops.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine::ui {

void FontLibrary::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontLibrary::MappedFile::MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // An empty file cannot be mapped, since mmap rejects a length of zero; m_data then stays null
    // and Open falls back to the path.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* data = mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            m_data = data;
            m_size = std::size_t(info.st_size);
        }
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
}

FontLibrary::MappedFile::~MappedFile() {
    if (m_data) munmap(m_data, m_size);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while the font library is still running.
    m_fonts.clear();
    // Stops only what EnsureStarted started, which keeps SDL_ttf's count balanced.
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
    TTF_Font* font = Open(path, pixelSize);
    if (!font) {
        // Recorded by file without the size, so one failure rules out further attempts at other
        // sizes too.
        m_failed.insert(file);
        Log::Error("Font could not be loaded: " + path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    m_fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

// From the mapped file when it maps (SDL_ttf reads it as memory), else from the file itself.
TTF_Font* FontLibrary::Open(const std::string& path, int pixelSize) {
    auto mapped = m_files.find(path);
    if (mapped == m_files.end())
        mapped = m_files.emplace(path, std::make_unique<MappedFile>(path)).first;
    const MappedFile& file = *mapped->second;
    // SDL_RWFromConstMem takes its size as an int, so a larger file is opened by path.
    if (!file.data() || file.size() > std::size_t(INT32_MAX))
        return TTF_OpenFont(path.c_str(), pixelSize);
    SDL_RWops* memory = SDL_RWFromConstMem(file.data(), int(file.size()));
    // The 1 lets SDL_ttf close the stream itself, also on failure; the mapped bytes stay with
    // m_files.
    return memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
}

}  // namespace engine::ui
