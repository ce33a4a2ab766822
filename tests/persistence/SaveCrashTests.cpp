// A game killed at any moment of saving leaves a whole save: a child process saves in a loop
// and is killed with SIGKILL again and again; after each kill the file must load and be one of
// the states written, no older than the last save the child reported done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "persistence/Save.h"
#include "persistence/SaveDecoder.h"
#include "persistence/nrbf/FormatError.h"
#include "support/SaveFixtures.h"

namespace {

constexpr int kKills = 240;

// The state number `k` of the game: its size changes with k, so saves grow and shrink.
test::FakeGame State(int k) {
    test::FakeGame game = test::MakeGame(k % 9, std::uint32_t(k));
    game.gold = k;
    return game;
}

[[noreturn]] void SaveForever(int firstState, int progress) {
    Save::Reset();
    for (int k = firstState;; ++k) {
        Save::Prefs()->SetInt("state", k);
        Save::SaveGame(State(k), k % 10 == 0 ? Save::Durability::Device : Save::Durability::Frame);
        char done = 1;
        if (write(progress, &done, 1) != 1) _exit(1);
    }
}

// Waits until the child has reported `saves` finished saves; false if it died before.
bool WaitForSaves(int progress, int saves) {
    char buffer[64];
    for (int seen = 0; seen < saves;) {
        ssize_t got =
            read(progress, buffer, std::size_t(std::min<int>(saves - seen, int(sizeof buffer))));
        if (got <= 0) return false;
        seen += int(got);
    }
    return true;
}

}  // namespace

TEST(SaveCrash, AGameKilledWhileSavingAlwaysLeavesAWholeSave) {
    test::TempDataDir dir;
    std::mt19937 random(20261223);
    int nextState = 1;
    for (int round = 0; round < kKills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(nextState, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Kill after a random number of saves: the kill lands somewhere in a later save.
        const int saves = std::uniform_int_distribution<int>(1, 12)(random);
        const bool reported = WaitForSaves(pipeEnds[0], saves);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(reported) << "the saving child died on its own";
        ASSERT_TRUE(WIFSIGNALED(status));

        SaveDecoder::Result onDisk;
        try {
            onDisk = SaveDecoder::Decode(test::ReadFile(dir.SaveFile("data")));
        } catch (const nrbf::FormatError& error) {
            FAIL() << "the save is broken after kill " << round << ": " << error.what();
        }
        ASSERT_EQ(onDisk.kind, SaveKind::Game);
        const int k = onDisk.game->playerData->Gold;
        ASSERT_GE(k, nextState + saves - 1) << "a save reported done was lost at kill " << round;
        ASSERT_EQ(*onDisk.game->playerData, PlayerData(State(k))) << "kill " << round;
        ASSERT_EQ(onDisk.game->prefs->GetInt("state"), k);
        nextState = k + 1;
    }
}
