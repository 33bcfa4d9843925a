// The catalogue: everything about the attacks that follows from the stage lists.
#include "boss/catalogue.h"

#include <cstring>

#include "core/boss.h"

extern const stage_attacks_t stage1_attacks, stage2_attacks, stage3_attacks, extra_attacks;

namespace {

// The array is indexed by stage number; index 3 is the Extra stage.
const stage_attacks_t* const stages[STAGE_N] = {&stage1_attacks, &stage2_attacks, &stage3_attacks,
                                                &extra_attacks};

bool stage_ok(int stage) { return stage >= 0 && stage < STAGE_N; }

// The two tables' cards in the order they are fought, gathered once.
struct tables_t {
    // Each table has room for every attack of every stage. That holds as long as no stage passes
    // BOSS_ATTACK_MAX, which catalogue_problem checks.
    spell_card_t card[2][STAGE_N * 2 * BOSS_ATTACK_MAX];
    int n[2];
};

// Stages 0 to 2 go to the main table and stage 3 to Extra, each stage's cards in attack order. So
// a table's order is stage first, then the order in which the cards are fought. A card is marked
// as the boss's from the boss's first attack on.
tables_t gather() {
    tables_t t{};
    for (int s = 0; s < STAGE_N; s++) {
        const int table = s == 3 ? SPELL_TABLE_EXTRA : SPELL_TABLE_MAIN;
        for (int a = 0; a < attack_count(s); a++) {
            const attack_t* k = stage_attack(s, a);
            if (!attack_is_spell(k->kind)) continue;
            t.card[table][t.n[table]++] = {s, a, a >= boss_first_attack(s), k};
        }
    }
    return t;
}

const tables_t& tables() {
    // The static local is built on the first call and shared by every later one.
    static const tables_t t = gather();
    return t;
}

}  // namespace

const stage_attacks_t* stage_attacks(int stage) {
    return stage_ok(stage) ? stages[stage] : nullptr;
}

int attack_count(int stage) {
    if (!stage_ok(stage)) return 0;
    return static_cast<int>(stages[stage]->mid.attacks.size() + stages[stage]->boss.attacks.size());
}

int boss_first_attack(int stage) {
    return stage_ok(stage) ? static_cast<int>(stages[stage]->mid.attacks.size()) : 0;
}

const attack_t* stage_attack(int stage, int a) {
    if (!stage_ok(stage) || a < 0 || a >= attack_count(stage)) return nullptr;
    const int mid = boss_first_attack(stage);
    // For example, if the mid-boss has 3 attacks, a = 4 maps to the boss's attacks[1].
    return a < mid ? stages[stage]->mid.attacks[a] : stages[stage]->boss.attacks[a - mid];
}

// a is checked against the given stage's count. Difficulty 4 then reads step a of the Extra list,
// and difficulties 0 to 3 read only stages 0 to 2; everything else gets null.
const attack_t* attack_fought(int difficult, int stage, int a) {
    if (!stage_ok(stage) || a < 0 || a >= attack_count(stage)) return nullptr;
    if (difficult == 4) return stage_attack(3, a);
    if (difficult >= 0 && difficult < 4 && stage < 3) return stage_attack(stage, a);
    return nullptr;
}

int fight_spell_count(int stage, int w) {
    if (!stage_ok(stage) || w < 0 || w > 1) return 0;
    int n = 0;
    for (const attack_t* k : w ? stages[stage]->boss.attacks : stages[stage]->mid.attacks)
        n += attack_is_spell(k->kind);
    return n;
}

int spell_table_of(int difficult) {
    if (difficult == 4) return SPELL_TABLE_EXTRA;
    return difficult >= 0 && difficult < 4 ? SPELL_TABLE_MAIN : -1;
}

int spell_id(int stage, int a) {
    const attack_t* k = stage_attack(stage, a);
    return k && attack_is_spell(k->kind) ? k->id : -1;
}

int spell_card_count(int difficult) {
    const int table = spell_table_of(difficult);
    return table < 0 ? 0 : tables().n[table];
}

const spell_card_t* spell_card_at(int difficult, int n) {
    const int table = spell_table_of(difficult);
    if (table < 0 || n < 0 || n >= tables().n[table]) return nullptr;
    return &tables().card[table][n];
}

bool spell_card_where(int difficult, int n, int* stage, int* attack) {
    const spell_card_t* c = spell_card_at(difficult, n);
    if (!c) return false;
    *stage = c->stage;
    *attack = c->attack;
    return true;
}

namespace {

// A linear search of the difficulty's table that returns the first card with the id.
const attack_t* card_by_id(int difficult, int id) {
    for (int n = 0; n < spell_card_count(difficult); n++) {
        const spell_card_t* c = spell_card_at(difficult, n);
        if (c->card->id == id) return c->card;
    }
    return nullptr;
}

}  // namespace

bool spell_id_known(int difficult, int id) { return card_by_id(difficult, id) != nullptr; }

void spell_name(int difficult, int id, char* out) {
    const attack_t* k = card_by_id(difficult, id);
    if (!k) return;
    // Difficulty 2 uses name[1], difficulty 3 uses name[2], and all others use name[0].
    // catalogue_problem requires three names on main cards and one on Extra cards.
    const int which = difficult == 2 ? 1 : difficult == 3 ? 2 : 0;
    // At most 63 characters are copied and then a terminator is placed, so out needs 64 bytes.
    std::strncpy(out, k->name[which].text, 63);
    out[63] = '\0';
}

int spell_display_no(int difficult, int n) {
    // For example, main card 2 on difficulty 1 shows 10. With 20 main cards, Extra card 0 shows
    // 81.
    return difficult < 4 ? 4 * n + difficult + 1 : 4 * spell_card_count(0) + 1 + n;
}

const char* catalogue_problem() {
    for (int s = 0; s < STAGE_N; s++) {
        if (attack_count(s) > BOSS_ATTACK_MAX)
            return "a stage has more attacks than the schedule holds";
        // Each fight needs at least one attack, because the mid-boss's attacks come first and the
        // boss's follow.
        if (boss_first_attack(s) < 1 || attack_count(s) <= boss_first_attack(s))
            return "a stage's mid-boss or boss has no attack";
        for (int a = 0; a < attack_count(s); a++) {
            const attack_t* k = stage_attack(s, a);
            if (!k) return "a stage list holds a null attack";
            if (!attack_is_spell(k->kind) && k->kind != ATTACK_NORMAL &&
                k->kind != ATTACK_NORMAL_SHARED)
                return "an attack of no known kind";
            if (k->drop.points < 0 || k->drop.powers < 0 ||
                k->drop.points + k->drop.powers > ATTACK_DROP_MAX)
                return "an attack dropping more items than a drop holds";
            if (!attack_is_spell(k->kind)) {
                if (k->id != -1) return "a normal attack with a spell id";
                continue;
            }
            if (k->id < 0 || k->id >= SPELL_ID_N) return "a spell id outside 0..39";
            // Main stages need three names per card (name[0] to name[2]); the Extra stage needs
            // one.
            const int named = s == 3 ? 1 : 3;
            for (int i = 0; i < named; i++)
                if (!k->name[i].text) return "a spell card without its name on a difficulty";
        }
    }
    // Difficulty 0 stands for the main table and 4 for Extra; ids are compared only within the
    // same table, every pair once.
    for (int d : {0, 4}) {
        for (int i = 0; i < spell_card_count(d); i++)
            for (int j = 0; j < i; j++)
                if (spell_card_at(d, i)->card->id == spell_card_at(d, j)->card->id)
                    return "two spell cards share an id";
    }
    return nullptr;
}
