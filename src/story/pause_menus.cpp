// The pause, end-of-play and game-over menus: opening, closing with the music, the handlers of
// each menu in a game and in a replay, continue and retry, and their drawing.
#include "story/pause_menus.h"

#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "core/play_math.h"
#include "core/save.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"
#include "records/score_links.h"
#include "story/spell_fight.h"

namespace {

// The menu takes input only once fade reaches 5. At that value graph_pause's alpha (5 + 1) * 255 /
// 6 also reaches 255.
constexpr int fade_full = 5;

// Only the kind is cleared. pause_update then counts fade back down and restarts the music at 0.
void close_menu() { pause_menu.kind = PAUSE_NONE; }

// This hook is optional and may be unset. It gets the frames played when a live game is quit or
// restarted.
void add_play_time() {
    if (score_links.play_time_add) score_links.play_time_add(play.frame);
}

void leave_to_title() {
    menu_input_reset();
    // With leave set, pause_update does nothing more while the fade carries the game away.
    pause_menu.leave = 1;
    menu_lock = 10;
    fade_start(8, 8, FADE_TO_TITLE, 1);
}

// A spell practice fight returns to its card list.
void leave_to_spell_list() {
    menu_input_reset();
    pause_menu.leave = 1;
    menu_lock = 10;
    fade_start(8, 8, FADE_TO_SPELL_LIST, 1);
}

void leave_to_replay_list() {
    menu_input_reset();
    pause_menu.leave = 1;
    menu_lock = 10;
    fade_start(8, 8, FADE_TO_REPLAY_LIST, 1);
}

// Restarts at once, with no fade-out of the menu, and hands over to the new-game phase.
void restart_now() {
    pause_menu.kind = PAUSE_NONE;
    pause_menu.fade = 0;
    game.pause = PAUSE_NONE;
    game_restart();
    phase = PHASE_NEW_GAME;
}

void watch_again() {
    // Only the replay's chosen stage survives the wipe. The replay then starts again from its
    // start phase.
    std::memset(&pl, 0, sizeof pl);
    std::memset(&play, 0, sizeof play);
    play.stage = game.replay_stage_sel;
    pause_menu.kind = PAUSE_NONE;
    pause_menu.fade = 0;
    game.pause = PAUSE_NONE;
    phase = PHASE_REPLAY_START;
}

void pause_live(int r) {
    // Item 0, a cancel (-2) or a new press of pause all resume. Quit and retry also answer to Q
    // and R held down, not just to the cursor.
    if (r == 0 || r == -2 || game.button[BTN_PAUSE] == 1) {
        if (game.button[BTN_PAUSE] == 1) se_flag[SE_NO] = 1;
        close_menu();
    } else if (r == 1 || key_cnt[KEY_INPUT_Q] > 0) {
        add_play_time();
        if (spell_practice_live())
            leave_to_spell_list();
        else
            leave_to_title();
    } else if (r == 2 || key_cnt[KEY_INPUT_R] > 0) {
        add_play_time();
        restart_now();
    }
}

void pause_replay(int r) {
    if (r == 0 || r == -2 || game.button[BTN_PAUSE] == 1) {
        if (game.button[BTN_PAUSE] == 1) se_flag[SE_NO] = 1;
        close_menu();
    } else if (r == 1) {
        leave_to_replay_list();
    } else if (r == 2) {
        watch_again();
    }
}

void end_live(int r) {
    if (r == 0) {
        // Sets save.state to 1. pause_update then ignores menu input until save.state is back at
        // 0.
        save.state = 1;
    } else if (r == 1) {
        pause_menu.leave = 1;
        leave_to(PHASE_TITLE);
    } else if (r == 2) {
        restart_now();
    } else if (r == -2) {
        // Cancel only moves the cursor to item 1 and does not close the menu.
        pause_menu.sel = 1;
    }
}

void continue_game() {
    pause_menu.kind = PAUSE_NONE;
    pause_menu.fade = 0;
    game.pause = PAUSE_NONE;
    const int stage = play.stage;
    // Stages 1 and 2 continue in place. The score restarts at the continue count: ending in 0
    // gives 1, ending in 9 stays 9. Power is set to 400.
    if (stage == 1 || stage == 2) {
        // The last digit of the score counts the continues used.
        const uint32_t c = play.score % 10;
        game_restart();
        play.score = c == 9 ? c : c + 1;
        play.stage = stage;
        play.power = 400;
    } else {
        game_restart();
    }
    phase = PHASE_NEW_GAME;
}

void game_over_live(int r) {
    if (r == 0) {
        continue_game();
    } else if (r == 1) {
        save.state = 1;
    } else if (r == 2) {
        pause_menu.leave = 1;
        leave_to(PHASE_TITLE);
    } else if (r == -2) {
        pause_menu.sel = 2;
    }
}

void end_replay(int r) {
    if (r == 0)
        leave_to_replay_list();
    else if (r == 1)
        watch_again();
    else if (r == -2)
        pause_menu.sel = 0;
}

// state is 1 for a live game and 2 for a replay. items bounds the cursor.
struct menu_entry_t {
    int kind, state, items;
    pause_handler_t handler;
    int cells[4];  // heading and items
};
// The spell result menu exists only for live games, so a replay or demo finds no entry for it.
constexpr menu_entry_t menus[] = {
    {1, 1, 3, pause_live, {0, 1, 2, 3}},     {1, 2, 3, pause_replay, {0, 1, 2, 6}},
    {2, 1, 3, end_live, {4, 5, 2, 3}},       {2, 2, 2, end_replay, {7, 2, 6, -1}},
    {3, 1, 3, game_over_live, {8, 9, 5, 2}}, {3, 2, 2, end_replay, {7, 2, 6, -1}},
    {SPELL_RESULT_MENU, 1, 2, spell_result_menu, {-1, -1, -1, -1}},  // drawn by its own code
};

const menu_entry_t* find_menu(int kind, int state) {
    // Returns the first matching entry, or nullptr when there is none (a demo's state, for
    // example).
    for (const menu_entry_t& m : menus)
        if (m.kind == kind && m.state == state) return &m;
    return nullptr;
}

}  // namespace

