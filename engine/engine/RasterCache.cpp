#include "engine/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kMagic = 0x54535251;  // "QRST"
constexpr std::uint32_t kLayout = 2;          // of the file, bumped when it changes
constexpr const char* kExtension = ".raster";
constexpr std::uint32_t kTileMagic = 0x4C495451;  // "QTIL"
constexpr const char* kTileExtension = ".tile";
// Tiles not read for a day have their file's time set anew when read; more often would only
// cost writes to the disk.
constexpr auto kTouchAfter = std::chrono::hours(24);
constexpr std::int32_t kLargestSide = 4096;  // pixels; the game rasterises at most 2048

std::string g_folder;
bool g_sized = false;        // the folder's size has been read in this run
std::uintmax_t g_bytes = 0;  // of the folder's rasters, once read

// What a raster was made from and what it is, at the start of its file.
struct Header {
    std::uint32_t magic = kMagic, layout = kLayout;
    std::uint64_t sourceHash = 0, sourceLength = 0;
    std::int32_t width = 0, first = 0, count = 0;
    std::int32_t rasteriser = 0;  // SDL_image's version
    std::uint32_t format = 0;     // SDL's pixel format of the pixels
    std::int32_t w = 0, h = 0;
    std::uint64_t pixelsHash = 0;
};

// What a tile was scaled from and what it is, at the start of its file; 64 bytes, so that the
// pixels after it start aligned.
struct TileHeader {
    std::uint32_t magic = kTileMagic, layout = kLayout;
    std::uint64_t raster = 0, build = 0;
    std::int32_t width = 0, height = 0, tile = 0, mirrored = 0;
    std::uint32_t format = 0;
    std::int32_t w = 0, h = 0, unused = 0;
    std::uint64_t pixelsHash = 0;
};
static_assert(sizeof(TileHeader) == 64);

// A quick 64-bit hash of bytes, a word at a time (not for security: it tells changed files).
std::uint64_t Hash(const void* data, std::size_t length, std::uint64_t seed) {
    constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t h = seed ^ (length * k1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        h ^= word * k2;
        h = ((h << 31) | (h >> 33)) * k1;
    }
    for (; at < length; ++at)
        h = (h ^ bytes[at]) * k1;
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    return h;
}

// The pixels' hash: a start checks megabytes of kept pixels, so four words are taken at a time
// in four lanes that the processor works on side by side.
std::uint64_t PixelsHash(const void* data, std::size_t length) {
    constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    for (; at + 32 <= length; at += 32)
        for (int i = 0; i < 4; ++i) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at + 8 * i, 8);
            lanes[i] ^= word * k2;
            lanes[i] = ((lanes[i] << 31) | (lanes[i] >> 33)) * k1;
        }
    std::uint64_t h = Hash(lanes, sizeof lanes, length);
    return Hash(bytes + at, length - at, h);
}

int RasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return v ? v->major * 10000 + v->minor * 100 + v->patch : 0;
}

Header KeyOf(std::string_view source, int width, int first, int count) {
    Header h;
    h.sourceHash = Hash(source.data(), source.size(), 1);
    h.sourceLength = source.size();
    h.width = width;
    h.first = count > 0 ? first : 0;
    h.count = std::max(count, 0);
    h.rasteriser = RasteriserVersion();
    return h;
}

std::string PathOf(const Header& key) {
    std::uint64_t name = key.sourceHash;
    for (std::int32_t n : {key.width, key.first, key.count, key.rasteriser})
        name = Hash(&n, sizeof n, name);
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(name));
    return (fs::path(g_folder) / (std::string(text) + kExtension)).string();
}

