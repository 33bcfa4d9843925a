// The catalogue of boss attacks, derived from the four stage lists: how many attacks a stage
// has, which runs at each step, the spell cards of each table in the order they are fought with
// their stable ids, names and displayed numbers. Data only: menus, records, the command line and
// the story read it without reaching into boss control.
#pragma once

#include "boss/attack.h"

constexpr int STAGE_N = 4;  // the three stages and the Extra stage (3)

// The stage's two fights; null outside 0..3.
const stage_attacks_t* stage_attacks(int stage);
// Attacks of a stage's mid-boss and boss together (0 outside).
int attack_count(int stage);
// Index of the boss's first attack (the mid-boss's attacks come first).
int boss_first_attack(int stage);
// Attack a of a stage, counting the mid-boss's first; null outside.
const attack_t* stage_attack(int stage, int a);
// The attack the boss fights at step a of a stage on a difficulty: the Extra difficulty always
// reads the Extra stage's list; null when there is none.
const attack_t* attack_fought(int difficult, int stage, int a);
// Spell cards in one of a stage's fights (w: 0 the mid-boss, 1 the boss).
int fight_spell_count(int stage, int w);

// The spell-card tables: Easy to Lunatic share one (the three stages' cards), Extra has its own.
constexpr int SPELL_TABLE_MAIN = 0, SPELL_TABLE_EXTRA = 1;
int spell_table_of(int difficult);  // -1 outside 0..4
// Stable id of attack a of a stage; -1 for a normal attack or outside.
int spell_id(int stage, int a);

struct spell_card_t {
    int stage, attack;  // where it is fought
    bool boss;          // fought by the boss, not the mid-boss
    const attack_t* card;
};
// Cards of a difficulty in the order they are fought (0 outside).
int spell_card_count(int difficult);
// Card n of that order; null outside.
const spell_card_t* spell_card_at(int difficult, int n);
// Stage and attack where card n of a difficulty's order is fought; false when none.
bool spell_card_where(int difficult, int n, int* stage, int* attack);
// True when the difficulty's table has a card with this id.
bool spell_id_known(int difficult, int id);
// Copies the name of the card with this id, as named on that difficulty, into out (64 bytes);
// unchanged when there is no such card.
void spell_name(int difficult, int id, char* out);
// The number shown before card n of a difficulty's order: the main cards count through all four
// difficulties (card n of difficulty d is 4n + d + 1), the Extra cards follow them.
int spell_display_no(int difficult, int n);

// What is wrong with the stage lists (a repeated id, an id out of range, a card without a name,
// a stage with more attacks than the schedule holds), or null when nothing is. The build runs it
// and fails on an answer.
const char* catalogue_problem();
