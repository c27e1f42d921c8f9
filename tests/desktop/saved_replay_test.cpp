// Replays saved by the player as files of their own beside the table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/replay/replay_format.h"
#include "desktop/saved_replay.h"

namespace glomper::desktop {
namespace {

struct Folder {
    Folder() {
        char name[] = "/tmp/saved-replay-XXXXXX";
        path = mkdtemp(name);
    }
    ~Folder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

std::vector<uint8_t> BytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// 2027-01-04 14:05:06 in the machine's own time, whatever its zone.
std::time_t Moment() {
    std::tm local{};
    local.tm_year = 127;
    local.tm_mon = 0;
    local.tm_mday = 4;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 6;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// A name already there, as a file, a link (to nowhere or to a file) or a folder, is passed
// over for the next number: nothing there is replaced or followed.
TEST(SavedReplay, ANameTakenInAnyWayIsPassedOver) {
    Folder folder;
    const std::string stem = folder.path + "/replay-1230-2027-01-04-140506";
    EXPECT_EQ(SavedReplayName(folder.path, 1230, Moment()), stem + ".glomper-replay");
    std::ofstream(stem + ".glomper-replay") << "kept";
    ASSERT_EQ(symlink("/nowhere", (stem + "-2.glomper-replay").c_str()), 0);
    ASSERT_EQ(symlink((stem + ".glomper-replay").c_str(), (stem + "-3.glomper-replay").c_str()), 0);
    ASSERT_EQ(mkdir((stem + "-4.glomper-replay").c_str(), 0700), 0);
    EXPECT_EQ(SavedReplayName(folder.path, 1230, Moment()), stem + "-5.glomper-replay");
}

// The file holds the replay as the format encodes it, which reads back the same, and the files
// there before are as they were.
TEST(SavedReplay, TheFileIsTheEncodedReplayAndNothingElseChanges) {
    Folder folder;
    Replay replay;
    replay.outcome.score = 70;
    replay.outcome.name = "Ada";
    replay.outcome.ticks = 3;
    replay.calls.push_back({CALL_TICK, 3});
    const SavedReplay first = SaveReplay(folder.path, replay);
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(BytesOf(first.path), EncodeReplay(replay));
    std::string error;
    const std::optional<Replay> read = DecodeReplay(BytesOf(first.path), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->outcome.name, "Ada");
    const SavedReplay second = SaveReplay(folder.path, replay);
    ASSERT_TRUE(second.error.empty()) << second.error;
    EXPECT_NE(second.path, first.path);
    EXPECT_EQ(BytesOf(first.path), EncodeReplay(replay));
}

TEST(SavedReplay, AFolderThatCannotBeWrittenIsAFailureThatSaysWhere) {
    const SavedReplay saved = SaveReplay("/nonexistent-folder/inner", Replay{});
    EXPECT_TRUE(saved.path.empty());
    EXPECT_NE(saved.error.find("/nonexistent-folder/inner"), std::string::npos) << saved.error;
}

} // namespace
} // namespace glomper::desktop