pause_handler_t pause_handler(int kind, int state) {
    const menu_entry_t* m = find_menu(kind, state);
    return m ? m->handler : nullptr;
}

int pause_items(int kind, int state) {
    const menu_entry_t* m = find_menu(kind, state);
    // Falls back to 3 items when no menu matches.
    return m ? m->items : 3;
}

void pause_check() {
    // Opens only on the frame the pause button reaches 1, so holding it does not reopen the menu.
    if (game.button[BTN_PAUSE] != 1) return;
    StopSoundMem(bgm_handle);
    pause_menu.kind = PAUSE_MENU;
    pause_menu.fade = 0;
    pause_menu.sel = 0;
    game.pause = PAUSE_MENU;
    se_flag[SE_PI] = 1;
}

void pause_update() {
    if (pause_menu.leave > 0) return;
    // cnt drives the colour pulse in the menu's drawing.
    pause_menu.cnt++;
    if (pause_menu.kind == PAUSE_NONE) {
        pause_menu.fade--;
        // PlaySoundMem with FALSE resumes the music from where StopSoundMem left it.
        if (pause_menu.fade <= 0) {
            pause_menu.fade = 0;
            PlaySoundMem(bgm_handle, DX_PLAYTYPE_LOOP, FALSE);
            game.pause = PAUSE_NONE;
        }
        return;
    }
    // Fade climbs one step a frame. Input is read only from the first frame it is full.
    if (pause_menu.fade < fade_full) pause_menu.fade++;
    if (pause_menu.fade < fade_full) return;
    if (pause_menu.kind >= PAUSE_PLAY_END && save.state != 0) return;
    // A demo has no handler.
    const menu_entry_t* m = find_menu(pause_menu.kind, game.state);
    if (!m) return;
    menu_input();
    // r is the chosen index, -2 for cancel or -1 for nothing, and every handler gets all three
    // cases.
    const int r = menu_cursor(&pause_menu.sel, m->items, 0);
    if (r >= 0) se_flag[SE_YES] = 1;
    if (r == -2) se_flag[SE_NO] = 1;
    m->handler(r);
}

