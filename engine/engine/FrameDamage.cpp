#include "engine/FrameDamage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/SoftwareDrawing.h"

namespace engine::software {

namespace {

FrameDamage* g_gathering = nullptr;

// How far ahead in the last frame's list a draw is looked for: a few pictures that came or went
// in between (a particle, a label) do not make the rest of the frame look changed.
constexpr std::size_t kLookAhead = 48;
// A turned draw's reach is worked out as it does; a pixel more on each side costs nothing.
constexpr int kTurnedMargin = 2;

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

PixelBox Join(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return !Intersect(a, b).empty();
}

PixelBox ClipOf(const Frame& frame) {
    return {frame.left, frame.top, frame.right, frame.bottom};
}

Frame ClippedTo(Frame frame, const PixelBox& box) {
    frame.left = std::max(frame.left, box.left);
    frame.top = std::max(frame.top, box.top);
    frame.right = std::min(frame.right, box.right);
    frame.bottom = std::min(frame.bottom, box.bottom);
    return frame;
}

SDL_Rect ToRect(const PixelBox& box) {
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

PixelBox WholeOf(const SDL_Surface& s) {
    return {0, 0, s.w, s.h};
}

FrameDamage::Command Base(FrameDamage::Command::Kind kind, const Frame& frame, PixelBox box) {
    FrameDamage::Command c;
    c.kind = kind;
    c.frame = frame;
    c.box = Intersect(box, ClipOf(frame));
    return c;
}

// The gathering that takes these pixels, if any.
FrameDamage* GatheringOf(const std::uint8_t* pixels) {
    FrameDamage* d = FrameDamage::Gathering();
    return d && d->Gathers(pixels) ? d : nullptr;
}

}  // namespace

bool FrameDamage::Command::Same(const Command& o) const {
    const Frame &a = frame, &b = o.frame;
    return kind == o.kind && box == o.box && what == o.what && x == o.x && y == o.y &&
           degrees == o.degrees && fx == o.fx && fy == o.fy && fw == o.fw && fh == o.fh &&
           tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a &&
           a.pixels == b.pixels && a.pitch == b.pitch && a.originX == b.originX &&
           a.originY == b.originY && a.left == b.left && a.top == b.top && a.right == b.right &&
           a.bottom == b.bottom && a.redByte == b.redByte && a.greenByte == b.greenByte &&
           a.blueByte == b.blueByte;
}

FrameDamage::~FrameDamage() {
    if (g_gathering == this) g_gathering = nullptr;
}

FrameDamage* FrameDamage::Gathering() {
    return g_gathering;
}

bool FrameDamage::Gathers(const std::uint8_t* pixels) const {
    return m_surface && pixels == static_cast<const std::uint8_t*>(m_surface->pixels);
}

void FrameDamage::Begin(SDL_Renderer* renderer, SDL_Surface* pixels) {
    m_renderer = renderer;
    m_surface = pixels;
    m_sdlDrew = false;
    m_now.clear();
    m_nowMaps.clear();
    g_gathering = pixels ? this : nullptr;
}

void FrameDamage::Forget() {
    m_haveLast = false;
}

bool FrameDamage::Finish(bool whole) {
    if (g_gathering == this) g_gathering = nullptr;
    if (!m_surface) return false;
    if (m_sdlDrew) {
        m_now.clear();
        m_haveLast = false;
        return false;
    }
    SDL_Surface& s = *m_surface;
    bool all = whole || !m_haveLast || m_lastPixels != s.pixels || m_lastW != s.w ||
               m_lastH != s.h || m_lastPitch != s.pitch;
    if (!all) {
        Compare();
        long long changed = 0;
        for (const PixelBox& b : m_changed)
            changed += b.area();
        all = double(changed) > kWholeShare * double(WholeOf(s).area());
    }
    m_drewWhole = all;
    m_leftOut = 0;
    m_drawn.clear();
    if (all)
        m_drawn.push_back(WholeOf(s));
    else
        m_drawn = m_changed;
    for (const PixelBox& box : m_drawn)
        Play(box);
    std::swap(m_last, m_now);
    std::swap(m_lastMaps, m_nowMaps);
    m_now.clear();
    m_haveLast = true;
    m_lastPixels = static_cast<std::uint8_t*>(s.pixels);
    m_lastW = s.w;
    m_lastH = s.h;
    m_lastPitch = s.pitch;
    return true;
}

bool FrameDamage::SameLight(const Command& now, const Command& last) const {
    if (now.x != last.x || now.y != last.y) return false;
    const std::size_t bytes = std::size_t(now.x) * std::size_t(now.y) * 3;
    return std::memcmp(&m_nowMaps[now.what], &m_lastMaps[last.what], bytes) == 0;
}

bool FrameDamage::Matches(const Command& now, const Command& last) const {
    if (now.kind == Command::Kind::Light || now.kind == Command::Kind::LightThenColour) {
        Command a = now, b = last;
        a.what = b.what = 0;
        return a.Same(b) && SameLight(now, last);
    }
    return now.Same(last);
}

// The draws of both frames are matched in order (a common run of the two lists, found by
// looking a little ahead); whatever has no match in the other frame changed, where it was and
// where it is. A pixel outside every such box is then covered by the same draws, in the same
// order, in both frames, and keeps its colour.
void FrameDamage::Compare() {
    m_changed.clear();
    std::size_t i = 0;
    for (const Command& now : m_now) {
        const std::size_t end = std::min(m_last.size(), i + kLookAhead);
        std::size_t found = i;
        while (found < end && !Matches(now, m_last[found]))
            ++found;
        if (found == end) {
            AddChanged(now.box);
            continue;
        }
        for (; i < found; ++i)
            AddChanged(m_last[i].box);
        i = found + 1;
    }
    for (; i < m_last.size(); ++i)
        AddChanged(m_last[i].box);
    JoinBoxes();
}

void FrameDamage::AddChanged(const PixelBox& box) {
    if (box.empty()) return;
    for (PixelBox& b : m_changed)
        if (Intersect(b, box) == box) return;  // already inside one
    if (m_changed.size() < kMostGathered) {
        m_changed.push_back(box);
        return;
    }
    // A burst of particles changes many small places: each further one joins the box it costs
    // least to grow, so that joining them all stays quick.
    PixelBox* best = nullptr;
    long long bestCost = 0;
    for (PixelBox& b : m_changed) {
        const long long cost = Join(b, box).area() - b.area();
        if (!best || cost < bestCost) {
            best = &b;
            bestCost = cost;
        }
    }
    *best = Join(*best, box);
}

// Boxes that overlap are joined (a pixel must be drawn once: a blend or the light drawn twice
// would show), then the pair that costs least to join, until few enough are left.
void FrameDamage::JoinBoxes() {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < m_changed.size() && !joined; ++a)
            for (std::size_t b = a + 1; b < m_changed.size() && !joined; ++b)
                if (Overlap(m_changed[a], m_changed[b])) {
                    m_changed[a] = Join(m_changed[a], m_changed[b]);
                    m_changed.erase(m_changed.begin() + std::ptrdiff_t(b));
                    joined = true;
                }
        if (joined || m_changed.size() <= kMostBoxes) continue;
        std::size_t bestA = 0, bestB = 1;
        long long bestCost = -1;
        for (std::size_t a = 0; a < m_changed.size(); ++a)
            for (std::size_t b = a + 1; b < m_changed.size(); ++b) {
                long long cost = Join(m_changed[a], m_changed[b]).area() - m_changed[a].area() -
                                 m_changed[b].area();
                if (bestCost < 0 || cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        m_changed[bestA] = Join(m_changed[bestA], m_changed[bestB]);
        m_changed.erase(m_changed.begin() + std::ptrdiff_t(bestB));
        joined = true;
    }
}

// A draw whose pixels later opaque ones replace would only be painted over: the list is walked
// from its end to learn what each draw leaves to draw (the clear under the wall and the floor,
// the wall under the furniture), then played. Exact, since an opaque pixel does not depend on
// what was below it, and every pass (the light, the filter) works pixel by pixel: a pass is
// left out where the interface's opaque pictures drawn after it cover the lit room.
void FrameDamage::Play(const PixelBox& box) {
    LeaveOutCovered(box);
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        const auto [first, count] = m_piecesOf[i];
        for (std::uint32_t k = 0; k < count; ++k)
            PlayPart(m_now[i], m_pieces[first + k]);
    }
}

void FrameDamage::LeaveOutCovered(const PixelBox& box) {
    m_covered.Reset(box);
    m_pieces.clear();
    m_piecesOf.resize(m_now.size());
    for (std::size_t i = m_now.size(); i-- > 0;) {
        const Command& c = m_now[i];
        const PixelBox part = Intersect(c.box, box);
        const auto first = std::uint32_t(m_pieces.size());
        if (!part.empty()) {
            const std::size_t n = m_covered.Uncovered(part, m_pieces, kMostPieces);
            if (n > kMostPieces) m_pieces.push_back(part);
            m_leftOut += part.area();
            for (std::size_t k = first; k < m_pieces.size(); ++k)
                m_leftOut -= m_pieces[k].area();
            if (n > 0) AddCover(c);
        }
        m_piecesOf[i] = {first, std::uint32_t(m_pieces.size() - first)};
    }
}

// What a draw replaces whatever its colour below: the clear, an opaque fill, and the opaque
// areas of an upright copy drawn without an alpha tint (a colour tint keeps an opaque pixel
// opaque, its colour the tinted one). A turned copy or anything else covers nothing.
void FrameDamage::AddCover(const Command& c) {
    switch (c.kind) {
        case Command::Kind::Clear:
            m_covered.Cover(c.box);
            break;
        case Command::Kind::Fill:
            if (c.tint.a == 255) m_covered.Cover(c.box);
            break;
        case Command::Kind::Draw: {
            if (c.tint.a != 255) break;
            const int left = c.frame.originX + c.x, top = c.frame.originY + c.y;
            for (const Picture::Area& a : static_cast<const Picture*>(c.source)->opaqueAreas()) {
                const PixelBox b =
                    Intersect({left + a.left, top + a.top, left + a.right, top + a.bottom}, c.box);
                if (b.area() >= kSmallestCover) m_covered.Cover(b);
            }
            break;
        }
        default:
            break;
    }
}

void FrameDamage::PlayPart(const Command& c, const PixelBox& part) {
    const Frame frame = ClippedTo(c.frame, part);
    switch (c.kind) {
        case Command::Kind::Draw:
            Draw(frame, *static_cast<const Picture*>(c.source), c.x, c.y, c.tint);
            break;
        case Command::Kind::Turned:
            DrawTurned(frame, *static_cast<const Picture*>(c.source), c.x, c.y, c.degrees, c.tint);
            break;
        case Command::Kind::Fill:
            Fill(frame, c.fx, c.fy, c.fw, c.fh, c.tint);
            break;
        case Command::Kind::Clear: {
            const auto pixel = std::uint32_t(c.what);
            for (int row = part.top; row < part.bottom; ++row)
                std::fill_n(
                    reinterpret_cast<std::uint32_t*>(frame.pixels + row * frame.pitch) + part.left,
                    part.right - part.left, pixel);
            break;
        }
        case Command::Kind::Light: {
            const SDL_Rect only = ToRect(part);
            MultiplyByLight(*m_surface, *static_cast<const LightMap*>(c.source), c.stretched,
                            &only);
            break;
        }
        case Command::Kind::Colour: {
            const SDL_Rect only = ToRect(part);
            MultiplyByColour(*m_surface, c.tint.r, c.tint.g, c.tint.b, &only);
            break;
        }
        case Command::Kind::LightThenColour: {
            const SDL_Rect only = ToRect(part);
            MultiplyByLightThenColour(*m_surface, *static_cast<const LightMap*>(c.source),
                                      c.stretched, c.tint.r, c.tint.g, c.tint.b, *c.spans, &only);
            break;
        }
        case Command::Kind::ColourWithin: {
            const SDL_Rect only = ToRect(part);
            MultiplyByColour(*m_surface, c.tint.r, c.tint.g, c.tint.b, *c.spans, &only);
            break;
        }
    }
}

namespace {

// A copy of a picture, upright or turned, kept unless nothing of it lands.
void KeepPicture(FrameDamage& d, FrameDamage::Command& c, const Picture& picture, int x, int y,
                 Tint tint) {
    if (c.box.empty() || tint.a == 0) return;
    c.what = picture.serial();
    c.x = x;
    c.y = y;
    c.tint = tint;
    c.source = &picture;
    d.Keep(c);
}

}  // namespace

bool KeepDraw(const Frame& frame, const Picture& picture, int x, int y, Tint tint) {
    FrameDamage* d = GatheringOf(frame.pixels);
    if (!d) return false;
    const int left = frame.originX + x, top = frame.originY + y;
    FrameDamage::Command c = Base(FrameDamage::Command::Kind::Draw, frame,
                                  {left, top, left + picture.width(), top + picture.height()});
    KeepPicture(*d, c, picture, x, y, tint);
    return true;
}

bool KeepTurned(const Frame& frame, const Picture& picture, int x, int y, double degrees,
                Tint tint) {
    FrameDamage* d = GatheringOf(frame.pixels);
    if (!d) return false;
    const int w = picture.width(), h = picture.height();
    const double radians = degrees * M_PI / 180.0;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const double cx = frame.originX + x + w / 2.0, cy = frame.originY + y + h / 2.0;
    const double halfW = (c * w + s * h) / 2, halfH = (s * w + c * h) / 2;
    FrameDamage::Command k = Base(
        FrameDamage::Command::Kind::Turned, frame,
        {int(std::floor(cx - halfW)) - kTurnedMargin, int(std::floor(cy - halfH)) - kTurnedMargin,
         int(std::ceil(cx + halfW)) + kTurnedMargin, int(std::ceil(cy + halfH)) + kTurnedMargin});
    k.degrees = degrees;
    KeepPicture(*d, k, picture, x, y, tint);
    return true;
}

bool KeepFill(const Frame& frame, float x, float y, float width, float height, Tint colour) {
    FrameDamage* d = GatheringOf(frame.pixels);
    if (!d) return false;
    const int left = frame.originX + int(x), top = frame.originY + int(y);
    FrameDamage::Command c =
        Base(FrameDamage::Command::Kind::Fill, frame,
             {left, top, left + std::max(int(width), 1), top + std::max(int(height), 1)});
    if (c.box.empty() || colour.a == 0) return true;
    c.fx = x;
    c.fy = y;
    c.fw = width;
    c.fh = height;
    c.tint = colour;
    d->Keep(c);
    return true;
}

namespace {
// A pass over the whole frame (or the part asked), kept in the frame's terms.
FrameDamage::Command PassOver(FrameDamage::Command::Kind kind, SDL_Surface& target,
                              const SDL_Rect* only) {
    Frame frame;
    frame.pixels = static_cast<std::uint8_t*>(target.pixels);
    frame.pitch = target.pitch;
    frame.right = target.w;
    frame.bottom = target.h;
    PixelBox box = WholeOf(target);
    if (only) box = Intersect(box, {only->x, only->y, only->x + only->w, only->y + only->h});
    return Base(kind, frame, box);
}
}  // namespace

bool KeepClear(SDL_Surface& target, std::uint32_t pixel) {
    FrameDamage* d = GatheringOf(static_cast<const std::uint8_t*>(target.pixels));
    if (!d) return false;
    FrameDamage::Command c = PassOver(FrameDamage::Command::Kind::Clear, target, nullptr);
    c.what = pixel;
    d->Keep(c);
    return true;
}

bool KeepLight(SDL_Surface& target, const LightMap& light, StretchedLight* kept,
               const SDL_Rect* only) {
    FrameDamage* d = GatheringOf(static_cast<const std::uint8_t*>(target.pixels));
    if (!d) return false;
    FrameDamage::Command c = PassOver(FrameDamage::Command::Kind::Light, target, only);
    c.source = &light;
    c.stretched = kept;
    d->KeepMap(c, light);
    return true;
}

bool KeepColour(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                const SDL_Rect* only) {
    FrameDamage* d = GatheringOf(static_cast<const std::uint8_t*>(target.pixels));
    if (!d) return false;
    FrameDamage::Command c = PassOver(FrameDamage::Command::Kind::Colour, target, only);
    c.tint = {r, g, b, 255};
    d->Keep(c);
    return true;
}

bool KeepLightThenColour(SDL_Surface& target, const LightMap& light, StretchedLight* kept,
                         std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         const CoveredSpans& lightOnly, const SDL_Rect* only) {
    FrameDamage* d = GatheringOf(static_cast<const std::uint8_t*>(target.pixels));
    if (!d) return false;
    FrameDamage::Command c = PassOver(FrameDamage::Command::Kind::LightThenColour, target, only);
    c.source = &light;
    c.stretched = kept;
    c.tint = {r, g, b, 255};
    c.spans = &lightOnly;
    d->KeepMap(c, light);
    return true;
}

bool KeepColourWithin(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const CoveredSpans& within, const SDL_Rect* only) {
    FrameDamage* d = GatheringOf(static_cast<const std::uint8_t*>(target.pixels));
    if (!d) return false;
    FrameDamage::Command c = PassOver(FrameDamage::Command::Kind::ColourWithin, target, only);
    c.tint = {r, g, b, 255};
    c.spans = &within;
    d->Keep(c);
    return true;
}

void FrameDamage::KeepMap(Command command, const LightMap& light) {
    // The map's cells themselves are compared from frame to frame (a copy is kept): a map made
    // anew for another scene may carry the same version at the same address.
    command.what = m_nowMaps.size();
    command.x = light.width;
    command.y = light.height;
    const std::size_t bytes = std::size_t(light.width) * std::size_t(light.height) * 3;
    m_nowMaps.insert(m_nowMaps.end(), light.rgb.begin(),
                     light.rgb.begin() + std::ptrdiff_t(std::min(bytes, light.rgb.size())));
    m_nowMaps.resize(command.what + bytes);
    m_now.push_back(command);
}

void DrawnBySdl(SDL_Renderer* renderer) {
    FrameDamage* d = FrameDamage::Gathering();
    if (d && d->renderer() == renderer && !SDL_GetRenderTarget(renderer)) d->DrawnBySdl();
}

}  // namespace engine::software
