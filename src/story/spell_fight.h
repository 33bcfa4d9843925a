// A spell practice fight: which of a difficulty's cards a heroine has met, the fight
// of one card alone and its end (the result and its Retry / Back to list menu).
#pragma once

#include "core/pause_menu.h"

// Card n of a difficulty's list (the catalogue's order, spell_card_at) is offered once it has
// been met in a game: its challenge count in score.dat for that heroine and difficulty is above
// zero.
bool spell_card_met(int chara, int difficult, int n);

// Sets up a fight of card game.spell_sel for game.chara_sel on game.spell_difficult_sel; the
// list, a retry and --spell all start here, and phase 49 follows. False (nothing changed)
// for a card the difficulty does not have.
bool spell_fight_prepare();
// Phase 49, after the stage has started: the boss in place with the card declared, the player
// with 3 lives, full power and 3 bombs, no extends.
void spell_fight_begin();
// End of every unpaused play frame of a fight: notices the card's end (capture, failure by a hit
// or a bomb, time-out), lets the field settle, then records the attempt and opens the result.
void spell_fight_step();

// The result menu over the field (pause menu kind PAUSE_SPELL_RESULT): Retry / Back to list.
constexpr int SPELL_RESULT_MENU = PAUSE_SPELL_RESULT;
void spell_result_menu(int r);
void graph_spell_result(int fade);
// Frees the result's pictures once the fights are left (the menus call it).
void spell_fight_art_release();

// Where the fight is: 0 none, 1 the card runs, 2 it has ended and the field settles, 3 the
// result shows. bonus is what the attempt won (0: failed).
struct spell_fight_t {
    int state;
    int stage, attack;
    int cnt;
    int bonus;
};
constexpr int SPELL_FIGHT_NONE = 0, SPELL_FIGHT_CARD = 1, SPELL_FIGHT_ENDED = 2,
              SPELL_FIGHT_RESULT = 3;
// Frames between the card's end and the result: the bonus banner and message have gone by then.
constexpr int SPELL_FIGHT_SETTLE = 150;
extern spell_fight_t spell_fight;
