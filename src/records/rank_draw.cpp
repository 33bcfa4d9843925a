// The ranking screens: the table over the play field while a name is typed, the full-screen
// table of the post-game and play-data screens, and their labels.
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "core/game.h"
#include "core/play.h"
#include "core/save.h"
#include "field/player.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"
#include "records/name_grid.h"
#include "records/ranking.h"

namespace {

const char* const full_name[3] = {"Tavel, Lantern Shrine Maiden", "Oleska, Witch of the Night Sea",
                                  "Kyuna, Girl Who Fell from the Moon"};
const char* const difficult_name[5] = {"Easy", "Normal", "Hard", "Lunatic", "Extra"};

bool empty(const rank_t& e) { return e.year == RANK_YEAR_EMPTY; }

// A stored name as draw_text may show it: at most 8 printable characters.
void safe_name(const char* name, int size, char out[name_max + 1]) {
    int n = 0;
    while (n < size && n < name_max && name[n] >= 32 && name[n] <= 126) {
        out[n] = name[n];
        n++;
    }
    out[n] = 0;
}

// Caret column of the name being typed: after its last character, at most the eighth place.
int caret_column() {
    const int len = static_cast<int>(strnlen(score_data.last_name, SCORE_LAST_NAME_SIZE));
    return len > name_max - 1 ? name_max - 1 : len;
}

// The name of row k: the one being typed on the new row, dashes on an empty entry.
void row_name(const rank_t& e, bool new_row, char out[name_max + 1]) {
    if (new_row)
        safe_name(score_data.last_name, SCORE_LAST_NAME_SIZE, out);
    else if (empty(e))
        std::snprintf(out, name_max + 1, "--------");
    else
        safe_name(e.name, SCORE_RANK_NAME_SIZE, out);
}

// floor(log10(v)) for v >= 1, 0 otherwise: how many places a right-aligned number moves left.
int places(uint32_t v) {
    int d = 0;
    while (v >= 10) {
        v /= 10;
        d++;
    }
    return d;
}

void caret(int x, int y) {
    SetDrawBright(255, 255, 255);
    draw_text(x, y, "_");
}

void tint_rank_entry(int k, int new_row) {
    if (k == new_row)
        SetDrawBright(255, 255, 0);
    else
        SetDrawBright(128, 128, 128);
}

bool tables_ok_for_draw() {
    if (pl.kind < 0 || pl.kind > 2) {
        printfDx("pl.kind違反\n");
        return false;
    }
    if (play.difficult < 0 || play.difficult > 4) {
        printfDx("play.difficult違反\n");
        return false;
    }
    return true;
}

void stage_text(const rank_t& e, char* out, size_t cap) {
    if (empty(e))
        std::snprintf(out, cap, "Stage -");
    else if (e.stage == RANK_STAGE_CLEAR)
        std::snprintf(out, cap, "Clear");
    else if (e.stage >= 0 && e.stage <= 2)
        std::snprintf(out, cap, "Stage %d", e.stage + 1);
    else if (e.stage == 3)
        std::snprintf(out, cap, "Stage 1");  // the Extra stage is the first of its own
    else
        std::snprintf(out, cap, "Stage -");
}

}  // namespace

const char* chara_full_name(int chara) { return chara >= 0 && chara < 3 ? full_name[chara] : ""; }

const char* difficult_word(int difficult) {
    return difficult >= 0 && difficult < 5 ? difficult_name[difficult] : "";
}

int format_rank_score(uint32_t score, char* out, size_t cap) {
    // Unsigned: scores run up to 4,294,967,295, which a signed %d would print negative.
    std::snprintf(out, cap, "%u", score);
    return 285 - 9 * places(score);
}

void graph_rank_entry_play() {
    if (save.state != SAVE_RANK_NAME) return;
    // Backing panels: the rows and the grid read over bullets and items.
    menu_draw_panel(40, 56, 408, 95 + 18 * (SCORE_RANK_N - 1) + 21, 0);
    graph_name_grid_panel(112, 319, 17);
    draw_text(156, 63, "Score Ranking!!");
    if (!tables_ok_for_draw()) return;
    const rank_t* table = score_data.rank[pl.kind][play.difficult];
    char s[64];
    for (int k = 0; k < SCORE_RANK_N; k++) {
        const rank_t& e = table[k];
        const int y = 95 + 18 * k;
        const bool new_row = k == play.rank;
        tint_rank_entry(k, play.rank);
        std::snprintf(s, sizeof s, "%2d", k + 1);
        draw_text(48, y, s);
        char name[name_max + 1];
        row_name(e, new_row, name);
        draw_text(75, y, name);
        // Unsigned: scores run up to 4,294,967,295, which a signed %d would print negative.
        std::snprintf(s, sizeof s, "%10u", e.score);
        draw_text(156, y, s);
        if (empty(e))
            std::snprintf(s, sizeof s, "--/--/--");
        else
            std::snprintf(s, sizeof s, "%02d/%02d/%02d", e.year, e.month, e.day);
        draw_text(255, y, s);
        stage_text(e, s, sizeof s);
        draw_text(336, y, s);
        if (new_row) caret(75 + 9 * caret_column(), y);
    }
    graph_name_grid(112, 319, 17, save.select[1]);
    SetDrawBright(255, 255, 255);
}

void graph_rank_rows(const rank_t* table, int new_row, void (*tint_row)(int k, int new_row)) {
    char s[64];
    for (int k = 0; k < SCORE_RANK_N; k++) {
        const rank_t& e = table[k];
        const int y = 159 + 19 * k;
        tint_row(k, new_row);
        std::snprintf(s, sizeof s, "%2d", k + 1);
        draw_text(78, y, s);
        char name[name_max + 1];
        row_name(e, k == new_row, name);
        draw_text(114, y, name);
        draw_text(format_rank_score(e.score, s, sizeof s), y, s);
        if (empty(e))
            std::snprintf(s, sizeof s, "----/--/-- --:--");
        else
            std::snprintf(s, sizeof s, "20%02d/%02d/%02d %02d:%02d", e.year, e.month, e.day, e.hour,
                          e.minute);
        draw_text(312, y, s);
        stage_text(e, s, sizeof s);
        draw_text(474, y, s);
        if (e.extra_life == 1) draw_text(546, y, "*");
        if (k == new_row) {
            caret(114 + 9 * caret_column(), y);
            tint_row(k, new_row);
        }
    }
}

void graph_rank_entry_full() {
    DrawGraph(0, 0, img.title[1], TRUE);
    DrawGraph(37, 20, img.titlesub[3], TRUE);
    if (!tables_ok_for_draw()) return;
    graph_rank_rows(score_data.rank[pl.kind][play.difficult], play.rank, tint_rank_entry);
    if (save.state == SAVE_RANK_NAME) {
        graph_name_grid_panel(205, 361, 16);
        graph_name_grid(205, 361, 16, save.select[1]);
    }
    SetDrawBright(255, 255, 255);
    DrawFormatStringToHandle(94, 86, game.white, game.font[0], "%s", chara_full_name(pl.kind));
    const char* word = difficult_word(play.difficult);
    const int w = GetDrawFormatStringWidthToHandle(game.font[0], "%s", word);
    DrawFormatStringToHandle(320 - w / 2, 105, game.white, game.font[0], "%s", word);
}
