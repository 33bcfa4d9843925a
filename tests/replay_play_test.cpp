// Playback against live play on the real main loop: a stage start restored with its generator,
// the check of a whole replay (and of one with a flipped input bit), the command line, the
// replay-save flow after a game over, and the title demo.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/replay_cli.h"
#include "field/bomb.h"
#include "field/effect.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/pshot.h"
#include "records/replay_file.h"
#include "records/replay_menu.h"
#include "replay_fixture.h"

namespace fs = std::filesystem;

namespace {

// The boss fights are not what these tests are about: a stage is ended by hand at a fixed
// stage count, the same way in the live game and in every playback of it.
void end_stage_0_early() {
    if (play.stage == 0 && play.stage_cnt == 400 && play.clear_flag == 0 &&
        game.pause == PAUSE_NONE && (phase == PHASE_GAME || phase == PHASE_REPLAY))
        play.clear_flag = 1;
}
void end_stage_0_early_at(long long) { end_stage_0_early(); }

// Every object on the field: enemies, bullets, shots, bombs, lasers, items, effects.
uint64_t objects_digest() {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* p, size_t n) {
        for (size_t i = 0; i < n; i++) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    add(enemy, sizeof enemy);
    add(eshot, sizeof eshot);
    add(pshot, sizeof pshot);
    add(bomb_orb, sizeof bomb_orb);
    add(laser, sizeof laser);
    add(item, sizeof item);
    add(star, sizeof star);
    add(effect, sizeof effect);
    return h;
}

std::string read_text(FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

TEST_F(ReplayLoopTest, PlaybackFromTheThirdStageRestoresItsStartAndGenerator) {
    // Three lives: with more, the point value grows through a counter no stage record keeps,
    // and a playback from a later stage can then drift from the game by a few points.
    config.life = 3;
    field_quick_start(1, 2, 1, 0, -1);  // a normal game from the second stage, on Hard
    play_scripted(600);
    ASSERT_EQ(game.pause, PAUSE_NONE);
    ASSERT_EQ(play.stage, 1);
    play.clear_flag = 1;
    for (int i = 0; i < 200 && play.stage == 1; i++) play_scripted(1);
    ASSERT_EQ(play.stage, 2);
    const rep_stage_t start = rep.st[2];
    const uint32_t start_score = rep.st[1].end_score;
    ASSERT_GT(start.rand_count, 0);
    ASSERT_GT(start_score, 0u);
    play_scripted(500);
    ASSERT_EQ(game.pause, PAUSE_NONE);
    const uint64_t live_objects = objects_digest();
    const play_t live_play = play;
    const pl_t live_pl = pl;
    const int live_frame = play.frame;
    const int live_draws = play.rand_count;
    rep_finish();

    replay_watch(2);
    wait(1);
    ASSERT_EQ(phase, PHASE_REPLAY);
    EXPECT_EQ(play.score, start_score);
    EXPECT_EQ(play.frame, start.frame);
    EXPECT_EQ(play.life, start.life);
    EXPECT_EQ(play.bomb, start.bomb);
    EXPECT_EQ(play.power, start.power);
    EXPECT_EQ(play.graze, start.graze);
    EXPECT_EQ(play.point, start.point);
    EXPECT_EQ(play.rand_count, start.rand_count);
    EXPECT_EQ(pl.x, start.x);
    EXPECT_EQ(pl.y, start.y);
    for (int i = 0; i < 2000 && play.frame < live_frame; i++) wait(1);
    EXPECT_EQ(play.frame, live_frame);
    EXPECT_EQ(play.rand_count, live_draws);
    // Hold counts, the frames since the last hit and the like restart at a playback's first
    // stage; everything they decide comes out the same.
    EXPECT_EQ(objects_digest(), live_objects);
    EXPECT_EQ(play.score, live_play.score);
    EXPECT_EQ(play.life, live_play.life);
    EXPECT_EQ(play.bomb, live_play.bomb);
    EXPECT_EQ(play.power, live_play.power);
    EXPECT_EQ(play.graze, live_play.graze);
    EXPECT_EQ(play.point, live_play.point);
    EXPECT_EQ(pl.x, live_pl.x);
    EXPECT_EQ(pl.y, live_pl.y);
}

TEST_F(ReplayLoopTest, VerifyPassesOnARecordingAndFindsAFlippedInputBit) {
    field_quick_start(0, 1, 0, 0, -1);
    play_scripted(800, end_stage_0_early);
    ASSERT_EQ(play.stage, 1);
    ASSERT_EQ(game.pause, PAUSE_NONE);
    rep_finish();
    rep.frame_n = play.frame - 1;  // cut where the run stopped
    ASSERT_EQ(rep_file_save("rec.rpy"), 0);
    const int stage1_frame = rep.st[1].frame;
    ASSERT_GT(stage1_frame, 400);

    loop_before_frame = end_stage_0_early_at;
    FILE* out = std::tmpfile();
    EXPECT_EQ(verify_replay("rec.rpy", out), 0);
    EXPECT_EQ(read_text(out).rfind("ok ", 0), 0u) << read_text(out);
    std::fclose(out);

    std::ifstream in("rec.rpy", std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
    b[7488 + 2 * 100] ^= 1;  // one bit of the code of frame 100
    std::ofstream("bad.rpy", std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    out = std::tmpfile();
    EXPECT_EQ(verify_replay("bad.rpy", out), 1);
    EXPECT_EQ(rep_verify.bad_stage, 1);
    EXPECT_EQ(rep_verify.bad_frame, stage1_frame);
    const std::string said = read_text(out);
    EXPECT_NE(said.find("desync: Stage 2, frame " + std::to_string(stage1_frame)), std::string::npos)
        << said;
    std::fclose(out);

    out = std::tmpfile();
    EXPECT_EQ(verify_replay("no-such-file.rpy", out), 2);
    std::fclose(out);
}

TEST_F(ReplayLoopTest, GameOverSaveWithANameThenWatchIt) {
    field_quick_start(2, 0, 0, 0, -1);
    // Standing still: shot down (Easy's opening spares her for its first 30 s, not for long).
    for (int i = 0; i < 8000 && game.pause != PAUSE_GAME_OVER; i++) wait(1);
    ASSERT_EQ(game.pause, PAUSE_GAME_OVER);
    const int end_frame = play.frame;
    wait(8);                      // the menu fades in
    tap(KEY_INPUT_DOWN);          // Save Replay
    tap(KEY_INPUT_Z);
    ASSERT_EQ(save.state, 2);
    tap(KEY_INPUT_DOWN);          // slot 2
    tap(KEY_INPUT_Z, 12);         // the row moves into place
    ASSERT_EQ(save.state, 4);
    tap(KEY_INPUT_DOWN);          // from the end cell down to 'M'
    tap(KEY_INPUT_Z);
    tap(KEY_INPUT_LEFT);          // 'L'
    tap(KEY_INPUT_Z);
    tap(KEY_INPUT_UP);            // delete cell
    tap(KEY_INPUT_RIGHT);         // end cell
    tap(KEY_INPUT_Z);
    EXPECT_EQ(save.state, 2);     // back at the list, which shows the new file
    EXPECT_STREQ(rep_list[1].name, "ML");
    EXPECT_EQ(rep_list[1].kind, 2);
    EXPECT_EQ(fs::file_size("replay/ozra_02.rpy"), 2u * end_frame + 7490);
    tap(KEY_INPUT_X);             // leave the list: the game-over menu again
    EXPECT_EQ(save.state, 0);

    FILE* out = std::tmpfile();
    EXPECT_EQ(verify_replay("replay/ozra_02.rpy", out), 0) << read_text(out);
    std::fclose(out);
}

TEST_F(ReplayLoopTest, TheTitleDemoPlaysAndAPressEndsIt) {
    field_quick_start(0, 1, 0, 0, -1);
    play_scripted(300);
    rep_finish();
    rep.frame_n = play.frame - 1;
    // data/ holds links to the build's files, and a save follows a link to replace its target:
    // drop the link so this demo is the test folder's own and the build's demo stays as built.
    std::filesystem::remove("data/ozra_demo01.rpy");
    ASSERT_EQ(rep_file_save("data/ozra_demo01.rpy"), 0);
    leave_to(PHASE_TITLE);
    wait(30);
    ASSERT_EQ(phase, PHASE_TITLE);
    game.idle = 0;
    wait(905);
    EXPECT_EQ(phase, PHASE_DEMO);
    EXPECT_EQ(game.state, GAME_DEMO);
    wait(100);
    EXPECT_EQ(phase, PHASE_DEMO);
    tap(KEY_INPUT_Z, 40);
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(game.state, GAME_MENUS);
    EXPECT_EQ(game.demo_n, 1);
    // Its record runs out before its time does: the demo ends there on its own.
    game.demo_n = 0;
    game.idle = 0;
    wait(905 + 300 + 80);
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(game.demo_n, 1);
}

}  // namespace
