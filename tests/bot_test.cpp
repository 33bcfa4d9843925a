// The autopilot: it dodges what comes at it, never touches the random generator, and its games
// record, replay to the same field and verify like any player's.
#include "bot/bot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/play_math.h"
#include "bot/bot_plan.h"
#include "bot/bot_view.h"
#include "core/camera.h"
#include "field_fixture.h"
#include "records/replay_file.h"
#include "run_command.h"

namespace fs = std::filesystem;

namespace {

class BotTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        game.state = GAME_LIVE;
        bot_reset();
        std::memset(switch_cnt, 0, sizeof switch_cnt);
    }

    // A group without a pattern of its own (slot 0), released once the test has filled it.
    int group() { return eshot_add(0, 0); }
    void release(int g) { eshot[g].flag = 2; }
    void bullet(int g, double x, double y, double angle, double speed) {
        add_bullet(g, 0, 0, 0, x, y, angle, speed);
    }

    // Frames of play with the bot's buttons (or none) going through the live input path.
    void play_frames(int n, bool with_bot) {
        for (int i = 0; i < n; i++) {
            std::memset(switch_cnt, 0, sizeof switch_cnt);
            if (with_bot) bot_press();
            input_live();
            play_update();
            score_update();
            play_limits();
            play_tail_advance(1);
        }
    }

    // Aimed at the player from above and from the side: standing still is a hit.
    void crossfire() {
        const int g = group();
        for (int i = 0; i < 8; i++) bullet(g, 192, 150 - i * 25, PI / 2, 3.0);
        for (int i = -2; i <= 2; i++) {
            const double a = pm::atan2(336 - 200.0, 192 - 60.0) + i * PI / 30;
            bullet(g, 60, 200, a, 2.5);
        }
        for (int i = 0; i < 6; i++) bullet(g, 384 - i * 20, 336, PI, 2.0);
        release(g);
    }
};

TEST_F(BotTest, StandingStillIsHitWhereTheBotComesThroughUntouched) {
    crossfire();
    play_frames(160, false);
    EXPECT_EQ(play.life, 2) << "the scenario must hit a player who does nothing";

    SetUp();
    crossfire();
    play_frames(160, true);
    EXPECT_EQ(play.life, 3);
    EXPECT_EQ(pl.state, 0);
    EXPECT_EQ(pl.bomb_flag, 0) << "a way out existed, no bomb was needed";
}

TEST_F(BotTest, BombsWhenEveryWayIsShut) {
    // A tight ring closing in on her: no move gets out.
    const int g = group();
    for (int i = 0; i < 48; i++) {
        const double a = i * 2 * PI / 48;
        bullet(g, 192 + pm::cos(a) * 40, 336 + pm::sin(a) * 40, a + PI, 2.5);
    }
    release(g);
    for (int i = 0; i < 14 && !pl.bomb_flag; i++) play_frames(1, true);
    EXPECT_EQ(pl.bomb_flag, 1);
    EXPECT_EQ(play.life, 3);
}

TEST_F(BotTest, NeverDrawsARandomNumber) {
    // A busy field: bullets, an enemy, a laser, items and then a boss with its own bullets.
    crossfire();
    enemy_at(150, 100, 50);
    laser_spawn(0, 0, 0, 300, 0, PI / 2, 0, 400, 10, 0.8);
    const int kinds[3] = {0, 1, 3};
    item_drop(kinds, 3, 200, 300, PI / 2);
    const int count = play.rand_count;
    SRand(77);
    for (int i = 0; i < 50; i++) bot_press();
    boss.flag = 1;
    boss.cnt = 10;
    boss.x = 192;
    boss.y = 100;
    bshot.bullet[0].flag = 1;
    bshot.bullet[0].x = 192;
    bshot.bullet[0].y = 300;
    bshot.bullet[0].angle = PI / 2;
    bshot.bullet[0].speed = 3;
    field_slots_rescan();
    for (int i = 0; i < 50; i++) bot_press();
    const int after_bot = GetRand(1000000);
    SRand(77);
    EXPECT_EQ(GetRand(1000000), after_bot) << "the bot moved the generator";
    EXPECT_EQ(play.rand_count, count);
    EXPECT_GT(switch_cnt[button_bit[BTN_SHOT]], 0) << "the bot did press its buttons";
}

// While a boss is on the field the ordinary enemies' bullets are never judged against her: she
// pays them no heed, only the boss's bullets and body.
TEST_F(BotTest, IgnoresBulletsThatCannotHitInABossFight) {
    crossfire();
    static bot_view_t v;
    bot_look(v, BOT_LOOK_FRAMES);
    EXPECT_GT(v.threat_n, 0);
    boss.flag = 1;
    boss.cnt = 10;
    boss.x = 192;
    boss.y = 60;
    bot_look(v, BOT_LOOK_FRAMES);
    EXPECT_EQ(v.threat_n, 0) << "the boss is far off and has fired nothing";
}

