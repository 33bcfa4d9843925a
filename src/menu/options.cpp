// The options screen (lives, music and effect volumes) and the joypad key configuration.
#include "assets/assets.h"
#include "assets/sound.h"
#include "core/config.h"
#include "core/game.h"
#include "input/input.h"
#include "menu/menu.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"

int keyconf_bit[5];

namespace {
enum { ROW_LIFE, ROW_BGM, ROW_SE, ROW_KEYCONF, ROW_DEFAULTS, ROW_SAVE };
enum { KROW_DEFAULTS = 5, KROW_SAVE = 6 };
constexpr int life_min = 1, life_max = 7;
constexpr int volume_step = 5;
constexpr int default_life = 3, default_bgm = 100, default_se = 80;
constexpr int default_keys[5] = {4, 5, 6, 7, 8};
constexpr int first_button_bit = 4, last_pad_bit = 15;

int* config_button(int row) {
    int* const fields[5] = {&config.button_shot, &config.button_bomb, &config.button_slow,
                            &config.button_pause, &config.button_skip};
    return fields[row];
}

// The held left/right direction, with the menu's repeat timing: -1, +1 or 0.
int held_step() {
    const bool tick = menu_dir_cnt == 0 || (menu_dir_cnt > 12 && menu_dir_cnt % 6 == 0);
    if (!tick) return 0;
    if (menu_dir == 2) return -1;
    if (menu_dir == 4) return 1;
    return 0;
}

// Adds step to *value within lo..hi; at a limit the value stays and the click is withdrawn.
void step_limited(int* value, int step, int lo, int hi) {
    if (step == 0) return;
    int v = *value + step;
    if (v < lo || v > hi) {
        v = v < lo ? lo : hi;
        se_flag[SE_CURSOR] = 0;
    }
    *value = v;
}

void option_value_step() {
    if (game.option_sel < ROW_LIFE || game.option_sel > ROW_SE) return;
    const int s = held_step();
    if (s != 0) se_flag[SE_CURSOR] = 1;
    switch (game.option_sel) {
        case ROW_LIFE:
            step_limited(&config.life, s, life_min, life_max);
            break;
        case ROW_BGM:
            step_limited(&config.bgm_volume, volume_step * s, 0, 100);
            bgm_volume_set(config.bgm_volume);
            break;
        case ROW_SE:
            se_flag[SE_PSHOT] = 1;  // a shot sound lets the player hear the new level
            step_limited(&config.se_volume, volume_step * s, 0, 100);
            se_volume_set(SE_PSHOT, config.se_volume);
            se_volume_set(SE_CURSOR, config.se_volume);
            break;
        default:
            break;
    }
}

void option_leave() {
    menu_prev = PHASE_OPTIONS;
    menu_anim_cnt = 0;
    phase = PHASE_TITLE;
}

void keyconf_leave() {
    menu_prev = PHASE_KEYCONF;
    menu_anim_cnt = 0;
    phase = PHASE_OPTIONS;
}

// Takes the first held joypad button that the row does not have yet; the row that had it
// gets the old one, so no two rows share a button.
void keyconf_assign(int row) {
    for (int j = first_button_bit; j <= last_pad_bit; j++) {
        if (pad_cnt[j] <= 0 || j == keyconf_bit[row]) continue;
        const int old = keyconf_bit[row];
        keyconf_bit[row] = j;
        se_flag[SE_YES] = 1;
        for (int k = 0; k < 5; k++)
            if (k != row && keyconf_bit[k] == j) keyconf_bit[k] = old;
        return;
    }
}
}  // namespace

int option_menu(int r) {
    switch (r) {
        case -1:
            option_value_step();
            return 0;
        case ROW_KEYCONF:
            se_flag[SE_YES] = 1;
            menu_prev = PHASE_OPTIONS;
            menu_anim_cnt = 0;
            for (int i = 0; i < 5; i++) keyconf_bit[i] = *config_button(i);
            phase = PHASE_KEYCONF;
            return 1;
        case ROW_DEFAULTS:
            se_flag[SE_YES] = 1;
            config.life = default_life;
            config.bgm_volume = default_bgm;
            config.se_volume = default_se;
            bgm_volume_set(default_bgm);
            se_volume_set(SE_CURSOR, default_se);
            se_volume_set(SE_YES, default_se);
            se_volume_set(SE_NO, default_se);
            return 0;
        case ROW_SAVE:
            se_flag[SE_YES] = 1;
            config_save();
            option_leave();
            return 1;
        case -2:
            se_flag[SE_NO] = 1;
            if (game.option_sel == ROW_SAVE) {
                config_load();
                bgm_volume_set(config.bgm_volume);
                se_volume_apply(config.se_volume);
                option_leave();
            } else {
                game.option_sel = ROW_SAVE;
            }
            return 0;
        default:
            return 0;  // deciding on a value row does nothing
    }
}

