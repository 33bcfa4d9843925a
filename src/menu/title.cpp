// The title menu and the screens that lead into a game: difficulty, Extra, character, practice.
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/replay.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"

namespace {
constexpr int title_entries = 9;
constexpr int entry_quit = 8;
constexpr int idle_demo = 900;  // idle frames counted before a demo is tried
constexpr int replay_slots = 25;

// Each section starts just before its stage's pre-boss dialogue or at the stage start.
constexpr practice_start_t practice_start[6] = {
    {0, 0, 0}, {0, 7390, 400}, {1, 0, 400}, {1, 9705, 400}, {2, 0, 400}, {2, 5780, 400},
};

// The practice card and entries are loaded while the practice screen shows and released when
// it is left: play records hold image handles, and images loaded later keep their numbers.
struct practice_art_t {
    int card;
    int entry[6];
};
practice_art_t practice_art;

// The title's entries, top to bottom: the first seven words of titletip00 with the two of
// titletip06 (loaded while the title shows) after Practice and after Replay.
constexpr int entry_cell[title_entries] = {0, 1, 2, -1, 3, -2, 4, 5, 6};
int title_art[2];

void clear_game_records() {
    std::memset(&pl, 0, sizeof pl);
    std::memset(&play, 0, sizeof play);
}

// A new live game with the chosen character and difficulty; the caller sets the stage.
void start_game(int difficult) {
    game.state = GAME_LIVE;
    clear_game_records();
    play.difficult = difficult;
    pl.kind = game.chara_sel;
}

void title_idle() {
    if (game.idle <= idle_demo) {
        game.idle++;
        return;
    }
    // No demo can be read (or no reader is linked): tried again next frame.
    if (!menu_links.rep_demo_load || menu_links.rep_demo_load(game.demo_n) == -1) return;
    game.state = GAME_DEMO;
    clear_game_records();
    game.idle = 0;
    play.stage = rep.stage;
    phase = PHASE_DEMO_START;
}

bool end_shortcut_held() {
    return key_cnt[KEY_INPUT_E] != 0 && key_cnt[KEY_INPUT_N] != 0 && key_cnt[KEY_INPUT_D] != 0;
}
}  // namespace

const practice_start_t& practice_start_of(int sel) {
    return practice_start[sel >= 0 && sel < 6 ? sel : 0];
}

int title_menu(int r) {
    if (end_shortcut_held()) {
        menu_input_reset();
        fade_start(80, 180, FADE_TO_ENDING_SHORTCUT, 30);
        menu_lock = 180;
        return 0;
    }
    if (r >= 0) {
        game.idle = 0;
        constexpr int next_phase[entry_quit] = {
            PHASE_DIFFICULTY,  PHASE_EXTRA,      PHASE_PRACTICE_DIFFICULTY, PHASE_SPELL_DIFFICULTY,
            PHASE_REPLAY_LIST, PHASE_MUSIC_ROOM, PHASE_PLAY_DATA,           PHASE_OPTIONS};
        if (r == entry_quit) {
            game.quit = 1;
            menu_leave_screen(phase);
            return 1;
        }
        if (r > entry_quit) return 0;
        const int next = next_phase[r];
        if (next == PHASE_REPLAY_LIST)
            if (menu_links.rep_list_load)
                for (int slot = 0; slot < replay_slots; slot++) menu_links.rep_list_load(slot);
        if (next == PHASE_PLAY_DATA) {
            game.data_row = 1;
            game.data_col = 0;
            game.data_page = 0;
        }
        if (next == PHASE_OPTIONS) game.option_sel = 0;
        if (next == PHASE_MUSIC_ROOM) music_room_enter();
        se_flag[SE_YES] = 1;
        menu_leave_screen(next);
        return 1;
    }
    if (r == -2) {
        if (game.mode == entry_quit) {
            game.quit = 1;
            return 0;
        }
        game.mode = entry_quit;
        se_flag[SE_NO] = 1;
    }
    title_idle();
    return 0;
}

int difficulty_menu(int r) {
    if (r >= 0 && r < 4) {
        se_flag[SE_YES] = 1;
        menu_leave_screen(PHASE_CHARA);
        return 1;
    }
    if (r == -2) {
        menu_cancel_to(PHASE_TITLE);
    }
    return 0;
}

int extra_menu(int r) {
    se_flag[SE_CURSOR] = 0;  // a one-entry list must not click
    if (r >= 0) {
        game.mode = 1;
        se_flag[SE_YES] = 1;
        menu_leave_screen(PHASE_EXTRA_CHARA);
        return 1;
    }
    if (r == -2) {
        game.mode = 1;  // the title cursor stays on Extra Start
        menu_cancel_to(PHASE_TITLE);
    }
    return 0;
}

