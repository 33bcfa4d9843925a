// A spell practice fight: one card of a boss, fought straight away, with its own record.
#include "story/spell_fight.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "boss/boss_control.h"
#include "boss/catalogue.h"
#include "core/boss.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "field/player.h"
#include "input/input.h"
#include "platform/kit.h"
#include "records/score_file.h"
#include "records/spell_record.h"

// Shared by prepare, begin and step. prepare zeroes it, then stores the chosen stage and attack.
spell_fight_t spell_fight;

namespace {

constexpr int fight_life = 3;
// The fight's bombs are counted in halves.
constexpr int fight_bomb = 6;  // half-bombs: three bombs

// Headings "Get Spell Card Bonus" and "Failed", items "Retry" and "Back to list".
int result_art[4];

}  // namespace

bool spell_card_met(int chara, int difficult, int n) {
    const spell_card_t* c = spell_card_at(difficult, n);
    // Also false when no card sits at n for that difficulty.
    return c && score_spell_count(1, chara, difficult, c->card->id) > 0;
}

bool spell_fight_prepare() {
    int stage = 0, attack = 0;
    // When the card cannot be placed, nothing is changed and the caller stays where it is.
    if (!spell_card_where(game.spell_difficult_sel, game.spell_sel, &stage, &attack)) return false;
    game.state = GAME_LIVE;
    game.mode = MODE_SPELL;
    std::memset(&pl, 0, sizeof pl);
    std::memset(&play, 0, sizeof play);
    pl.kind = game.chara_sel;
    play.difficult = game.spell_difficult_sel;
    play.stage = stage;
    // Power is maxed here and again in begin, because the stage setup runs in between.
    play.power = POWER_CAP;
    std::memset(&spell_fight, 0, sizeof spell_fight);
    spell_fight.stage = stage;
    spell_fight.attack = attack;
    phase = PHASE_NEW_GAME;
    return true;
}

void spell_fight_begin() {
    const int s = spell_fight.stage, a = spell_fight.attack;
    // Does nothing unless play is on the prepared stage and the attack is 1 or more and below the
    // stage's count.
    if (s != play.stage || a <= 0 || a >= attack_count(s)) return;
    // Attacks at or past boss_sched.first[1] belong to the second boss and start at its frame.
    const int w = a >= boss_sched.first[1] ? 1 : 0;
    // The stage stands still at the boss's arrival; no dialogue fires in a fight.
    play.stage_cnt = w ? boss_sched.boss_frame : boss_sched.mid_frame;
    play.talk_flag = 1;
    play.life = fight_life;
    play.bomb = fight_bomb;
    play.power = POWER_CAP;
    play.extend_n = EXTEND_N;
    boss_start(w);
    boss.move_flag = 0;
    boss.x = ATTACK_POST_X;
    boss.y = stage_attack(s, a)->post_y;
    boss_attack_setup(a);
    boss.spell_left = 0;
    bgm_state = 0;  // the boss theme
    spell_fight.state = SPELL_FIGHT_CARD;
    spell_fight.cnt = 0;
    spell_fight.bonus = 0;
    // A positive first handle marks the art as loaded. spell_fight_art_release resets it to 0.
    if (result_art[0] <= 0)
        LoadDivGraph("./data/img/other/spellres.png", 4, 1, 4, 260, 32, result_art);
}

void spell_fight_step() {
    switch (spell_fight.state) {
        case SPELL_FIGHT_CARD:
            // A hit or a bomb has cost the bonus: the card is failed and ends at once.
            if (boss.flag && boss.shotkind == spell_fight.attack && boss.bonus == 0) {
                boss.time = 0;
                boss_attack_end();
            }
            if (boss.shotkind != spell_fight.attack) {
                // The fight ends when the boss moves off the chosen attack. A non-positive award
                // is stored as 0, a failure.
                spell_fight.bonus = boss.bonus_award > 0 ? boss.bonus_award : 0;
                spell_fight.state = SPELL_FIGHT_ENDED;
                spell_fight.cnt = 0;
            }
            break;
        case SPELL_FIGHT_ENDED:
            // The record is written only after SPELL_FIGHT_SETTLE frames, once the card has fully
            // ended.
            if (++spell_fight.cnt < SPELL_FIGHT_SETTLE) break;
            spell_fight.state = SPELL_FIGHT_RESULT;
            spell_record_add(pl.kind, play.difficult,
                             spell_id(spell_fight.stage, spell_fight.attack), spell_fight.bonus);
            spell_record_save();  // the fight is over: the disk may be touched
            // The result shows through the pause machinery, so pause_update runs
            // spell_result_menu.
            pause_menu.kind = SPELL_RESULT_MENU;
            pause_menu.fade = 0;
            pause_menu.sel = 0;
            game.pause = SPELL_RESULT_MENU;
            break;
        default: break;
    }
}

void spell_result_menu(int r) {
    if (r == 0) {
        pause_menu.kind = PAUSE_NONE;
        pause_menu.fade = 0;
        game.pause = PAUSE_NONE;
        // Retry reruns prepare, which restarts the same card through the new-game phase.
        spell_fight_prepare();
    } else if (r == 1) {
        menu_input_reset();
        pause_menu.leave = 1;
        menu_lock = 10;
        fade_start(8, 8, FADE_TO_SPELL_LIST, 1);
    } else if (r == -2) {
        // Cancel moves the cursor to "Back to list" and does not leave.
        pause_menu.sel = 1;
    }
}

void graph_spell_result(int) {
    const double c = std::cos(pause_menu.cnt * PI / 120);
    const bool won = spell_fight.bonus > 0;
    SetDrawBright(255, 255, 255);
    DrawRotaGraphF(224, 168, 1.0, 0, result_art[won ? 0 : 1], TRUE, FALSE);
    if (won) {
        char s[32];
        std::snprintf(s, sizeof s, "%d", spell_fight.bonus);
        // Centres the number at 4.5 pixels per character. "12000" starts at 224 - 22.5.
        draw_text(224 - 4.5 * draw_text_length(s), 194, s);
    }
    for (int i = 0; i < 2; i++) {
        if (i == pause_menu.sel)
            SetDrawBright(255, 235 + static_cast<int>(20 * c), 192 + static_cast<int>(43 * c));
        else
            SetDrawBright(128, 128, 128);
        DrawRotaGraphF(224, 240 + 36 * i, 1.0, 0, result_art[2 + i], TRUE, FALSE);
    }
    SetDrawBright(255, 255, 255);
}

void spell_fight_art_release() {
    if (result_art[0] <= 0) return;
    for (int& h : result_art) {
        DeleteGraph(h);
        // Clearing each handle lets the next begin load the art again.
        h = 0;
    }
}
