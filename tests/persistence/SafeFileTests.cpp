// The crash-safe replacement of a save file: the file and its spare are whole saves at every
// moment, whatever stands in their place and whichever file call fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "persistence/SafeFile.h"
#include "support/FaultyFileSystem.h"
#include "support/SaveFixtures.h"

namespace fs = std::filesystem;
using Op = test::FaultyFileSystem::Op;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Text(const fs::path& path) {
    std::vector<std::uint8_t> bytes = test::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

const std::string kContents[] = {"first, the longest content", "second", "third, longer again", "4",
                                 "fifth"};

}  // namespace

// The file always takes the new content. The spare is brought to the save before it by a durable
// save, by the first save a second or more after it was last (or when the clock went back), and
// when it is missing; the frame saves in between leave it holding the earlier save it has.
// Renaming (where names cannot be swapped) always moves the file to the spare.
TEST(SafeFile, EachReplacementLeavesTheNewContentAndAnEarlierOneAsTheSpare) {
    struct Step {
        const char* content;
        bool durable;
        double later;       // seconds since the step before
        const char* spare;  // what the spare then holds when names are swapped
    } steps[] = {
        {"first, the longest content", false, 0, nullptr},
        {"second", false, 0.016, "first, the longest content"},  // there was no spare
        {"third, longer again", false, 0.016, "first, the longest content"},
        {"4", false, 0.5, "first, the longest content"},
        {"fifth", false, 0.6, "4"},  // a second since the spare was given
        {"sixth", false, 0.016, "4"},
        {"seventh", true, 0.016, "sixth"},  // durable
        {"eighth", false, 0.016, "sixth"},
        {"ninth", false, -60, "eighth"},  // the clock went back
        {"tenth", false, 0.016, "eighth"},
    };
    for (auto method : {SafeFile::Method::Swap, SafeFile::Method::RenameOnly}) {
        SCOPED_TRACE(method == SafeFile::Method::Swap ? "swap" : "rename");
        test::TempDataDir dir;
        engine::ScopedFakeClock clock(1.8e9);
        const fs::path path = dir.Path() / "save.svgm";
        SafeFile file(path.string(), method);
        std::string error;
        const char* before = nullptr;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.content);
            clock->Advance(step.later);
            ASSERT_TRUE(file.Replace(Bytes(step.content), step.durable, error)) << error;
            EXPECT_EQ(Text(path), step.content);
            const char* spare = method == SafeFile::Method::Swap ? step.spare : before;
            EXPECT_EQ(fs::exists(file.SparePath()), spare != nullptr);
            if (spare) {
                EXPECT_EQ(Text(file.SparePath()), spare);
            }
            before = step.content;
        }
    }
}

// Links at any of the three names are never written through; a directory, a pipe or a file
// that cannot be opened in the scratch file's place is removed and the file made again.
TEST(SafeFile, WhatStandsInTheWayIsNeverWrittenThroughAndNeverStopsSaving) {
    struct Case {
        const char* name;
        std::function<void(const SafeFile&, const fs::path& outside)> place;
        bool refuseOpen = false;  // the scratch file exists but cannot be opened
    } cases[] = {
        {"link at the spare",
         [](const SafeFile& f, const fs::path& o) { fs::create_symlink(o, f.SparePath()); }},
        {"link at the file",
         [](const SafeFile& f, const fs::path& o) {
             fs::remove(f.Path());
             fs::create_symlink(o, f.Path());
         }},
        {"link at the scratch",
         [](const SafeFile& f, const fs::path& o) { fs::create_symlink(o, f.ScratchPath()); }},
        {"directory at the spare",
         [](const SafeFile& f, const fs::path&) { fs::create_directory(f.SparePath()); }},
        {"directory at the scratch",
         [](const SafeFile& f, const fs::path&) { fs::create_directory(f.ScratchPath()); }},
        {"pipe at the scratch",
         [](const SafeFile& f, const fs::path&) { mkfifo(f.ScratchPath().c_str(), 0644); }},
        {"unopenable scratch",
         [](const SafeFile& f, const fs::path&) { std::ofstream(f.ScratchPath()) << "x"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDataDir dir;
        const fs::path outside = dir.Path() / "outside.txt";
        std::ofstream(outside) << "not a save";
        const fs::path path = dir.Path() / "save.svgm";
        std::string error;
        {
            SafeFile first(path.string());
            ASSERT_TRUE(first.Replace(Bytes("zero"), false, error)) << error;
        }
        SafeFile file(path.string());
        c.place(file, outside);
        test::FaultyFileSystem faults;
        if (c.refuseOpen) faults.FailOp(Op::Open, EACCES, ".next", 1);
        for (const std::string& content : kContents) {
            ASSERT_TRUE(file.Replace(Bytes(content), false, error)) << error;
            EXPECT_EQ(Text(path), content);
        }
        EXPECT_EQ(Text(outside), "not a save");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file.SparePath())));
    }
}