int keyconf_menu(int r) {
    const int row = game.keyconf_sel;
    if (row >= 0 && row < 5) keyconf_assign(row);
    switch (r) {
        case KROW_DEFAULTS:
            for (int i = 0; i < 5; i++) keyconf_bit[i] = default_keys[i];
            se_flag[SE_YES] = 1;
            return 0;
        case KROW_SAVE:
            for (int i = 0; i < 5; i++) {
                *config_button(i) = keyconf_bit[i];
                button_bit[BTN_SHOT + i] = keyconf_bit[i];
            }
            se_flag[SE_YES] = 1;
            keyconf_leave();
            return 1;
        case -2:
            if (row == KROW_SAVE) {
                se_flag[SE_NO] = 1;
                keyconf_leave();
            } else if (row == KROW_DEFAULTS) {
                se_flag[SE_NO] = 1;
                game.keyconf_sel = KROW_SAVE;
            }
            return 0;
        default:
            return 0;
    }
}

void graph_option_menu(int leaving) {
    menu_draw_begin(leaving);
    menu_draw_back(true);
    for (int i = 0; i < 6; i++) {
        menu_tint_entry(i == game.option_sel, leaving);
        DrawGraph(369, 193 + 37 * i, img.titletip03[i], TRUE);
    }
    menu_tint_entry(game.option_sel == ROW_LIFE, 0);
    if (config.life >= 0 && config.life <= 9) DrawGraph(587, 199, img.num04[config.life], TRUE);
    const int volume[2] = {config.bgm_volume, config.se_volume};
    for (int k = 0; k < 2; k++) {
        const int y = 235 + 36 * k;
        menu_tint_entry(game.option_sel == ROW_BGM + k, 0);
        DrawGraph(587, y, img.num04[10], TRUE);
        menu_draw_number(volume[k], 569, y);
    }
}

namespace {

// The keyboard's keys cannot be changed here: a note says which they are, on a panel of its
// own between the logo and the rows, clear of the footer's rule.
constexpr const char* keyboard_line[3] = {
    "Keyboard keys (fixed):",
    "arrows move, Z shot, X bomb,",
    "Shift slow, Esc pause, Ctrl skip",
};
constexpr int note_x = 238, note_y = 396, note_dy = 17;
constexpr int note_panel[4] = {note_x - 10, note_y - 7, 468, note_y + 2 * note_dy + 24};

// The number of a row is the pad's own label for its button (bit 4 is "Button 1"); one heading
// over the column says so rather than a word beside each number, which ran into the row's name.
constexpr int digits_right = 587 + 27;
constexpr int column_head_y = 136;

void graph_keyconf_button(int i) {
    menu_draw_number(keyconf_bit[i] - first_button_bit + 1, 587, 163 + 36 * i);
}

void graph_keyconf_notes(int leaving) {
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(255, leaving));
    const char* head = "Pad button";
    const int w = GetDrawFormatStringWidthToHandle(game.font[0], "%s", head);
    DrawFormatStringToHandle(digits_right - w, column_head_y, game.white, game.font[0], "%s", head);
    menu_draw_panel(note_panel[0], note_panel[1], note_panel[2], note_panel[3], leaving);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(255, leaving));
    for (int k = 0; k < 3; k++)
        DrawFormatStringToHandle(note_x, note_y + note_dy * k, game.white, game.font[0], "%s",
                                 keyboard_line[k]);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

void graph_keyconf_menu(int leaving) {
    menu_draw_begin(leaving);
    menu_draw_back(true);
    for (int i = 0; i < 7; i++) {
        menu_tint_entry(i == game.keyconf_sel, leaving);
        DrawGraph(i < 5 ? 477 : 482, 157 + 37 * i, img.titletip04[i], TRUE);
        if (i < 5) graph_keyconf_button(i);
    }
    graph_keyconf_notes(leaving);
    menu_draw_begin(leaving);
}
