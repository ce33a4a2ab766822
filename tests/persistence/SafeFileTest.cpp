// The crash-safe replacement of a save file, by swapping with its spare or by renaming.
#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/SafeFile.h"
#include "support/SaveFixtures.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

TEST(SafeFile, EachReplacementLeavesTheNewContentAndNothingOfTheOldOne) {
    for (auto method : {SafeFile::Method::Swap, SafeFile::Method::RenameOnly}) {
        SCOPED_TRACE(method == SafeFile::Method::Swap ? "swap" : "rename");
        // A new directory for each method, so that the second starts without the file and spare of
        // the first.
        test::TempDataDir dir;
        const fs::path path = dir.Path() / "save.svgm";
        SafeFile file(path.string(), method);
        std::string error;
        // The lengths go from 26 bytes to 6 to 19, so a shorter text written over a longer one
        // without cutting it would leave a tail that the exact comparison finds.
        for (const std::string text :
             {"first, the longest content", "second", "third, longer again"}) {
            ASSERT_TRUE(file.Replace(Bytes(text), false, error)) << error;
            EXPECT_EQ(test::ReadFile(path), Bytes(text));
        }
        // The flag asks for a durable save. The content read back must be just as exact as after
        // the quick saves before it.
        ASSERT_TRUE(file.Replace(Bytes("durable"), true, error)) << error;
        EXPECT_EQ(test::ReadFile(path), Bytes("durable"));
    }
}

TEST(SafeFile, TheSpareKeepsTheSaveBeforeAndCanTakeTheFilesPlace) {
    test::TempDataDir dir;
    const fs::path path = dir.Path() / "save.svgm";
    SafeFile file(path.string());
    std::string error;
    ASSERT_TRUE(file.Replace(Bytes("one, and a long tail"), false, error));
    ASSERT_TRUE(file.Replace(Bytes("two"), false, error));
    ASSERT_TRUE(file.Replace(Bytes("three"), false, error));
    EXPECT_EQ(test::ReadFile(file.SparePath()), Bytes("two"));  // overwritten in place, truncated
    // Promoting puts the spare under the file's own name, so the path goes back from "three" to
    // "two".
    ASSERT_TRUE(file.PromoteSpare(error)) << error;
    EXPECT_EQ(test::ReadFile(path), Bytes("two"));
}

TEST(SafeFile, AFailedReplacementSaysWhyAndLeavesTheFile) {
    test::TempDataDir dir;
    const fs::path path = dir.Path() / "save.svgm";
    SafeFile file(path.string());
    std::string error;
    ASSERT_TRUE(file.Replace(Bytes("kept"), false, error));
    // Opening a directory for writing fails, so it serves as a spare that cannot be written. It is
    // made after the first save, so that there is content to keep.
    fs::create_directory(file.SparePath());  // a directory in the spare's place
    EXPECT_FALSE(file.Replace(Bytes("lost"), false, error));
    // The message has to name the spare, the path that caused the failure, and not just the save
    // file.
    EXPECT_NE(error.find(file.SparePath()), std::string::npos) << error;
    EXPECT_EQ(test::ReadFile(path), Bytes("kept"));
}

TEST(SafeFile, ReadingAMissingFileSaysWhy) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The parent directory is absent as well, so the open fails without any set-up. The message
    // must carry the path that was asked for.
    EXPECT_FALSE(SafeFile::ReadAll("/nonexistent/quillo/data.svgm", bytes, error));
    EXPECT_NE(error.find("/nonexistent/quillo/data.svgm"), std::string::npos);
}
