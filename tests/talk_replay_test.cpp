// A live game through a dialogue (pages turned, skip held, the boss brought in by the script)
// recorded and played back: the playback stays in step with the record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/loop.h"
#include "core/game.h"
#include "core/play.h"
#include "platform/kit.h"

namespace fs = std::filesystem;

namespace {

int scenes_seen;
int last_phase;
int cnt_entering_talk;  // play.stage_cnt on the first frame of the scene

// Taps Z now and then, holds Ctrl for a while, moves a little; counts dialogue phases entered.
void player(long long i) {
    kit_script_key(KEY_INPUT_Z, i % 7 < 2);
    kit_script_key(KEY_INPUT_LCONTROL, i > 120 && i < 150);
    kit_script_key(KEY_INPUT_LEFT, (i / 40) % 2 == 0);
    kit_script_key(KEY_INPUT_RIGHT, (i / 40) % 2 == 1);
    if (phase == PHASE_GAME_TALK && last_phase != PHASE_GAME_TALK) {
        scenes_seen++;
        cnt_entering_talk = play.stage_cnt;
    }
    if (phase == PHASE_REPLAY_TALK && last_phase != PHASE_REPLAY_TALK) scenes_seen++;
    last_phase = phase;
}

int run(std::string args) {
    std::vector<std::string> words;
    for (size_t at = 0; at < args.size();) {
        const size_t sp = args.find(' ', at);
        words.push_back(args.substr(at, sp == std::string::npos ? std::string::npos : sp - at));
        at = sp == std::string::npos ? args.size() : sp + 1;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    const int rc = program_main(static_cast<int>(argv.size()), argv.data());
    kit_script_clear();
    kit_select_backend(KIT_BACKEND_WINDOW);
    return rc;
}

TEST(TalkReplay, DialogueAndBossArrivalPlayBackInStep) {
    const fs::path old = fs::current_path();
    const fs::path dir =
        fs::temp_directory_path() / ("tidegate_talk_replay_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data", dir / "data");
    fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data_s", dir / "data_s");
    fs::current_path(dir);
    const std::string rpy = (dir / "talk.rpy").string();
    scenes_seen = 0;
    last_phase = -1;
    cnt_entering_talk = -1;
    loop_before_frame = player;
    EXPECT_EQ(run("tidegate --headless --no-draw --start 0,1,0,400 --practice 7380 --frames 900 "
                  "--record " +
                  rpy),
              0);
    EXPECT_EQ(scenes_seen, 1) << "the live game went through the boss's dialogue";
    // The frame the scene fires on was begun as a play frame, and its stage counter advances as
    // a play frame's does: recorded games rely on it (every later schedule entry and the boss
    // come a frame later than they would otherwise), and the entries due at 7400 spawn once.
    EXPECT_EQ(cnt_entering_talk, 7401);
    EXPECT_EQ(play.stage_cnt, 7430) << "and the boss came with it";
    loop_before_frame = nullptr;
    scenes_seen = 0;
    last_phase = -1;
    loop_before_frame = [](long long) {
        if (phase == PHASE_REPLAY_TALK && last_phase != PHASE_REPLAY_TALK) scenes_seen++;
        last_phase = phase;
    };
    testing::internal::CaptureStdout();
    const int rc = run("tidegate --verify " + rpy);
    const std::string said = testing::internal::GetCapturedStdout();
    loop_before_frame = nullptr;
    EXPECT_EQ(rc, 0) << said;
    EXPECT_EQ(said.rfind("ok ", 0), 0u) << said;
    EXPECT_EQ(scenes_seen, 1) << "the playback went through it too";
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
