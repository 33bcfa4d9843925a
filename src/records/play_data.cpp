// The play-data screen: ranking page, two spell-card pages, the totals and the labels.
#include "records/play_data.h"

#include <algorithm>
#include <cstdio>

#include "assets/assets.h"
#include "assets/sound.h"
#include "boss/catalogue.h"
#include "core/game.h"
#include "input/input.h"
#include "menu/menu.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"
#include "records/ranking.h"
#include "records/score_file.h"

namespace {

// Spell cards a page lists; page 2 starts at this index.
constexpr int page_lines = 10;
constexpr int table_panel[4] = {66, 143, 588, 352};  // behind the ranking rows and spell lines

// Indexed by data_row, which graph_data checks to be 0..4 before use.
const char* const difficult_label[5] = {"↑ Easy ↓", "↑ Normal ↓", "↑ Hard ↓", "↑ Lunatic ↓",
                                        "↑ Extra ↓"};

// floor(log10(v)) for v >= 1, 0 otherwise.
int places(long long v) {
    // Example: 1234 divides to 123, 12, 1, so d = 3.
    int d = 0;
    while (v >= 10) {
        v /= 10;
        d++;
    }
    return d;
}

void tint_data_row(int k, int) { SetDrawBright(255 - 16 * k, 255 - 16 * k, 255); }

void text(int x, int y, const char* s) {
    DrawFormatStringToHandle(x, y, game.white, game.font[0], "%s", s);
}

// Right-aligns value: 1234 has places 3, so it starts at 373 and its last digit shares the column
// of a one-digit value at 400.
void draw_count(int value, int y) {
    char s[16];
    std::snprintf(s, sizeof s, "%d", value);
    draw_text(400 - 9 * places(value), y, s);
}

void graph_spell_page(int chara, int difficult, int page) {
    int first = 0, count = 0;
    spell_page(difficult, page, &first, &count);
    char s[80];
    for (int j = 0; j < count; j++) {
        const int i = first + j;
        const int id = spell_card_at(difficult, i)->card->id;
        const int y = 150 + 19 * j;
        const int c = score_spell_count(0, chara, difficult, id);
        const int a = score_spell_count(1, chara, difficult, id);
        // A card with a count of 1 or more on the first tally is drawn cyan, the others white.
        if (c < 1)
            SetDrawBright(255, 255, 255);
        else
            SetDrawBright(136, 255, 255);
        text(95, y, "No.");
        const int no = spell_display_no(difficult, i);
        std::snprintf(s, sizeof s, "%d", no);
        text(138 - 9 * places(no), y, s);
        // A card never met keeps its name to itself, as in Spell Practice.
        char name[64] = "??????";
        if (a > 0) spell_name(difficult, id, name);
        // Forces a terminator whatever spell_name wrote, so text never reads past the buffer.
        name[sizeof name - 1] = 0;
        text(162, y, name);
        std::snprintf(s, sizeof s, "%d", c);
        text(512 - 9 * places(c), y, s);
        text(523, y, "/");
        std::snprintf(s, sizeof s, "%d", a);
        // The shift is capped at 4: a = 5 starts at 561, while a = 12345 starts at 534 like a
        // four-digit count.
        const int shift = places(a) + 1 < 4 ? places(a) + 1 : 4;
        text(570 - 9 * shift, y, s);
    }
}

void graph_totals() {
    SetDrawBright(255, 255, 255);
    text(225, 375, "Games played");
    text(225, 393, "Play time");
    text(225, 411, "Clears");
    draw_count(score_data.play_count, 377);
    char s[32];
    const int x = format_play_time(score_data.play_time, s, sizeof s);
    draw_text(x, 395, s);
    draw_count(score_data.clear_count, 413);
}

void graph_labels(int chara, int difficult) {
    SetDrawBright(255, 255, 255);
    DrawFormatStringToHandle(94, 86, game.white, game.font[0], "← %s →", chara_full_name(chara));
    const char* label = difficult_label[difficult];
    const int w = GetDrawFormatStringWidthToHandle(game.font[0], "%s", label);
    // Centred on x = 320 by the label's measured width.
    text(320 - w / 2, 105, label);
}

}  // namespace

void spell_page(int difficult, int page, int* first, int* count) {
    // Page 1 lists min(total, 10) cards from 0, page 2 the rest from 10, page 0 none: with 13
    // cards, page 2 lists cards 10 to 12.
    const int total = spell_card_count(difficult);
    *first = page == 2 ? page_lines : 0;
    *count = page == 2   ? std::max(total - page_lines, 0)
             : page == 1 ? std::min(total, page_lines)
                         : 0;
}

// Example: 3,600,000 frames gives "16:40:00"; the hours have 2 digits (at least 2,160,000 but
// under 21,600,000 frames), so it starts at 337.
int format_play_time(uint32_t frames, char* out, size_t cap) {
    std::snprintf(out, cap, "%u:%02u:%02u", frames / 216000u, frames / 3600u % 60u,
                  frames / 60u % 60u);
    const int w = frames < 2160000u ? 1 : frames < 21600000u ? 2 : frames < 216000000u ? 3 : 4;
    return 355 - 9 * w;
}

int play_data_menu(int r) {
    menu_cursor(&game.data_row, 5, 0);
    // Any decided character column turns the page, cycling ranking, spell page 1, spell page 2.
    if (r >= 0 && r <= 2) {
        se_flag[SE_YES] = 1;
        game.data_page = (game.data_page + 1) % 3;
    } else if (r == -2) {
        menu_cancel_to(PHASE_TITLE);
    }
    return 0;
}

void graph_data(int leaving) {
    menu_draw_begin(leaving);
    DrawGraph(0, 0, img.title[1], TRUE);
    DrawGraph(37, 20, img.titlesub[3], TRUE);
    const int chara = game.data_col, difficult = game.data_row, page = game.data_page;
    // Out-of-range indices skip the table and labels, which index arrays by them.
    if (chara < 0 || chara > 2 || difficult < 0 || difficult > 4) return;
    // The lower rows lie over the lit water: a dark panel keeps their fading tints readable.
    menu_draw_panel(table_panel[0], table_panel[1], table_panel[2], table_panel[3], leaving);
    menu_draw_begin(leaving);
    // Page 0 passes new_row -1, so no row shows a name being typed or its caret.
    if (page == 0)
        graph_rank_rows(score_data.rank[chara][difficult], -1, tint_data_row);
    else
        graph_spell_page(chara, difficult, page);
    graph_totals();
    graph_labels(chara, difficult);
    menu_draw_end();
}
