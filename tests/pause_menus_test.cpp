// The pause, end-of-play and game-over menus' handlers as a table, and the continue count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/fade.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "core/save.h"
#include "field/player.h"
#include "input/input.h"
#include "kit_dir_fixture.h"
#include "platform/kit.h"
#include "story/pause_menus.h"

namespace {

void reset(int kind, int state) {
    std::memset(&fade, 0, sizeof fade);
    std::memset(&pause_menu, 0, sizeof pause_menu);
    std::memset(&save, 0, sizeof save);
    std::memset(&play, 0, sizeof play);
    std::memset(key_cnt, 0, sizeof key_cnt);
    std::memset(game.button, 0, sizeof game.button);
    pause_menu.kind = kind;
    pause_menu.fade = 5;
    pause_menu.sel = 1;
    game.pause = kind;
    game.state = state;
    game.mode = 0;
    game.chara_sel = 1;
    game.difficult_sel = 2;
    game.replay_stage_sel = 2;
    menu_lock = 0;
    phase = state == 1 ? PHASE_GAME : PHASE_REPLAY;
    play.stage = 1;
    play.frame = 500;
}

// What a handler left behind: the menu, the phase, the flows and the transition it started.
struct effect_t {
    int pause, kind, phase, save_state, sel, leave, fade_target;  // fade_target -1: none
};

effect_t observe() {
    return {game.pause, pause_menu.kind, phase, save.state, pause_menu.sel, pause_menu.leave,
            fade.flag ? fade.target : -1};
}

TEST(PauseMenus, EachHandlerDoesWhatItsItemSays) {
    constexpr int G = PHASE_GAME, R = PHASE_REPLAY, NEW = PHASE_NEW_GAME,
                  AGAIN = PHASE_REPLAY_START;
    const struct {
        int kind, state, r;
        effect_t want;
    } cases[] = {
        // pause in a game: resume, return to the title, retry; cancel resumes
        {1, 1, 0, {1, 0, G, 0, 1, 0, -1}},
        {1, 1, -2, {1, 0, G, 0, 1, 0, -1}},
        {1, 1, 1, {1, 1, G, 0, 1, 1, FADE_TO_TITLE}},
        {1, 1, 2, {0, 0, NEW, 0, 1, 0, -1}},
        {1, 1, -1, {1, 1, G, 0, 1, 0, -1}},
        // pause in a replay: resume, back to the replay list, watch again
        {1, 2, 0, {1, 0, R, 0, 1, 0, -1}},
        {1, 2, 1, {1, 1, R, 0, 1, 1, FADE_TO_REPLAY_LIST}},
        {1, 2, 2, {0, 0, AGAIN, 0, 1, 0, -1}},
        // end of play in a game: save, return, retry; cancel goes to return
        {2, 1, 0, {2, 2, G, 1, 1, 0, -1}},
        {2, 1, 1, {2, 2, G, 0, 1, 1, FADE_TO_TITLE}},
        {2, 1, 2, {0, 0, NEW, 0, 1, 0, -1}},
        {2, 1, -2, {2, 2, G, 0, 1, 0, -1}},
        // game over in a game: continue, save, return; cancel goes to return
        {3, 1, 0, {0, 0, NEW, 0, 1, 0, -1}},
        {3, 1, 1, {3, 3, G, 1, 1, 0, -1}},
        {3, 1, 2, {3, 3, G, 0, 1, 1, FADE_TO_TITLE}},
        {3, 1, -2, {3, 3, G, 0, 2, 0, -1}},
        // the end menus of a replay: back to the list, watch again; cancel goes to the first
        {2, 2, 0, {2, 2, R, 0, 1, 1, FADE_TO_REPLAY_LIST}},
        {2, 2, 1, {0, 0, AGAIN, 0, 1, 0, -1}},
        {3, 2, -2, {3, 3, R, 0, 0, 0, -1}},
    };
    for (const auto& c : cases) {
        reset(c.kind, c.state);
        const pause_handler_t h = pause_handler(c.kind, c.state);
        ASSERT_NE(h, nullptr);
        h(c.r);
        const effect_t got = observe();
        const effect_t& w = c.want;
        const auto at = testing::Message() << "kind " << c.kind << " state " << c.state << " r " << c.r;
        EXPECT_EQ(got.pause, w.pause) << at;
        EXPECT_EQ(got.kind, w.kind) << at;
        EXPECT_EQ(got.phase, w.phase) << at;
        EXPECT_EQ(got.save_state, w.save_state) << at;
        EXPECT_EQ(got.sel, w.sel) << at;
        EXPECT_EQ(got.leave, w.leave) << at;
        EXPECT_EQ(got.fade_target, w.fade_target) << at;
    }
    EXPECT_EQ(pause_handler(1, 3), nullptr);  // a demo's menus take no input
    EXPECT_EQ(pause_items(2, 2), 2);
    EXPECT_EQ(pause_items(1, 2), 3);
}

TEST(PauseMenus, WatchAgainStartsAtTheChosenStage) {
    reset(2, 2);
    pause_handler(2, 2)(1);
    EXPECT_EQ(play.stage, 2);
    EXPECT_EQ(phase, PHASE_REPLAY_START);
}

TEST(PauseMenus, QuitAndRetryKeysActInAGameOnly) {
    reset(1, 1);
    key_cnt[KEY_INPUT_Q] = 3;
    pause_handler(1, 1)(-1);
    EXPECT_EQ(fade.target, FADE_TO_TITLE);
    EXPECT_EQ(pause_menu.leave, 1);
    reset(1, 1);
    key_cnt[KEY_INPUT_R] = 1;
    pause_handler(1, 1)(-1);
    EXPECT_EQ(phase, PHASE_NEW_GAME);
    reset(1, 2);
    key_cnt[KEY_INPUT_Q] = 3;
    key_cnt[KEY_INPUT_R] = 3;
    pause_handler(1, 2)(-1);
    EXPECT_EQ(fade.flag, 0);
    EXPECT_EQ(phase, PHASE_REPLAY);
}

TEST(PauseMenus, PausePressedAgainCloses) {
    reset(1, 1);
    game.button[BTN_PAUSE] = 1;
    pause_handler(1, 1)(-1);
    EXPECT_EQ(pause_menu.kind, PAUSE_NONE);
}

TEST(PauseMenus, ContinueCountsInTheScoresLastDigit) {
    const struct {
        int mode, stage;
        uint32_t score;
        int want_stage;
        uint32_t want_score;
        int want_power;
    } cases[] = {
        {0, 0, 123450, 0, 0, 0},      // the first stage starts the game over
        {0, 1, 123450, 1, 1, 400},    // first continue
        {0, 2, 777772, 2, 3, 400},    // two used already
        {0, 2, 999, 2, 9, 400},       // nine stays nine
        {1, 3, 500001, 3, 0, 100},    // the Extra stage starts over
    };
    for (const auto& c : cases) {
        reset(3, 1);
        game.mode = c.mode;
        play.stage = c.stage;
        play.score = c.score;
        pause_handler(3, 1)(0);
        EXPECT_EQ(phase, PHASE_NEW_GAME);
        EXPECT_EQ(play.stage, c.want_stage) << c.score;
        EXPECT_EQ(play.score, c.want_score) << c.score;
        EXPECT_EQ(play.power, c.want_power) << c.score;
        EXPECT_EQ(pl.kind, 1);
        EXPECT_EQ(play.difficult, c.mode == 1 ? 4 : 2);
    }
}

TEST(PauseMenus, RetryOfAPracticeGameStartsItsSectionAgain) {
    reset(2, 1);
    game.mode = 2;
    game.practice_sel = 3;  // Stage 2 Boss
    pause_handler(2, 1)(2);
    EXPECT_EQ(play.stage, 1);
    EXPECT_EQ(play.stage_cnt, 9705);
    EXPECT_EQ(play.power, 400);
}

// ---- the picture: a menu over the field hides what lies under its words ----

class PauseMenuPicture : public KitDirTest {};

// A white stage title under the game-over menu: once the menu has faded in, the title is hidden
// behind the menu's panel (not merely dimmed, as the rest of the field is), and it shows while
// the menu is still fading in.
TEST_F(PauseMenuPicture, TheMenuPanelHidesAStageTitleUnderIt) {
    start_kit(KIT_BACKEND_OFFSCREEN);
    SetDrawScreen(DX_SCREEN_BACK);
    reset(3, 1);
    game.black = GetColor(0, 0, 0);
    const unsigned white = GetColor(255, 255, 255);
    struct Case {
        int fade, title_max, field_min, field_max;
    };
    const Case cases[] = {{5, 24, 60, 110}, {0, 255, 200, 255}};
    for (const Case& c : cases) {
        ClearDrawScreen();
        // The title where "The Drowned Shrine Road" is centred, and a patch of field beside it.
        DrawBox(60, 220, 390, 262, white, TRUE);
        DrawBox(40, 400, 60, 420, white, TRUE);
        graph_pause(c.fade);
        const bmp_t s = screen();
        int worst = 0;
        for (int y = 222; y < 262; y += 3)
            for (int x = 62; x < 390; x += 3) {
                int r, g, b;
                s.px(x, y, &r, &g, &b);
                worst = std::max({worst, r, g, b});
            }
        EXPECT_LE(worst, c.title_max) << "fade " << c.fade;
        int r, g, b;
        s.px(50, 410, &r, &g, &b);
        EXPECT_GE(g, c.field_min) << "fade " << c.fade;
        EXPECT_LE(g, c.field_max) << "fade " << c.fade;
    }
}

}  // namespace
