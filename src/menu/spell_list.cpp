// Spell practice's screens before a fight: the difficulty (Extra included) and the list of the
// cards of that difficulty, each offered once the heroine has met it in a game.
#include <cstdio>

#include "assets/assets.h"
#include "assets/sound.h"
#include "boss/catalogue.h"
#include "core/game.h"
#include "menu/menu.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"
#include "records/ranking.h"
#include "records/spell_record.h"
#include "story/spell_fight.h"

namespace {

constexpr const char* difficulty_word[5] = {"Easy", "Normal", "Hard", "Lunatic", "Extra"};
constexpr int visible_rows = 12;

// The records are kept by the card's stable id, the list runs in the order cards are fought.
int card_id(int d, int i) {
    const spell_card_t* c = spell_card_at(d, i);
    return c ? c->card->id : -1;
}
constexpr int panel_x = 32, panel_y = 88;
constexpr int row_y0 = 128, row_h = 22;
constexpr int no_x = 56, name_x = 116, name_w = 360, record_right = 568;
// The scroll arrows stand in their own column right of the counts, over none of them.
constexpr int arrow_centre_x = 590;

// The heading, the card panel (both loaded while these screens show).
struct list_art_t {
    int heading;
    int panel;
};
list_art_t art;

void load_art() {
    if (art.heading != 0) return;
    art.heading = LoadGraph("./data/img/other/titlesub05.png");
    art.panel = LoadGraph("./data/img/other/list_card.png");
}

void text(int x, int y, const char* s) {
    DrawFormatStringToHandle(x, y, game.white, game.font[0], "%s", s);
}

int text_width(const char* s) { return GetDrawFormatStringWidthToHandle(game.font[0], "%s", s); }

// A name wider than its column is narrowed to fit it.
void fitted_text(int x, int y, int w, const char* s) {
    const int tw = text_width(s);
    if (tw <= w) {
        text(x, y, s);
        return;
    }
    DrawExtendFormatStringToHandle(x, y, static_cast<double>(w) / tw, 1.0, game.white,
                                   game.font[0], "%s", s);
}

// First row shown so that the cursor stays in view, a little away from the edges.
int first_row(int count) {
    if (count <= visible_rows) return 0;
    int top = game.spell_sel - visible_rows / 2;
    if (top < 0) top = 0;
    if (top > count - visible_rows) top = count - visible_rows;
    return top;
}

void draw_row(int i, int y, int leaving) {
    const int d = game.spell_difficult_sel, c = game.chara_sel;
    const bool met = spell_card_met(c, d, i);
    const bool selected = i == game.spell_sel;
    if (selected) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(48, leaving));
        DrawBox(panel_x + 12, y - 3, panel_x + 564, y + row_h - 4, GetColor(255, 230, 170), TRUE);
        menu_draw_begin(leaving);
        if (!leaving) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    if (met)
        menu_tint_entry(selected, leaving);
    else
        SetDrawBright(selected ? 200 : 90, selected ? 200 : 90, selected ? 220 : 110);
    char s[80];
    std::snprintf(s, sizeof s, "No.%d", spell_display_no(d, i));
    text(no_x, y, s);
    if (!met) {
        text(name_x, y, "??????");
        return;
    }
    char name[64] = "";
    spell_name(d, card_id(d, i), name);
    fitted_text(name_x, y, name_w, name);
    const spell_card_rec_t r = spell_record_of(c, d, card_id(d, i));
    std::snprintf(s, sizeof s, "%d / %d", r.captures, r.attempts);
    text(record_right - text_width(s), y, s);
}

}  // namespace

int spell_list_entries() { return spell_card_count(game.spell_difficult_sel); }

void spell_list_enter() {
    const int n = spell_list_entries();
    if (game.spell_sel < 0 || game.spell_sel >= n) game.spell_sel = 0;
}

int spell_difficulty_menu(int r) {
    if (r >= 0 && r < 5) {
        game.mode = MODE_SPELL;
        se_flag[SE_YES] = 1;
        menu_leave_screen(PHASE_CHARA);
        return 1;
    }
    if (r == -2) {
        game.mode = MODE_SPELL;  // the title cursor stays on Spell Practice
        menu_cancel_to(PHASE_TITLE);
    }
    return 0;
}

int spell_list_menu(int r) {
    if (r >= 0) {
        if (!spell_card_met(game.chara_sel, game.spell_difficult_sel, r)) {
            se_flag[SE_NO] = 1;  // a card never met cannot be chosen
            return 0;
        }
        se_flag[SE_YES] = 1;
        spell_fight_prepare();
        return 0;
    }
    if (r == -2) menu_cancel_to(PHASE_CHARA);
    return 0;
}

void graph_spell_difficulty(int leaving) {
    load_art();
    menu_draw_begin(leaving);
    menu_draw_back(true);
    DrawGraph(37, 20, art.heading, TRUE);
    for (int i = 0; i < 5; i++) {
        menu_tint_white(i == game.spell_difficult_sel, leaving);
        DrawGraph(150 + 26 * i, 78 + 71 * i, img.titletip01[i], TRUE);
    }
}

void graph_spell_list(int leaving) {
    load_art();
    menu_draw_begin(leaving);
    menu_draw_back(false);
    DrawGraph(37, 20, art.heading, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(255, leaving));
    DrawGraph(panel_x, panel_y, art.panel, TRUE);
    menu_draw_begin(leaving);
    if (!leaving) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const int d = game.spell_difficult_sel;
    char head[96];
    std::snprintf(head, sizeof head, "%s  -  %s", chara_full_name(game.chara_sel),
                  difficulty_word[d >= 0 && d < 5 ? d : 0]);
    SetDrawBright(255, 230, 170);
    text(no_x, panel_y + 12, head);
    text(record_right - text_width("Captured / Tried"), panel_y + 12, "Captured / Tried");
    const int count = spell_card_count(d);
    const int top = first_row(count);
    for (int k = 0; k < visible_rows && top + k < count; k++)
        draw_row(top + k, row_y0 + row_h * k, leaving);
    SetDrawBright(255, 230, 170);
    const char* up = "\xe2\x96\xb2";
    const char* down = "\xe2\x96\xbc";
    if (top > 0) text(arrow_centre_x - text_width(up) / 2, row_y0, up);
    if (top + visible_rows < count)
        text(arrow_centre_x - text_width(down) / 2, row_y0 + row_h * (visible_rows - 1), down);
    // The chosen card's best bonus, under the list.
    const spell_card_rec_t r = spell_record_of(game.chara_sel, d, card_id(d, game.spell_sel));
    char s[64];
    if (!spell_card_met(game.chara_sel, d, game.spell_sel))
        std::snprintf(s, sizeof s, "Meet this card in a game to practise it");
    else if (r.captures > 0)
        std::snprintf(s, sizeof s, "Best bonus  %d", r.best_bonus);
    else
        std::snprintf(s, sizeof s, "Not captured in practice yet");
    SetDrawBright(200, 220, 255);
    text(no_x, row_y0 + row_h * visible_rows + 6, s);
}

void spell_list_art_release() {
    if (art.heading == 0) return;
    DeleteGraph(art.heading);
    DeleteGraph(art.panel);
    art = {};
}