bool SameKey(const Header& a, const Header& b) {
    return a.magic == b.magic && a.layout == b.layout && a.sourceHash == b.sourceHash &&
           a.sourceLength == b.sourceLength && a.width == b.width && a.first == b.first &&
           a.count == b.count && a.rasteriser == b.rasteriser;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool IsKeptFile(const fs::path& path) {
    const fs::path extension = path.extension();
    return extension == kExtension || extension == kTileExtension;
}

// Rasters and tiles that have gone unread longest are removed until `more` bytes fit.
void MakeRoom(std::uintmax_t more) {
    std::error_code ec;
    if (!g_sized) {
        g_sized = true;
        g_bytes = 0;
        for (fs::directory_iterator it(g_folder, ec), end; !ec && it != end; it.increment(ec))
            if (IsKeptFile(it->path())) g_bytes += it->file_size(ec);
    }
    if (g_bytes + more <= RasterCache::kFolderBytes) return;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (fs::directory_iterator it(g_folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsKeptFile(it->path())) files.emplace_back(it->last_write_time(ec), it->path());
    std::sort(files.begin(), files.end());
    g_bytes = 0;
    for (const auto& [time, path] : files)
        g_bytes += fs::file_size(path, ec);
    for (const auto& [time, path] : files) {
        if (g_bytes + more <= RasterCache::kFolderBytes) break;
        std::uintmax_t size = fs::file_size(path, ec);
        if (fs::remove(path, ec)) g_bytes -= std::min(g_bytes, size);
    }
}

// Written beside and renamed over: a reader never sees half a file of the same name.
bool WriteKept(const std::string& path, const void* header, std::size_t headerBytes,
               const void* pixels, std::size_t bytes) {
    std::error_code ec;
    fs::create_directories(g_folder, ec);
    MakeRoom(headerBytes + bytes);
    const std::string part = path + ".part";
    FilePtr file(std::fopen(part.c_str(), "wb"));
    if (!file) return false;
    bool written = std::fwrite(header, headerBytes, 1, file.get()) == 1 &&
                   std::fwrite(pixels, 1, bytes, file.get()) == bytes;
    written = std::fclose(file.release()) == 0 && written;
    if (!written || (fs::rename(part, path, ec), ec)) {
        fs::remove(part, ec);
        return false;
    }
    g_bytes += headerBytes + bytes;
    return true;
}

// The identity the linker gave the program (its build id), as a number; 0 when it has none,
// and then no tile is kept.
std::uint64_t ProgramBuild() {
#if defined(__linux__)
    static const std::uint64_t build = [] {
        std::uint64_t found = 0;
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* out) {
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                    if (segment.p_type != PT_NOTE) continue;
                    const char* at =
                        reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
                    const char* end = at + segment.p_memsz;
                    while (at + sizeof(ElfW(Nhdr)) <= end) {
                        const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                        const char* name = at + sizeof(ElfW(Nhdr));
                        const char* desc = name + ((note->n_namesz + 3) & ~3u);
                        if (desc + note->n_descsz > end) break;
                        if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                            std::memcmp(name, "GNU", 4) == 0) {
                            *static_cast<std::uint64_t*>(out) = Hash(desc, note->n_descsz, 3);
                            return 1;
                        }
                        at = desc + ((note->n_descsz + 3) & ~3u);
                    }
                }
                return 1;  // the first object listed is the program itself: only it counts
            },
            &found);
        return found;
    }();
    return build;
#else
    return 0;
#endif
}

TileHeader TileKeyOf(const RasterCache::TileKey& key, std::uint64_t build) {
    TileHeader h;
    h.raster = key.raster;
    h.build = build;
    h.width = key.width;
    h.height = key.height;
    h.tile = key.tile;
    h.mirrored = key.mirrored ? 1 : 0;
    return h;
}

std::string TilePath(const TileHeader& key) {
    std::uint64_t name = Hash(&key.raster, sizeof key.raster, key.build);
    for (std::int32_t n : {key.width, key.height, key.tile, key.mirrored})
        name = Hash(&n, sizeof n, name);
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(name));
    return (fs::path(g_folder) / (std::string(text) + kTileExtension)).string();
}

bool SameTile(const TileHeader& a, const TileHeader& b) {
    return a.magic == b.magic && a.layout == b.layout && a.raster == b.raster &&
           a.build == b.build && a.width == b.width && a.height == b.height && a.tile == b.tile &&
           a.mirrored == b.mirrored;
}

// A file read lately is kept longer; its time is set only when it is getting old.
void MarkRead(int fd, const struct stat& info) {
    const auto read = std::chrono::system_clock::from_time_t(info.st_mtime);
    if (std::chrono::system_clock::now() - read > kTouchAfter) futimens(fd, nullptr);
}

}  // namespace

void RasterCache::SetFolder(std::string folder) {
    g_folder = std::move(folder);
    g_sized = false;
}

const std::string& RasterCache::folder() {
    return g_folder;
}