// A swap that fails for a passing reason fails that save only: the next save swaps again (it
// opens the files anew, so the file it swaps out is none it knows, and the spare waits for the
// save after). Only a file system that cannot swap turns to renaming, with one log line.
TEST(SafeFile, AFailedSwapIsRetriedAndOnlyAnUnableFileSystemStopsSwapping) {
    for (int error : {EIO, EINVAL}) {
        SCOPED_TRACE(error);
        test::TempDataDir dir;
        engine::ScopedFakeClock clock(1.8e9);
        const fs::path path = dir.Path() / "save.svgm";
        SafeFile file(path.string());
        std::string reason;
        ASSERT_TRUE(file.Replace(Bytes("zero"), false, reason));
        ASSERT_TRUE(file.Replace(Bytes("one"), false, reason));
        engine::LogCapture log;
        test::FaultyFileSystem faults;
        faults.FailOp(Op::Exchange, error, "", 1);
        EXPECT_EQ(file.Replace(Bytes("two"), false, reason), error == EINVAL) << reason;
        ASSERT_TRUE(file.Replace(Bytes("three"), false, reason)) << reason;
        ASSERT_TRUE(file.Replace(Bytes("four"), false, reason)) << reason;
        EXPECT_EQ(Text(path), "four");
        EXPECT_EQ(Text(file.SparePath()), "three");
        const int swaps = faults.Count(Op::Exchange);
        EXPECT_EQ(swaps, error == EIO ? 4 : 1);
        EXPECT_EQ(log.Lines().size(), error == EIO ? 0u : 1u);
    }
}

// A clock that counts how often it is read.
class CountingClock final : public engine::Clock {
public:
    double Now() const override {
        ++reads;
        return 1.8e9;
    }
    mutable int reads = 0;
};

// A durable save also reads no clock: the game's last saves at exit come while static objects
// (the clock's among them) are being torn down.
TEST(SafeFile, ADurableSaveReachesTheDeviceBeforeItTakesTheFilesName) {
    test::TempDataDir dir;
    SafeFile file((dir.Path() / "save.svgm").string());
    std::string error;
    ASSERT_TRUE(file.Replace(Bytes("zero"), false, error));
    auto clock = std::make_shared<CountingClock>();
    engine::Clock::Set(clock);
    test::FaultyFileSystem faults;
    ASSERT_TRUE(file.Replace(Bytes("one"), true, error)) << error;
    ASSERT_TRUE(file.Replace(Bytes("one"), true, error)) << error;  // the same again: written too
    EXPECT_EQ(clock->reads, 0);
    engine::Clock::Set(nullptr);
    std::vector<Op> order;
    for (const auto& call : faults.Calls())
        if (call.op == Op::Write || call.op == Op::Sync || call.op == Op::Exchange)
            order.push_back(call.op);
    // Twice the content, its flush, the two swaps, the directory's flush.
    const std::vector<Op> once = {Op::Write, Op::Sync, Op::Exchange, Op::Exchange, Op::Sync};
    std::vector<Op> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(order, twice);
    faults.FailOp(Op::Sync, EIO, "", 1);
    EXPECT_FALSE(file.Replace(Bytes("two"), true, error));
    EXPECT_EQ(Text(dir.Path() / "save.svgm"), "one");
}

// Every file call of a run of saves fails in turn (with an I/O error, a full disk, a refused
// permission, a short write) or the game dies at it: the file is then always a whole save that
// was written, the spare a whole earlier one, and the saves after the fault succeed again. The
// saves come 0.4 s apart, so that some bring the spare up to date and some leave it.
TEST(SafeFile, AFaultAtAnyCallLeavesTheFileAndTheSpareWhole) {
    struct Fault {
        const char* name;
        int error;
        bool shortWrite;
        bool die;
    } faults[] = {{"EIO", EIO, false, false},
                  {"ENOSPC", ENOSPC, false, false},
                  {"EACCES", EACCES, false, false},
                  {"short write", 0, true, false},
                  {"killed", 0, false, true}};
    int injected = 0;
    for (auto method : {SafeFile::Method::Swap, SafeFile::Method::RenameOnly}) {
        for (const Fault& fault : faults) {
            for (int at = 0;; ++at) {
                SCOPED_TRACE(std::string(fault.name) + " at call " + std::to_string(at));
                test::TempDataDir dir;
                engine::ScopedFakeClock clock(1.8e9);
                const fs::path path = dir.Path() / "save.svgm";
                SafeFile file(path.string(), method);
                std::string error;
                ASSERT_TRUE(file.Replace(Bytes("zero"), false, error));
                ASSERT_TRUE(file.Replace(Bytes("one, long"), false, error));
                test::FaultyFileSystem system;
                if (fault.die)
                    system.DieAt(at);
                else
                    system.FailCall(at, fault.error, fault.shortWrite);
                // Every content tried may be on disk; none older than the last one that
                // succeeded.
                std::vector<std::string> tried = {"zero", "one, long"};
                std::size_t lastDone = 1;
                for (const char* content : {"two", "three, longer", "4", "five"}) {
                    clock->Advance(0.4);
                    tried.push_back(content);
                    if (file.Replace(Bytes(content), at % 2 == 0, error))
                        lastDone = tried.size() - 1;
                }
                const bool reached = int(system.Calls().size()) > at;
                // Between the two renames of the fallback only the spare holds the save, and
                // the loader takes it.
                const bool hasFile = fs::exists(path);
                const std::string now = Text(hasFile ? path : fs::path(file.SparePath()));
                auto position =
                    std::find(tried.begin() + std::ptrdiff_t(lastDone), tried.end(), now);
                ASSERT_NE(position, tried.end()) << now;
                if (hasFile && fs::exists(file.SparePath())) {
                    const std::string spare = Text(file.SparePath());
                    EXPECT_NE(std::find(tried.begin(), position, spare), position) << spare;
                }
                if (!reached) break;
                if (!fault.die) {
                    ASSERT_TRUE(file.Replace(Bytes("six"), false, error)) << error;
                    EXPECT_EQ(Text(path), "six");
                }
                ++injected;
            }
        }
    }
    RecordProperty("faults_injected", injected);
}

