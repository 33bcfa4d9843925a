// The menu frame: input lock, dispatch to the current screen, and the screen-change animation.
#include "menu/menu.h"

#include "app/game.h"
#include "input/input.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"

int menu_prev;
int menu_anim_cnt;
int menu_result;

namespace {
constexpr int anim_step = 12;

struct menu_screen_t {
    int phase;
    int* cursor;
    int entries;
    int horizontal;
    int (*handler)(int r);
    void (*draw)(int leaving);
};

// Screens owned by the records code have no handler here; they go through its hooks.
const menu_screen_t screens[] = {
    {10, &game.mode, 7, 0, title_menu, graph_title},
    {11, &game.difficult_sel, 4, 0, difficulty_menu, graph_difficulty},
    {21, &game.difficult_sel, 4, 0, difficulty_menu, graph_difficulty},
    {12, &game.chara_sel, 3, 1, chara_menu, graph_chara},
    {17, &game.chara_sel, 3, 1, chara_menu, graph_chara},
    {22, &game.chara_sel, 3, 1, chara_menu, graph_chara},
    {16, &game.mode, 1, 0, extra_menu, graph_extra},
    {23, &game.practice_sel, 6, 0, practice_menu, graph_practice},
    {26, &game.replay_sel, 25, 0, nullptr, nullptr},
    {27, &game.replay_stage_sel, 4, 0, nullptr, nullptr},
    {31, &game.data_col, 3, 1, nullptr, nullptr},
    {36, &game.option_sel, 6, 0, option_menu, graph_option_menu},
    {37, &game.keyconf_sel, 7, 0, keyconf_menu, graph_keyconf_menu},
    {95, nullptr, 0, 0, nullptr, nullptr},  // post-game screen, only ever left
};

const menu_screen_t* find_screen(int ph) {
    for (const menu_screen_t& s : screens)
        if (s.phase == ph) return &s;
    return nullptr;
}

int call_handler(const menu_screen_t& s, int r) {
    if (s.handler) return s.handler(r);
    if (menu_records_handler) return menu_records_handler(s.phase, r);
    return 0;
}

void draw_screen(int ph, int leaving) {
    const menu_screen_t* s = find_screen(ph);
    if (!s) return;
    if (s->draw)
        s->draw(leaving);
    else if (graph_menu_records)
        graph_menu_records(ph, leaving);
    menu_draw_end();
}
}  // namespace

void menu_update() {
    if (menu_lock > 0) {
        menu_lock--;
        return;
    }
    if (menu_prev == 0) menu_input();
    const int ph = phase;
    const menu_screen_t* s = find_screen(ph);
    if (!s || !s->cursor) return;
    bool handled = false;
    if (menu_prev == 0) {
        const int r = menu_cursor(s->cursor, s->entries, s->horizontal);
        menu_result = call_handler(*s, r);
        handled = true;
    }
    // The practice and replay-stage screens never start an animation of their own.
    if (handled && (ph == 23 || ph == 27)) return;
    if (menu_prev > 0) {
        if (menu_anim_cnt > anim_step * menu_result + anim_step) {
            menu_prev = 0;
            menu_anim_cnt = 0;
            menu_result = 0;
        } else {
            menu_anim_cnt++;
        }
    }
}

void graph_menu() {
    draw_screen(phase, 0);
    if (menu_prev != 0) draw_screen(menu_prev, 1);
}
