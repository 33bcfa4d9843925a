// The replay-save flow after a game (slot choice, slot animation, name entry, writing the
// file) and the replay slot lists, over the play field and full-screen.
#include "records/replay_save.h"

#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/game.h"
#include "core/save.h"
#include "input/input.h"
#include "menu/menu.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"
#include "records/name_grid.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "records/score_links.h"

namespace {

// Length of the slide of the row being saved. State 3 counts save.cnt until it passes 9, then name
// entry begins.
constexpr int anim_frames = 10;
const char* const chara_name[3] = {"Tavel", "Oleska", "Kyuna"};
const char* const difficult_word[5] = {"Easy", "Normal", "Hard", "Lunatic", "Extra"};
// One-letter difficulties for the narrow in-play layout. The full-screen layout uses
// difficult_word.
const char difficult_letter[5] = {'E', 'N', 'H', 'L', 'X'};

// Where the columns of a slot row go: over the play field, or on a full screen.
struct row_layout_t {
    // x positions of each column of a row.
    int no, name, date, chara, difficult, stage, star;
    int list_y;     // y of row 0; rows are 15 apart
    int saving_y;   // the final line of the row being saved
    int grid_x, grid_y, grid_dy;
    bool full;      // full screen: time of day and difficulty words
};
// Field order as in row_layout_t: the seven column x positions, list_y, saving_y, the three grid
// values, then full.
constexpr row_layout_t in_play = {48, 102, 183, 264, 336, 354, 390, 63, 223, 112, 319, 17, false};
constexpr row_layout_t full_screen = {58, 112, 193, 328, 400, 472, 508, 79, 239, 205, 361, 16, true};

// Kept here while no score file offers its own.
char own_last_name[name_max + 1];

// Returns a buffer of name_max + 1 characters. rep_name_entry overwrites it with each saved name,
// and choose_slot copies it as the starting name.
char* last_name() { return score_links.last_name ? score_links.last_name() : own_last_name; }

void tint(bool selected) {
    if (selected)
        SetDrawBright(255, 255, 0);
    else
        SetDrawBright(128, 128, 128);
}

// An empty or damaged summary holds -1 in every int, so each check below falls back to dashes.
// Each "% 100" keeps a field to two digits.
void draw_row(const row_layout_t& l, double y, int slot, const rep_summary_t& r) {
    char text[40];
    std::snprintf(text, sizeof text, "No.%02d", slot + 1);
    draw_text(l.no, y, text);
    draw_text(l.name, y, r.name);
    const bool dated = r.year >= 0 && r.year <= 99;
    if (l.full) {
        if (dated)
            std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d", r.year, r.month % 100,
                          r.day % 100, r.hour % 100, r.minute % 100);
        else
            std::snprintf(text, sizeof text, "--/--/-- --:--");
    } else if (dated) {
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", r.year, r.month % 100, r.day % 100);
    } else {
        std::snprintf(text, sizeof text, "--/--/--");
    }
    draw_text(l.date, y, text);
    draw_text(l.chara, y, r.kind >= 0 && r.kind <= 2 ? chara_name[r.kind] : "-------");
    const bool known = r.difficult >= 0 && r.difficult <= 4;
    if (l.full) {
        draw_text(l.difficult, y, known ? difficult_word[r.difficult] : "-------");
    } else {
        const char letter[2] = {known ? difficult_letter[r.difficult] : '-', '\0'};
        draw_text(l.difficult, y, letter);
    }
    // Stage 3 is the Extra stage, the only stage of the Extra difficulty, so it shows as "St1". 99
    // means the game was cleared.
    if (r.stage >= 0 && r.stage <= 2)
        std::snprintf(text, sizeof text, "St%d", r.stage + 1);
    else
        std::snprintf(text, sizeof text, "%s", r.stage == 3 ? "St1" : r.stage == 99 ? "All" : "---");
    draw_text(l.stage, y, text);
    if (r.extra_life == 1) draw_text(l.star, y, "*");
}

// Row i is drawn at list_y + 15 i. The highlighted row is yellow and the rest grey, and the
// brightness is reset afterwards.
void draw_list(const row_layout_t& l, int highlight) {
    for (int i = 0; i < rep_slots; i++) {
        tint(i == highlight);
        draw_row(l, l.list_y + 15 * i, i, rep_list[i]);
    }
    SetDrawBright(255, 255, 255);
}