// After a death, short of power, she goes for a power item even with a bullet about; at full
// power the same item is left alone while anything is near.
TEST_F(BotTest, FetchesLostPowerWithBulletsAbout) {
    place(0, 192, 400);
    const int power[1] = {1};
    item_drop(power, 1, 110, 380, PI / 2);
    const int g = group();
    bullet(g, 262, 400, 0, 1.0);  // near, moving away: no danger, but not a calm field
    release(g);
    static bot_view_t v;
    for (const int p : {200, 400}) {
        play.power = p;
        bot_look(v, BOT_LOOK_FRAMES);
        ASSERT_GT(v.threat_n, 0);
        const bot_move_t m = bot_plan(v, bot_move_t{});
        EXPECT_EQ(m.dx, p < 400 ? -1 : 0) << "power " << p;
    }
}

// The Extra boss's last card: the camera frame starts beside the boss, chases the player and
// hurts her if she is inside its rectangle when it fires, 45 frames on. With the boss come down
// close to her, standing still is a hit; the bot runs out of the frame in time.
TEST_F(BotTest, LeavesTheCameraFrameBeforeItFires) {
    for (const bool with_bot : {false, true}) {
        SetUp();
        place(1, 192, 400);
        boss.flag = 1;
        boss.cnt = 10;
        boss.x = 192;
        boss.y = 300;
        camera.active = 1;
        play_frames(60, with_bot);
        EXPECT_EQ(camera.active, 0) << "the photograph was taken";
        EXPECT_EQ(play.life, with_bot ? 3 : 2) << (with_bot ? "the bot" : "a still player");
    }
}

TEST_F(BotTest, PressesNothingOutsideALiveRunningGame) {
    crossfire();
    for (const auto& [state, pause] : {std::pair{2, 0}, {3, 0}, {0, 0}, {1, 1}, {1, 3}}) {
        game.state = state;
        game.pause = pause;
        std::memset(switch_cnt, 0, sizeof switch_cnt);
        bot_press();
        for (int c : switch_cnt) EXPECT_EQ(c, 0) << state << "," << pause;
    }
}

std::string run(const std::string& args, int* status) { return run_game(args, status); }

std::string without_phase(const std::string& summary) {
    return summary.substr(summary.find(','));
}

TEST(BotGame, RecordsReplaysToTheSameFieldAndVerifies) {
    const fs::path dir = fs::temp_directory_path() / ("tidegate_bot_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string rec = (dir / "bot.rpy").string();
    const std::string opts = "--headless --no-draw --frames 2500 --summary";
    int status = -1;
    const std::string live = run(opts + " --start 1,2,0 --bot --record '" + rec + "'", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(run(opts + " --start 1,2,0 --bot", &status), live) << "same start, same game";
    const std::string alone = run(opts + " --start 1,2,0", &status);
    EXPECT_NE(without_phase(alone), without_phase(live)) << "the bot played";
    const std::string back = run(opts + " --replay '" + rec + "'", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(without_phase(back), without_phase(live));
    const std::string said = run("--verify '" + rec + "'", &status);
    EXPECT_EQ(said.rfind("ok ", 0), 0u) << said;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run("--bot --verify '" + rec + "'", &status), "");
    EXPECT_EQ(status, 2) << "the bot plays live games only";
    fs::remove_all(dir);
}

}  // namespace

namespace {

// The title's three demos are recorded by the build: each loads, starts at a stage it holds,
// lasts longer than the title shows it, and plays back to its record.
TEST(TitleDemos, ExistAfterTheBuildLoadAndVerify) {
    const fs::path old = fs::current_path();
    fs::current_path(TIDEGATE_GAME_DIR);
    const int stage[3] = {0, 1, 2};
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        ASSERT_EQ(rep_demo_load(n), 0);
        EXPECT_EQ(rep.stage, stage[n]);
        EXPECT_EQ(rep.kind, n);
        EXPECT_GE(rep.frame_n, rep.st[rep.stage].frame + 2902) << "shorter than the title's demo";
    }
    fs::current_path(old);
    const char* files[3] = {"data/ozra_demo01.rpy", "data/ozra_demo02.rpy",
                            "data_s/ozra_demo03.rpy"};
    for (const char* f : files) {
        int status = -1;
        const std::string said = run(std::string("--verify ") + f, &status);
        EXPECT_EQ(said.rfind("ok ", 0), 0u) << f << ": " << said;
        EXPECT_EQ(status, 0) << f;
    }
}

}  // namespace