// The every-frame saves often write what the file already holds (a room at night). Once the file
// holds it and the spare an earlier save, such a save touches nothing; it is written as usual as
// soon as what is on disk differs from what a write would leave there, whoever changed it. The
// file is read back at each such save, the spare at most once a second.
TEST(SafeFile, ASaveOfWhatTheFileAndTheSpareHoldLeavesThemUntouchedUntilTheyDiffer) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file, const fs::path& spare)> meanwhile;
        bool durable = false;
        bool readBackFails = false;
    } cases[] = {
        {"nothing changed", [](const fs::path&, const fs::path&) {}},
        {"the file written over in place",
         [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::in) << "X"; }},
        {"the spare written over in place",
         [](const fs::path&, const fs::path& s) { std::ofstream(s, std::ios::in) << "X"; }},
        {"the file grown",
         [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::app) << "!"; }},
        {"another file of the same size in the file's place",
         [](const fs::path& f, const fs::path&) {
             fs::remove(f);
             std::ofstream(f) << "sane+";
         }},
        {"the file removed", [](const fs::path& f, const fs::path&) { fs::remove(f); }},
        {"the spare removed", [](const fs::path&, const fs::path& s) { fs::remove(s); }},
        {"a durable save", [](const fs::path&, const fs::path&) {}, true},
        {"the file cannot be read back", [](const fs::path&, const fs::path&) {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDataDir dir;
        engine::ScopedFakeClock clock(1.8e9);
        const fs::path path = dir.Path() / "save.svgm";
        SafeFile file(path.string());
        std::string error;
        for (const char* content : {"before", "same", "same"})
            ASSERT_TRUE(file.Replace(Bytes(content), Bytes("+"), false, error)) << error;
        c.meanwhile(path, file.SparePath());
        clock->Advance(1);  // the spare is due to be read back
        const bool unchanged = std::string(c.what) == "nothing changed";
        test::FaultyFileSystem faults;
        if (c.readBackFails) faults.FailOp(Op::Read, EIO);
        auto changes = [&] {
            return faults.Count(Op::Write) + faults.Count(Op::Exchange) + faults.Count(Op::Rename);
        };
        for (int save = 0; save < 3; ++save)
            ASSERT_TRUE(file.Replace(Bytes("same"), Bytes("+"), c.durable, error)) << error;
        EXPECT_EQ(changes() == 0, unchanged);
        EXPECT_EQ(Text(path), "same+");
        // An earlier save: the one it was given, or the save before when it had to be given anew.
        const std::string spare = Text(file.SparePath());
        EXPECT_TRUE(spare == "before+" || spare == "same+") << spare;
        // Settled again: left as it is, unless it cannot be read back; within the second only
        // the file is read back (after durable saves, which read no clock, the spare once more).
        const int before = changes(), reads = faults.Count(Op::Read);
        ASSERT_TRUE(file.Replace(Bytes("same"), Bytes("+"), false, error)) << error;
        EXPECT_EQ(changes() == before, !c.readBackFails);
        if (!c.readBackFails) {
            EXPECT_EQ(faults.Count(Op::Read) - reads, c.durable ? 2 : 1);
        }
    }
}

TEST(SafeFile, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    test::TempDataDir dir;
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_EQ(SafeFile::ReadAll((dir.Path() / "none.svgm").string(), bytes, error),
              SafeFile::ReadStatus::Missing);
    EXPECT_EQ(SafeFile::ReadAll(dir.Path().string(), bytes, error), SafeFile::ReadStatus::Failed);
    const fs::path path = dir.Path() / "save.svgm";
    std::ofstream(path) << "content";
    for (Op op : {Op::Open, Op::Read}) {
        test::FaultyFileSystem faults;
        faults.FailOp(op, op == Op::Open ? EACCES : EIO);
        EXPECT_EQ(SafeFile::ReadAll(path.string(), bytes, error), SafeFile::ReadStatus::Failed);
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
}
