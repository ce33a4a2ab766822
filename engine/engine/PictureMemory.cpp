/*
 * Holds one byte count against a shared budget and picks which kept pixels go when more are
 * wanted. The pixels stay with the keepers, which join a list on construction; MakeRoom asks each
 * for its oldest droppable use and has the owner of the oldest drop it. Keepers report their bytes
 * through Kept and Dropped.
 */
#include "engine/PictureMemory.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/SparePictures.h"
#include "engine/Time.h"

namespace engine {

namespace {

std::size_t g_bytes = 0;
std::size_t g_budget = PictureMemory::kBudget;
// After a search found nothing droppable, nothing can be before this frame, unless something
// new is kept meanwhile.
long g_nothingDroppableBefore = 0;
const PictureMemory::Use* g_pinned = nullptr;

// Every keeper, to find the oldest pixels when the budget is spent. Pictures held in static
// caches may go at exit after this list: the flag (constant-initialised, never destroyed)
// tells them it is gone.
bool g_listAlive = false;
struct List {
    std::vector<PictureMemory::Keeper*> keepers;
    List() { g_listAlive = true; }
    ~List() { g_listAlive = false; }
};

std::vector<PictureMemory::Keeper*>& All() {
    static List list;
    return list.keepers;
}

}  // namespace

bool PictureMemory::Use::Droppable(long frame) const {
    return frame >= DroppableFrom() && this != g_pinned;
}

// A plain use seen only in frame 10 may go from frame 12, one seen from 10 to 20 from frame 81. A
// soon use seen in one frame may go within that same frame, so only the pin holds it there.
long PictureMemory::Use::DroppableFrom() const {
    if (soon) return first == last ? last : last + 1;
    return first == last ? last + kBriefFrames + 1 : last + kUnusedFrames + 1;
}

PictureMemory::Keeper::Keeper() {
    All().push_back(this);
}

PictureMemory::Keeper::~Keeper() {
    if (g_listAlive) std::erase(All(), this);
}

// Counts changes of Time::frameCount, not its value, so a restart still moves it forward; frames
// in which nobody calls this go uncounted.
long PictureMemory::Frame() {
    static long frames = 0, lastSeen = -1;
    if (Time::frameCount != lastSeen) {
        lastSeen = Time::frameCount;
        ++frames;
    }
    return frames;
}

PictureMemory::Use PictureMemory::UseNow() {
    const long frame = Frame();
    return {frame, frame, false};
}

bool PictureMemory::MakeRoom(std::size_t bytes) {
    if (bytes >= SparePictures::kMakesWay) SparePictures::MakeWay();
    while (g_bytes + bytes > g_budget) {
        const long frame = Frame();
        if (frame < g_nothingDroppableBefore) return false;
        Keeper* owner = nullptr;
        const Use* oldest = nullptr;
        long soonest = std::numeric_limits<long>::max();
        for (Keeper* keeper : All()) {
            const Use* use = keeper->OldestDroppable(frame, soonest);
            if (use && (!oldest || use->last < oldest->last)) {
                oldest = use;
                owner = keeper;
            }
        }
        if (!owner) {
            g_nothingDroppableBefore = soonest;
            return false;
        }
        // Drop has to lead to Dropped: the loop's condition sees only g_bytes.
        owner->Drop(*oldest);
    }
    return true;
}

void PictureMemory::Pin(const Use* use) {
    g_pinned = use;
}

void PictureMemory::ForgetRenderer(SDL_Renderer* renderer) {
    if (!g_listAlive) return;
    for (Keeper* keeper : All())
        keeper->ForgetRenderer(renderer);
}

void PictureMemory::Kept(std::size_t bytes) {
    g_bytes += bytes;
    // The new pixels may become droppable sooner than the last search foresaw.
    g_nothingDroppableBefore = 0;
    if (g_bytes > g_budget) SparePictures::Fit();
}

void PictureMemory::Dropped(std::size_t bytes) {
    // Clamped so that the unsigned count stops at zero instead of wrapping.
    g_bytes -= std::min(bytes, g_bytes);
}

std::size_t PictureMemory::BytesKept() {
    return g_bytes;
}

std::size_t PictureMemory::budget() {
    return g_budget;
}

// Drops nothing itself: a lower budget is acted on at the next MakeRoom.
void PictureMemory::SetBudget(std::size_t bytes) {
    g_budget = bytes;
    g_nothingDroppableBefore = 0;
}

}  // namespace engine
