// Any bytes as a save file: the reader must refuse them with a format error or read records
// that write and read back to themselves; never crash, hang or allocate without bound.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/Log.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/nrbf/FormatError.h"

namespace {

std::vector<std::uint8_t> Encode(SaveEncoder& encoder, const SaveDecoder::Result& result) {
    std::span<const std::uint8_t> bytes;
    switch (result.kind) {
        case SaveKind::Game:
            bytes = encoder.Encode(*result.game);
            break;
        case SaveKind::PlayMachine:
            bytes = encoder.Encode(*result.playMachine);
            break;
        case SaveKind::Items:
            bytes = encoder.Encode(*result.items);
            break;
    }
    return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SaveEncoder encoder;
    static const bool quiet = [] {
        engine::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    SaveDecoder::Result result;
    try {
        result = SaveDecoder::Decode({data, size});
    } catch (const nrbf::FormatError&) {
        return 0;
    }
    // What was read writes a file that reads back to the same records.
    const std::vector<std::uint8_t> written = Encode(encoder, result);
    try {
        if (Encode(encoder, SaveDecoder::Decode(written)) != written) std::abort();
    } catch (const nrbf::FormatError&) {
        std::abort();
    }
    return 0;
}
