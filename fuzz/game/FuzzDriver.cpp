// Runs one fuzz target (LLVMFuzzerTestOneInput) without libFuzzer, in the game's own build and
// under its sanitizers: every seed file given, then QUILLO_FUZZ_RUNS inputs (default 20000) made
// from the seeds by seeded random mutations (bit flips, byte changes, cuts, repeats and
// splices). A fault crashes the run; at the end it prints the number of executions.
//   fuzz_X SEED_FILE_OR_DIR...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole file becomes one seed, byte for byte. A file that is empty or cannot be opened adds an
// empty seed.
void AddSeed(const std::filesystem::path& path, std::vector<Bytes>& seeds) {
    std::ifstream in(path, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies a random seed and applies one to eight changes to it, each working on the result of the
// one before. The seeds must not be empty, because size() - 1 would wrap round; main guarantees at
// least one.
Bytes Mutate(const std::vector<Bytes>& seeds, std::mt19937& random) {
    // Both ends are included: pick(7) gives 0 to 7, so a pick of an index passes the size less
    // one.
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(random);
    };
    Bytes input = seeds[pick(seeds.size() - 1)];
    const std::size_t changes = 1 + pick(7);
    for (std::size_t c = 0; c < changes; ++c) {
        // Picked afresh for each change, since the one before may have altered the length. Empty
        // input gives 0, which the cases below either skip or treat as the end.
        const std::size_t at = input.empty() ? 0 : pick(input.size() - 1);
        switch (pick(5)) {
            case 0:
                if (!input.empty()) input[at] ^= std::uint8_t(1u << pick(7));
                break;
            case 1:
                if (!input.empty()) input[at] = std::uint8_t(pick(255));
                break;
            case 2:
                // The literal holds 15 characters, so index 15 is its terminating zero and a zero
                // byte can be inserted too.
                input.insert(input.begin() + std::ptrdiff_t(std::min(at, input.size())),
                             std::uint8_t("{}[]\",:0-9aZ\\\n "[pick(15)]));
                break;
            case 3:
                // Cuts 1 to 17 bytes, stopping at the end of the input: with 10 bytes, at = 8 and
                // a pick of 5, the end is min(10, 14) = 10 and two bytes go.
                if (!input.empty())
                    input.erase(
                        input.begin() + std::ptrdiff_t(at),
                        input.begin() + std::ptrdiff_t(std::min(input.size(), at + 1 + pick(16))));
                break;
            case 4: {
                const std::size_t length =
                    std::min<std::size_t>(input.size() - std::min(at, input.size()), pick(64));
                // The repeated piece, at most 64 bytes, is copied out first because a vector must
                // not insert a range of its own elements into itself.
                Bytes chunk(input.begin() + std::ptrdiff_t(at),
                            input.begin() + std::ptrdiff_t(at + length));
                input.insert(input.begin() + std::ptrdiff_t(at), chunk.begin(), chunk.end());
                break;
            }
            default: {
                const Bytes& other = seeds[pick(seeds.size() - 1)];
                const std::size_t from = other.empty() ? 0 : pick(other.size() - 1);
                // Keeps the first bytes of the input and adds the tail of another seed: at = 4 and
                // from = 7 in a seed of 10 bytes give 4 + 3 = 7 bytes.
                input.resize(std::min(input.size(), at));
                input.insert(input.end(),
                             other.begin() + std::ptrdiff_t(std::min(from, other.size())),
                             other.end());
                break;
            }
        }
        // Held to 1,048,576 bytes after each change, so repeats and splices cannot build up beyond
        // that.
        if (input.size() > (1u << 20)) input.resize(1u << 20);
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) AddSeed(entry.path(), seeds);
        } else {
            AddSeed(path, seeds);
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    long executions = 0;
    // The seeds run unchanged first, so a fault in one of them shows before any mutation.
    for (const Bytes& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        ++executions;
    }
    const char* runs = std::getenv("QUILLO_FUZZ_RUNS");
    // Text that is not a number gives 0 and a negative count skips the loop; either way only the
    // seeds run.
    const long total = runs ? std::atol(runs) : 20000;
    // The fixed seed makes a run repeatable with the same standard library, as long as the seed
    // files are the same and arrive in the same order.
    std::mt19937 random(20261224);
    for (long run = 0; run < total; ++run) {
        const Bytes input = Mutate(seeds, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++executions;
    }
    std::printf("fuzz: %ld executions, no fault\n", executions);
    return 0;
}