void game_restart() {
    std::memset(&pl, 0, sizeof pl);
    std::memset(&play, 0, sizeof play);
    play.difficult = game.difficult_sel;
    pl.kind = game.chara_sel;
    // Mode 1 forces difficulty 4 at stage 3 with power 100. Mode 2 takes the practice start. The
    // spell mode hands over to spell_fight_prepare, which clears and fills play itself.
    switch (game.mode) {
        case 0:
            play.stage = 0;
            play.power = 0;
            break;
        case 1:
            play.difficult = 4;
            play.stage = 3;
            play.power = 100;
            break;
        case 2: {
            const practice_start_t& p = practice_start_of(game.practice_sel);
            play.stage = p.stage;
            play.stage_cnt = p.stage_cnt;
            play.power = p.power;
            break;
        }
        case MODE_SPELL:
            spell_fight_prepare();
            break;
        default:
            break;
    }
}

// A band across the field behind the heading (centred at y 168) and the three items (y 240,
// 276, 312; 200x32 each), wide enough to hide a stage title under them.
constexpr int menu_panel[4] = {44, 140, 404, 340};
// Panel alpha at full fade is (5 + 1) * 232 / 6 = 232. The dark field behind it reaches 170.
constexpr int menu_panel_alpha = 232;

void graph_timeoutG(const int set[4]) {
    // c swings between 1 and -1 over 240 frames of cnt. The heading's red runs 255..215 and its
    // green 235..149.
    const double c = pm::cos(pause_menu.cnt * PI / 120);
    if (set[0] < 0 || set[0] > 9) {
        printfDx("graph_timeoutG内set[0]違反\n");
        return;
    }
    SetDrawBright(235 + static_cast<int>(20 * c), 192 + static_cast<int>(43 * c), 255);
    DrawRotaGraphF(224, 168, 1.0, 0, img.timeout[set[0]], TRUE, FALSE);
    for (int i = 0; i < 3; i++) {
        if (i == pause_menu.sel)
            SetDrawBright(255, 235 + static_cast<int>(20 * c), 192 + static_cast<int>(43 * c));
        else
            SetDrawBright(128, 128, 128);
        const int cell = set[i + 1];
        // A -1 cell leaves that row empty but still counts as a cursor slot.
        if (cell == -1) continue;
        if (cell < 0 || cell > 9) {
            printfDx("graph_timeoutG内set[%d]違反\n", i + 1);
            // A bad cell stops drawing the remaining items.
            return;
        }
        DrawRotaGraphF(224, 240 + 36 * i, 1.0, 0, img.timeout[cell], TRUE, FALSE);
    }
}

void graph_pause(int fade) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, (fade + 1) * 170 / 6);
    DrawBox(32, 16, 416, 464, game.black, TRUE);
    // While saving, only the darkened field shows, with no panel and no menu.
    if (save.state == 0) {
        // The menu's own panel hides what lies under its words (a stage title, bullets).
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, (fade + 1) * menu_panel_alpha / 6);
        DrawBox(menu_panel[0], menu_panel[1], menu_panel[2], menu_panel[3], game.black, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, (fade + 1) * 90 / 6);
        DrawBox(menu_panel[0], menu_panel[1], menu_panel[2], menu_panel[3], GetColor(200, 190, 150),
                FALSE);
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, (fade + 1) * 255 / 6);
    if (save.state == 0) {
        if (game.pause == SPELL_RESULT_MENU && spell_practice_live()) {
            graph_spell_result(fade);
        } else if (game.pause < PAUSE_MENU || game.pause > PAUSE_GAME_OVER) {
            printfDx("game.pause値エラー\n");
        } else {
            // A demo's menus look like a replay's.
            const menu_entry_t* m = find_menu(game.pause, game.state == GAME_LIVE ? 1 : 2);
            if (m) graph_timeoutG(m->cells);
        }
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);
}
