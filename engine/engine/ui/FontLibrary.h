#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

// SDL_ttf's font, as its header declares it.
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

// The fonts the interface has opened, one per file and pixel size, kept until the canvas goes.
// Each font file is mapped into memory once and every size reads it from there: opened from
// the file, each size would read it again in hundreds of small reads. A font that cannot be
// opened is reported once and then yields nothing, so a missing font costs the game its
// labels, never its run.
class FontLibrary {
public:
    // The labels' font, below the assets folder: covers Latin, Polish and Cyrillic letters.
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A font file (below the assets folder, or an absolute path) at a size in pixels;
    // nullptr when it cannot be opened.
    TTF_Font* Get(const std::string& file, int pixelSize);
    static std::string PathOf(const std::string& file);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    // A font file's bytes, mapped read-only; unmapped when it goes.
    class MappedFile {
    public:
        explicit MappedFile(const std::string& path);
        ~MappedFile();
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        const void* data() const { return m_data; }
        std::size_t size() const { return m_size; }

    private:
        void* m_data = nullptr;
        std::size_t m_size = 0;
    };
    bool EnsureStarted();
    TTF_Font* Open(const std::string& path, int pixelSize);

    // Declared before the fonts, so that it outlives them.
    std::map<std::string, std::unique_ptr<MappedFile>> m_files;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> m_fonts;
    std::set<std::string> m_failed;
    bool m_started = false;
    bool m_startFailed = false;
};

}  // namespace engine::ui