// The row of the slot being saved: the current header with the name being typed.
void draw_saving_row(const row_layout_t& l) {
    // A header value outside its range prints a message, and the row is not drawn.
    if (rep.kind < 0 || rep.kind > 2) {
        printfDx("rep.kind値エラー\n");
        return;
    }
    if (rep.difficult < 0 || rep.difficult > 4) {
        printfDx("rep.difficult値エラー\n");
        return;
    }
    if ((rep.stage < 0 || rep.stage > 3) && rep.stage != 99) {
        printfDx("rep.stage値エラー\n");
        return;
    }
    const int slot = save.select[0];
    // The row moves from its place in the list to its final line over ten frames.
    const int cnt = save.state == 3 ? save.cnt : anim_frames;
    // Slides the row from its list place to saving_y. For slot 5 in play at cnt 0: 223 + (75 -
    // 160) = 138, which is list_y 63 + 75. At cnt 10 it sits at 223. Any state but 3 draws the
    // final line.
    const double y = l.saving_y + (slot * 15 - 160) * (anim_frames - cnt) * 0.1;
    rep_summary_t r{};
    r.year = rep.year;
    r.month = rep.month;
    r.day = rep.day;
    r.hour = rep.hour;
    r.minute = rep.minute;
    r.kind = rep.kind;
    r.difficult = rep.difficult;
    r.stage = rep.stage;
    r.practice = rep.practice;
    r.extra_life = rep.extra_life;
    // r.name starts zeroed and has 12 bytes, so copying name_max bytes of the typed name leaves it
    // terminated.
    std::memcpy(r.name, save.name, name_max);
    tint(true);
    draw_row(l, y, slot, r);
    const int len = static_cast<int>(strnlen(save.name, name_max));
    // The underscore follows the typed characters at 9 pixels each. It stops at the last position,
    // name_max - 1.
    draw_text(l.name + 9 * (len < name_max - 1 ? len : name_max - 1), y, "_");
    SetDrawBright(255, 255, 255);
}

void draw_grid(const row_layout_t& l) {
    graph_name_grid(l.grid_x, l.grid_y, l.grid_dy, save.select[1]);
    SetDrawBright(255, 255, 255);
}

// Backing panels, so the words read over bullets, items and the backgrounds' lanterns and moon.
// On a full screen the first row sits just under the heading's subtitle (which ends at y 77):
// no panel reaches above it.
constexpr int panel_pad = 7;
constexpr int full_panel_top = 78;

// On a full screen the top is clamped to 78. The first row, at y 79, would otherwise give 72.
int panel_top(const row_layout_t& l, int y) {
    const int top = y - panel_pad;
    return l.full && top < full_panel_top ? full_panel_top : top;
}

// The panel spans from just left of the number column to past the star column. Its bottom is the
// last row (list_y + 15 x 24) plus a row height of 14 and the pad.
void list_panel(const row_layout_t& l, int leaving) {
    menu_draw_panel(l.no - panel_pad - 1, panel_top(l, l.list_y), l.star + 9 + panel_pad,
                    l.list_y + 15 * (rep_slots - 1) + 14 + panel_pad, leaving);
}

// Repeats draw_saving_row's y (truncated to int) so the panel moves with the row.
void saving_row_panel(const row_layout_t& l) {
    const int cnt = save.state == 3 ? save.cnt : anim_frames;
    const int y =
        static_cast<int>(l.saving_y + (save.select[0] * 15 - 160) * (anim_frames - cnt) * 0.1);
    menu_draw_panel(l.no - panel_pad - 1, panel_top(l, y), l.star + 9 + panel_pad,
                    y + 14 + panel_pad, 0);
}

// Choosing a slot starts the name from the last saved name and fills the header with rep_finish
// before anything is written. State 3 starts the slide. Cancelling sets state 0.
void choose_slot() {
    menu_input();
    const int r = menu_cursor(&save.select[0], rep_slots, 0);
    if (r >= 0) {
        std::memset(save.name, 0, sizeof save.name);
        std::memcpy(save.name, last_name(), name_max);
        rep_finish();
        se_flag[SE_YES] = 1;
        save.state = 3;
    } else if (r == -2) {
        se_flag[SE_NO] = 1;
        save.state = 0;
    }
}

}  // namespace