int chara_menu(int r) {
    if (r >= 0 && r < 3) {
        se_flag[SE_YES] = 1;
        switch (game.mode) {
            case 0:
                start_game(game.difficult_sel);
                play.stage = 0;
                play.power = 0;
                phase = PHASE_NEW_GAME;
                break;
            case 1:
                start_game(4);
                play.stage = 3;
                play.power = 100;
                phase = PHASE_NEW_GAME;
                break;
            case 2:
                phase = PHASE_PRACTICE;
                break;
            case MODE_SPELL:
                spell_list_enter();
                menu_leave_screen(PHASE_SPELL_LIST);
                return 1;
            default:
                break;
        }
        return 0;
    }
    if (r == -2) {
        // Back one step: the Extra game's select to the Extra screen, the others to a
        // difficulty select.
        menu_cancel_to(phase == PHASE_EXTRA_CHARA    ? PHASE_EXTRA
                       : phase == PHASE_CHARA_UNUSED ? PHASE_DIFFICULTY
                       : game.mode == MODE_SPELL     ? PHASE_SPELL_DIFFICULTY
                                                     : PHASE_PRACTICE_DIFFICULTY);
    }
    return 0;
}

int practice_menu(int r) {
    if (r >= 0 && r < 6) {
        se_flag[SE_YES] = 1;
        start_game(game.difficult_sel);
        play.stage = practice_start[r].stage;
        play.stage_cnt = practice_start[r].stage_cnt;
        play.power = practice_start[r].power;
        phase = PHASE_NEW_GAME;
    } else if (r == -2) {
        se_flag[SE_NO] = 1;
        phase = PHASE_CHARA;
    }
    return 0;
}

void graph_title(int leaving) {
    if (title_art[0] == 0) LoadDivGraph("./data/img/other/titletip06.png", 2, 1, 2, 157, 37, title_art);
    menu_draw_begin(leaving);
    menu_draw_back(false);
    DrawGraph(6, 340, img.title[0], TRUE);
    for (int i = 0; i < title_entries; i++) {
        menu_tint_entry(i == game.mode, leaving);
        const int cell = entry_cell[i];
        DrawGraph(456, 128 + 33 * i, cell >= 0 ? img.titletip00[cell] : title_art[-1 - cell], TRUE);
    }
}

void title_art_release() {
    if (title_art[0] == 0) return;
    for (int& h : title_art) {
        DeleteGraph(h);
        h = 0;
    }
}

void graph_difficulty(int leaving) {
    menu_draw_begin(leaving);
    menu_draw_back(true);
    DrawGraph(37, 20, img.titlesub[0], TRUE);
    for (int i = 0; i < 4; i++) {
        menu_tint_white(i == game.difficult_sel, leaving);
        DrawGraph(158 + 28 * i, 72 + 84 * i, img.titletip01[i], TRUE);
    }
}

void graph_extra(int leaving) {
    menu_draw_begin(leaving);
    menu_draw_back(true);
    DrawGraph(37, 20, img.titlesub[0], TRUE);
    menu_tint_white(true, leaving);
    DrawGraph(200, 198, img.titletip01[4], TRUE);
}

void graph_chara(int leaving) {
    menu_draw_begin(leaving);
    menu_draw_back(true);
    const int k = game.chara_sel;
    if (k >= 0 && k <= 2) {
        DrawRotaGraph(163, 255, 1.0, 0, img.psel_portrait[k], TRUE, k == 1);
        DrawRotaGraph(454, 269, 1.0, 0, img.psel_desc[k], TRUE, FALSE);
    }
    // The heading goes over the portrait: a hat or an ornament must not hide its subtitle.
    DrawGraph(37, 20, img.titlesub[1], TRUE);
}

void practice_art_release() {
    if (practice_art.card == 0) return;
    DeleteGraph(practice_art.card);
    for (int h : practice_art.entry) DeleteGraph(h);
    practice_art = {};
}

void graph_practice(int leaving) {
    graph_chara(leaving);
    if (practice_art.card == 0) {
        practice_art.card = LoadGraph("./data/img/other/practice_card.png");
        LoadDivGraph("./data/img/other/titletip05.png", 6, 1, 6, 140, 18, practice_art.entry);
    }
    // A card in the menus' own style over the box's place, the entries typeset: each cell
    // holds its diamond in the 17 pixels before the entry's x.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(255, leaving));
    DrawGraph(156, 200, practice_art.card, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    menu_draw_begin(leaving);
    for (int i = 0; i < 6; i++) {
        menu_tint_entry(i == game.practice_sel, leaving);
        DrawGraph(179 - 17, 225 + 18 * i - 2, practice_art.entry[i], TRUE);
    }
}
