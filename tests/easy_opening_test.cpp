// Easy is where a beginner learns. The first stage on Easy, from its first frame, in the real
// main loop, played by players who do nothing but stand (still, or holding the shot): whatever
// the game's seed, they live through the first thirty seconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/loop.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/phase.h"
#include "core/play.h"
#include "platform/kit.h"

namespace fs = std::filesystem;

namespace {

enum style_t { STILL, HOLD_SHOT };

struct outcome_t {
    std::vector<int> deaths;  // play frames on which a life was lost
    bool over = false;        // the game ended
};

style_t style;
unsigned seed_before;
outcome_t seen;
int last_life;

void player(long long i) {
    if (i == 0) SRand(seed_before);  // the game draws its seed from here
    if (phase != PHASE_GAME && phase != PHASE_GAME_TALK) return;
    if (last_life >= 0 && play.life < last_life) seen.deaths.push_back(play.frame);
    last_life = play.life;
    if (game.pause >= PAUSE_PLAY_END) {
        seen.over = true;
        game.quit = 1;
        return;
    }
    kit_script_key(KEY_INPUT_LCONTROL, 1);  // pages the dialogue; play ignores it
    kit_script_key(KEY_INPUT_Z, style != STILL);
}

class EasyOpening : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tidegate_easy_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data", dir_ / "data");
        fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data_s", dir_ / "data_s");
        fs::current_path(dir_);
    }
    void TearDown() override {
        loop_before_frame = nullptr;
        fs::current_path(old_);
        fs::remove_all(dir_);
    }

    // The first stage with heroine c on difficulty d until the game ends or `frames` frames have
    // passed; `seed` seeds the generator the game draws its own seed from.
    outcome_t play_stage1(int c, int d, style_t s, unsigned seed, int frames) {
        style = s;
        seed_before = seed;
        seen = outcome_t{};
        last_life = -1;
        std::string line = "tidegate --headless --no-draw --start " + std::to_string(c) + "," +
                           std::to_string(d) + ",0 --frames " + std::to_string(frames);
        std::vector<std::string> words;
        for (size_t at = 0; at < line.size();) {
            const size_t sp = line.find(' ', at);
            words.push_back(line.substr(at, sp == std::string::npos ? std::string::npos : sp - at));
            at = sp == std::string::npos ? line.size() : sp + 1;
        }
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        kit_script_clear();
        loop_before_frame = player;
        EXPECT_EQ(program_main(static_cast<int>(argv.size()), argv.data()), 0);
        loop_before_frame = nullptr;
        kit_script_clear();
        kit_select_backend(KIT_BACKEND_WINDOW);
        return seen;
    }

    fs::path old_, dir_;
};

constexpr int thirty_seconds = 30 * 60;

TEST_F(EasyOpening, AStillPlayerLivesThroughTheFirstThirtySeconds) {
    // The opening used to fire aimed streams at her: a still player died at 5.3 s, 10.8 s and
    // 18.1 s. Random slow rings may still catch an unlucky one later, but not aimed fire early.
    for (const style_t s : {STILL, HOLD_SHOT})
        for (int c = 0; c < 3; c++)
            for (const unsigned seed : {4357u, 1u, 77u, 2024u}) {
                const outcome_t o = play_stage1(c, 0, s, seed, thirty_seconds + 10);
                EXPECT_TRUE(o.deaths.empty() || o.deaths[0] >= thirty_seconds)
                    << (s == STILL ? "still" : "holding the shot") << ", heroine " << c
                    << ", seed " << seed << ": a life lost at frame " << o.deaths[0];
            }
}

}  // namespace
