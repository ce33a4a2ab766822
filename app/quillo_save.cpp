// quillo-save: looks into the game's save files and makes them from JSON.
//   quillo-save dump FILE                     prints the save as JSON
//   quillo-save check FILE                    exit 0 for a valid save, 1 with the reason
//                                             for a broken one
//   quillo-save from-json KIND IN.json OUT    writes a save (KIND: game, playmachine, items)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "persistence/SafeFile.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveTrailer.h"
#include "persistence/nrbf/FormatError.h"

namespace {

constexpr const char* kUsage =
    "usage: quillo-save dump FILE\n"
    "       quillo-save check FILE\n"
    "       quillo-save from-json game|playmachine|items IN.json OUT.svgm\n";

// Reads and decodes a save; prints the reason and returns false for a broken one.
bool Decode(const std::string& path, SaveDecoder::Result& result) {
    // The reason goes to stderr here, so callers only have to turn false into exit code 1.
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Any status but Read ends the attempt, with the message printed just as ReadAll left it.
    if (SafeFile::ReadAll(path, bytes, error) != SafeFile::ReadStatus::Read) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    try {
        result = SaveDecoder::Decode(bytes);
        // Notes don't make a save broken: the result still counts as good. They go to stderr so
        // that the JSON that dump puts on stdout stays parseable.
        for (const std::string& note : result.notes)
            std::fprintf(stderr, "%s: %s\n", path.c_str(), note.c_str());
        return true;
    } catch (const nrbf::FormatError& failure) {
        std::fprintf(stderr, "%s: broken save: %s\n", path.c_str(), failure.what());
        return false;
    }
}

int Dump(const std::string& path) {
    SaveDecoder::Result result;
    if (!Decode(path, result)) return 1;
    std::cout << SaveJson::ToJson(result).dump(2) << "\n";
    return 0;
}

// Valid means that the whole file decodes, the same test dump applies before it prints.
int Check(const std::string& path) {
    SaveDecoder::Result result;
    if (!Decode(path, result)) return 1;
    std::printf("%s: a valid %s save\n", path.c_str(), SaveKindClassName(result.kind));
    return 0;
}

// The span owns no bytes, so the encoder is the caller's and must stay alive until they are
// written. Kinds match exactly: "Game" is refused.
std::span<const std::uint8_t> EncodeKind(SaveEncoder& encoder, const std::string& kind,
                                         const nlohmann::json& json) {
    if (kind == "game") return encoder.Encode(*SaveJson::GameFromJson(json));
    if (kind == "playmachine") return encoder.Encode(*SaveJson::PlayMachineFromJson(json));
    if (kind == "items") return encoder.Encode(*SaveJson::ItemsFromJson(json));
    // Throwing keeps an unknown kind from yielding an empty span, which FromJson would write out
    // as a file holding nothing but a trailer.
    throw SaveJson::Error("unknown kind \"" + kind + "\" (game, playmachine or items)");
}

int FromJson(const std::string& kind, const std::string& in, const std::string& out) {
    std::ifstream input(in);
    if (!input) {
        std::fprintf(stderr, "cannot open %s\n", in.c_str());
        return 1;
    }
    try {
        SaveEncoder encoder;
        std::span<const std::uint8_t> bytes =
            EncodeKind(encoder, kind, nlohmann::json::parse(input));
        // Opened only after parsing and encoding have succeeded, because trunc empties an existing
        // file: bad JSON or an unknown kind leaves the old OUT as it was. Binary mode keeps the
        // bytes exactly those the trailer is computed from.
        std::ofstream output(out, std::ios::binary | std::ios::trunc);
        output.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        const SaveTrailer::Bytes trailer = SaveTrailer::For(bytes);  // as the game writes it
        output.write(reinterpret_cast<const char*>(trailer.data()),
                     std::streamsize(trailer.size()));
        // The stream remembers a failed open or write instead of throwing, so this one test covers
        // the open and both writes. Flushing here brings out errors in the buffered data before
        // the destructor, which could not report them.
        if (!output.flush()) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& failure) {
        // Named after the input file, since parsing and conversion are what throw here; output
        // trouble is reported above.
        std::fprintf(stderr, "%s: %s\n", in.c_str(), failure.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The count includes the command word but not the program's name, so from-json with its three
    // operands makes 4. A missing or extra operand falls through to the usage text and exit code
    // 2, apart from the 1 of a failed command.
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    if (args.size() == 2 && args[0] == "check") return Check(args[1]);
    if (args.size() == 4 && args[0] == "from-json") return FromJson(args[1], args[2], args[3]);
    std::fputs(kUsage, stderr);
    return 2;
}