SDL_Surface* RasterCache::Find(std::string_view source, int width, int first, int count) {
    if (g_folder.empty()) return nullptr;
    const Header key = KeyOf(source, width, first, count);
    const std::string path = PathOf(key);
    FilePtr file(std::fopen(path.c_str(), "rb"));
    Header h;
    if (!file || std::fread(&h, sizeof h, 1, file.get()) != 1 || !SameKey(h, key) || h.w <= 0 ||
        h.h <= 0 || h.w > kLargestSide || h.h > kLargestSide || SDL_BYTESPERPIXEL(h.format) != 4)
        return nullptr;
    // Nothing is made for a file that cannot hold the pixels its header promises.
    std::error_code ec;
    if (fs::file_size(path, ec) != sizeof h + std::uintmax_t(h.w) * std::uintmax_t(h.h) * 4 || ec)
        return nullptr;
    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, h.w, h.h, 32, h.format);
    if (!raster) return nullptr;
    const std::size_t bytes = std::size_t(raster->pitch) * std::size_t(h.h);
    bool whole = raster->pitch == h.w * 4 &&
                 std::fread(raster->pixels, 1, bytes, file.get()) == bytes &&
                 std::fgetc(file.get()) == EOF && PixelsHash(raster->pixels, bytes) == h.pixelsHash;
    if (!whole) {
        SDL_FreeSurface(raster);
        return nullptr;
    }
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // read lately: kept longer
    return raster;
}

bool RasterCache::Store(std::string_view source, int width, int first, int count,
                        const SDL_Surface& raster) {
    if (g_folder.empty() || raster.w * raster.h < kSmallestPixels ||
        raster.format->BytesPerPixel != 4 || raster.pitch != raster.w * 4)
        return false;
    Header h = KeyOf(source, width, first, count);
    h.format = raster.format->format;
    h.w = raster.w;
    h.h = raster.h;
    const std::size_t bytes = std::size_t(raster.pitch) * std::size_t(raster.h);
    h.pixelsHash = PixelsHash(raster.pixels, bytes);
    return WriteKept(PathOf(h), &h, sizeof h, raster.pixels, bytes);
}

std::uint64_t RasterCache::RasterIdentity(std::string_view source, int width) {
    const Header key = KeyOf(source, width, 0, 0);
    std::uint64_t identity = Hash(&key.sourceLength, sizeof key.sourceLength, key.sourceHash);
    for (std::int32_t n : {key.width, key.rasteriser})
        identity = Hash(&n, sizeof n, identity);
    return identity;
}

std::shared_ptr<SDL_Surface> RasterCache::FindTile(const TileKey& key) {
    const std::uint64_t build = ProgramBuild();
    if (g_folder.empty() || build == 0 || key.raster == 0) return nullptr;
    const TileHeader wanted = TileKeyOf(key, build);
    const int fd = open(TilePath(wanted).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    std::size_t size = 0;
    void* map = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size > off_t(sizeof(TileHeader))) {
        size = std::size_t(info.st_size);
        map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    }
    if (map != MAP_FAILED) MarkRead(fd, info);
    close(fd);
    if (map == MAP_FAILED) return nullptr;
    TileHeader h;
    std::memcpy(&h, map, sizeof h);
    void* pixels = static_cast<char*>(map) + sizeof h;
    const std::size_t bytes = size - sizeof h;
    // Nothing is drawn from a file that does not hold what its header promises.
    SDL_Surface* tile = nullptr;
    if (SameTile(h, wanted) && h.w > 0 && h.h > 0 && h.w <= kLargestSide && h.h <= kLargestSide &&
        h.format == SDL_PIXELFORMAT_RGBA32 && bytes == std::size_t(h.w) * std::size_t(h.h) * 4 &&
        PixelsHash(pixels, bytes) == h.pixelsHash)
        tile = SDL_CreateRGBSurfaceWithFormatFrom(pixels, h.w, h.h, 32, h.w * 4, h.format);
    if (!tile) {
        munmap(map, size);
        return nullptr;
    }
    return std::shared_ptr<SDL_Surface>(tile, [map, size](SDL_Surface* surface) {
        SDL_FreeSurface(surface);
        munmap(map, size);
    });
}

bool RasterCache::StoreTile(const TileKey& key, const SDL_Surface& tile) {
    const std::uint64_t build = ProgramBuild();
    if (g_folder.empty() || build == 0 || key.raster == 0 ||
        tile.w * tile.h < kSmallestTilePixels || tile.format->format != SDL_PIXELFORMAT_RGBA32 ||
        tile.pitch != tile.w * 4)
        return false;
    TileHeader h = TileKeyOf(key, build);
    h.format = tile.format->format;
    h.w = tile.w;
    h.h = tile.h;
    const std::size_t bytes = std::size_t(tile.pitch) * std::size_t(tile.h);
    h.pixelsHash = PixelsHash(tile.pixels, bytes);
    return WriteKept(TilePath(h), &h, sizeof h, tile.pixels, bytes);
}

}  // namespace engine