// State 1 reloads every slot summary: on entry, and after each save, since rep_name_entry returns
// to state 1 and the list then shows the new file. The name cursor is put on the end cell.
void rep_save_menu() {
    switch (save.state) {
        case 1:
            menu_input_reset();
            for (int slot = 0; slot < rep_slots; slot++) rep_list_load(slot);
            save.select[1] = name_cell_end;
            save.state = 2;
            break;
        case 2:
            choose_slot();
            break;
        case 3:
            // Once the slide ends, save.cnt goes back to 0, and name entry also runs in that same
            // frame.
            save.cnt++;
            if (save.cnt > anim_frames - 1) {
                save.cnt = 0;
                save.state = 4;
                rep_name_entry(save.select[0]);
            }
            break;
        case 4:
            rep_name_entry(save.select[0]);
            break;
        default:
            break;
    }
}

// len is measured before this frame's input. Characters 0..name_cell_space are typed, and when
// name_type returns true the cursor jumps to the end cell. The end cell saves the file. Delete or
// cancel calls name_delete, and a cancel for which it returns false goes back to choosing the
// slot.
void rep_name_entry(int slot) {
    const int len = name_entry_len(save.name);
    menu_input();
    const int r = name_cursor(&save.select[1]);
    if (r >= 0 && r <= name_cell_space) {
        if (save.select[1] < 0 || save.select[1] >= name_grid_cells) {
            printfDx("save.select[1]違反");
            return;
        }
        if (name_type(save.name, len, r)) save.select[1] = name_cell_end;
        se_flag[SE_YES] = 1;
    } else if (r == name_cell_end) {
        std::memset(rep.name, 0, sizeof rep.name);
        std::memcpy(rep.name, save.name, strnlen(save.name, name_max));
        char* keep = last_name();
        // Clears all name_max + 1 bytes so the kept name always ends in a zero.
        std::memset(keep, 0, name_max + 1);
        std::memcpy(keep, rep.name, name_max);
        rep_save(slot);
        save.state = 1;
    } else if (r == name_cell_delete || r == -2) {
        if (!name_delete(save.name, len) && r == -2) save.state = 2;
        se_flag[SE_NO] = 1;
    }
}

// Draws over the play field with the narrow layout. The name grid appears only in state 4.
void graph_save_windows() {
    switch (save.state) {
        case 2:
            list_panel(in_play, 0);
            draw_list(in_play, save.select[0]);
            break;
        case 3:
            saving_row_panel(in_play);
            draw_saving_row(in_play);
            break;
        case 4:
            saving_row_panel(in_play);
            draw_saving_row(in_play);
            graph_name_grid_panel(in_play.grid_x, in_play.grid_y, in_play.grid_dy);
            draw_grid(in_play);
            break;
        default:
            break;
    }
}

// The heading switches to the saving one while in the post-game phase, or while that phase's
// screen fades out.
void graph_rep_list_full(int highlight, int leaving) {
    menu_draw_begin(leaving);
    DrawGraph(0, 0, img.title[1], TRUE);
    // The saving heading after a game, also while that screen fades out over the title.
    const bool saving = phase == PHASE_POST_GAME || (leaving && menu_prev == PHASE_POST_GAME);
    DrawGraph(37, 20, img.titlesub[saving ? 4 : 2], TRUE);
    list_panel(full_screen, leaving);
    menu_draw_begin(leaving);
    draw_list(full_screen, highlight);
    menu_draw_end();
}

// Draws the full-screen row being saved, plus the name grid once name entry (state 4) has begun.
void graph_rep_saving_full() {
    DrawGraph(0, 0, img.title[1], TRUE);
    DrawGraph(37, 20, img.titlesub[4], TRUE);
    saving_row_panel(full_screen);
    draw_saving_row(full_screen);
    if (save.state == 4) {
        graph_name_grid_panel(full_screen.grid_x, full_screen.grid_y, full_screen.grid_dy);
        draw_grid(full_screen);
    }
    menu_draw_end();
}
