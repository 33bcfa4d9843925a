// The menu frame: input lock, dispatch to the current screen, the screen-change animation and
// the standard transition away from a screen.
#include "menu/menu.h"

#include "core/fade.h"
#include "core/game.h"
#include "input/input.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"
#include "story/spell_fight.h"

int menu_prev;
int menu_anim_cnt;
int menu_result;
// A global, so every link starts null until start-up sets it.
menu_links_t menu_links;

namespace {
// Needs to match anim_step in menu_draw.cpp, which times the blink and the fade from these same
// counters.
constexpr int anim_step = 12;

// One menu screen: its phase, the game field its cursor moves, its size and axis, and its handler
// and drawing.
struct menu_screen_t {
    int phase;
    int* cursor;
    int entries;
    int horizontal;
    int (*handler)(int r);
    void (*draw)(int leaving);
    int (*count)() = nullptr;  // entries that vary (the card list); null: `entries`
};

// Screens owned by the records code have no handler here; they go through menu_links.
const menu_screen_t screens[] = {
    {PHASE_TITLE, &game.mode, 9, 0, title_menu, graph_title},
    {PHASE_DIFFICULTY, &game.difficult_sel, 4, 0, difficulty_menu, graph_difficulty},
    {PHASE_PRACTICE_DIFFICULTY, &game.difficult_sel, 4, 0, difficulty_menu, graph_difficulty},
    {PHASE_CHARA_UNUSED, &game.chara_sel, 3, 1, chara_menu, graph_chara},
    {PHASE_EXTRA_CHARA, &game.chara_sel, 3, 1, chara_menu, graph_chara},
    {PHASE_CHARA, &game.chara_sel, 3, 1, chara_menu, graph_chara},
    {PHASE_EXTRA, &game.mode, 1, 0, extra_menu, graph_extra},
    {PHASE_PRACTICE, &game.practice_sel, 6, 0, practice_menu, graph_practice},
    {PHASE_SPELL_DIFFICULTY, &game.spell_difficult_sel, 5, 0, spell_difficulty_menu,
     graph_spell_difficulty},
    {PHASE_SPELL_LIST, &game.spell_sel, 0, 0, spell_list_menu, graph_spell_list,
     spell_list_entries},
    {PHASE_MUSIC_ROOM, &game.music_sel, 10, 0, music_room_menu, graph_music_room},
    {PHASE_REPLAY_LIST, &game.replay_sel, 25, 0, nullptr, nullptr},
    {PHASE_REPLAY_STAGE, &game.replay_stage_sel, 4, 0, nullptr, nullptr},
    {PHASE_PLAY_DATA, &game.data_col, 3, 1, nullptr, nullptr},
    {PHASE_OPTIONS, &game.option_sel, 6, 0, option_menu, graph_option_menu},
    {PHASE_KEYCONF, &game.keyconf_sel, 7, 0, keyconf_menu, graph_keyconf_menu},
    {PHASE_POST_GAME, nullptr, 0, 0, nullptr, nullptr},  // post-game screen, only ever left
};

// Linear search. Returns null for phases that have no menu screen.
const menu_screen_t* find_screen(int ph) {
    for (const menu_screen_t& s : screens)
        if (s.phase == ph) return &s;
    return nullptr;
}

// Returns 0 when neither a handler nor the records link exists, so the screen behaves as if
// nothing was decided.
int call_handler(const menu_screen_t& s, int r) {
    if (s.handler) return s.handler(r);
    if (menu_links.menu_records_handler) return menu_links.menu_records_handler(s.phase, r);
    return 0;
}

// menu_draw_end runs after each screen, so the tint and blending of one screen do not carry into
// the next.
void draw_screen(int ph, int leaving) {
    const menu_screen_t* s = find_screen(ph);
    if (!s) return;
    if (s->draw)
        s->draw(leaving);
    else if (menu_links.graph_menu_records)
        menu_links.graph_menu_records(ph, leaving);
    menu_draw_end();
}
}  // namespace

// While menu_lock counts down, the frame does nothing else.
void menu_update() {
    if (menu_lock > 0) {
        menu_lock--;
        return;
    }
    // Input is read only while no screen change is animating, so keys pressed during the animation
    // are dropped.
    if (menu_prev == 0) menu_input();
    const int ph = phase;
    const menu_screen_t* s = find_screen(ph);
    // Phases with no screen, or with a null cursor (the post-game screen), stop here: the
    // animation is not advanced on them.
    if (!s || !s->cursor) return;
    bool handled = false;
    if (menu_prev == 0) {
        // When the handler leaves the screen, menu_leave_screen sets menu_prev in this same call,
        // so the animation starts counting on this frame.
        const int r = menu_cursor(s->cursor, s->count ? s->count() : s->entries, s->horizontal);
        menu_result = call_handler(*s, r);
        handled = true;
    }
    // The practice and replay-stage screens never start an animation of their own.
    if (handled && (ph == PHASE_PRACTICE || ph == PHASE_REPLAY_STAGE)) return;
    if (menu_prev > 0) {
        // The animation lasts anim_step × (result + 1) frames. After a decision, the count runs 1
        // to 24 and the state is cleared on the frame the count is 25; after a cancel it is
        // cleared when the count is 13.
        if (menu_anim_cnt > anim_step * menu_result + anim_step) {
            menu_prev = 0;
            menu_anim_cnt = 0;
            menu_result = 0;
        } else {
            menu_anim_cnt++;
        }
    }
}

// The screen being left is drawn over the new one, so its blink and fade show on top.
void graph_menu() {
    draw_screen(phase, 0);
    if (menu_prev != 0) draw_screen(menu_prev, 1);
    // The practice screen never animates out, so it is gone once the phase moves on.
    if (phase != PHASE_PRACTICE) practice_art_release();
    // A screen's art is kept while it is the current screen or the one animating out.
    auto gone = [](int ph) { return phase != ph && menu_prev != ph; };
    if (gone(PHASE_TITLE)) title_art_release();
    if (gone(PHASE_SPELL_LIST) && gone(PHASE_SPELL_DIFFICULTY)) spell_list_art_release();
    if (gone(PHASE_MUSIC_ROOM)) music_room_art_release();
    spell_fight_art_release();
}

// Each lock outlasts its fade's opening steps, so no menu input is taken while the fade starts.
void leave_to(int next) {
    menu_input_reset();
    if (phase == PHASE_LOADING) {
        menu_lock = 14;
        fade_start(12, 0, FADE_TO_TITLE, 1);
    } else if (phase == PHASE_ENDING) {
        menu_lock = 61;
        fade_start(30, 60, FADE_TO_TITLE, 30);
    } else {
        menu_lock = 10;
        fade_start(8, 8, next == PHASE_TITLE ? FADE_TO_TITLE : FADE_TO_REPLAY_LIST, 1);
    }
}
