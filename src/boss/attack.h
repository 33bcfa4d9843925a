// What a boss attack is: one descriptor beside its routine, and each stage's list of its two
// fights. Everything else about the attacks (counts, spell numbers and names, the schedule, the
// practice list, the music room's and play data's ranges) is derived from these in the catalogue.
#pragma once

#include <span>

// boss.shottype and the schedule's type hold these values.
enum attack_kind_t : int {
    ATTACK_NORMAL = 0,         // a normal attack with a bar of its own
    ATTACK_NORMAL_SHARED = 1,  // a normal attack sharing its bar with the card after it
    ATTACK_SPELL_SHARED = 2,   // a spell card on the rest of that shared bar
    ATTACK_SPELL = 3,          // a spell card with a bar of its own
};
constexpr bool attack_is_spell(int kind) {
    return kind == ATTACK_SPELL_SHARED || kind == ATTACK_SPELL;
}

// What the boss does about the player's bomb during this attack.
enum attack_guard_t : int {
    ATTACK_GUARD_NONE = 0,
    ATTACK_GUARD_SHIELD = 1,  // while a bomb runs the boss cannot be hurt at all
    ATTACK_GUARD_BOMB = 2,    // bombs do it no damage (shots still do)
};

// Items dropped when the attack is beaten: up to two single items of the given kinds, then point
// and power items. An attack with none of these drops nothing.
constexpr int ATTACK_DROP_MAX = 55;  // point and power items together
struct attack_drop_t {
    int first = -1, second = -1;
    int points = 0, powers = 0;
    constexpr bool any() const { return first >= 0 || second >= 0 || points > 0 || powers > 0; }
};

// Spell-card names are kept to 30 characters so they fit the banner (8 pixels a character,
// right-aligned to its end) and the boss record's name; a longer one does not compile.
constexpr int SPELL_NAME_MAX = 30;
struct spell_name_t {
    const char* text = nullptr;
    constexpr spell_name_t() = default;
    consteval spell_name_t(const char* s) : text(s) {
        int n = 0;
        while (s[n]) n++;
        if (n == 0 || n > SPELL_NAME_MAX) throw "a spell card's name must be 1 to 30 characters";
    }
};

// Stable ids: a card keeps its id for good (score.dat and spellprac.dat key their records by
// it), so a new card takes the next free id of its table whatever its place in the fights.
// Each table (Easy to Lunatic, and the Extra stage) has room for this many.
constexpr int SPELL_ID_N = 40;
// Where the boss settles for a card (and glides back to when it is declared).
constexpr double ATTACK_POST_X = 192, ATTACK_POST_Y = 120;

struct attack_t {
    attack_kind_t kind;
    int hp;
    int time;     // frames; a limit that is not a multiple of 10 marks a survival card
    int id = -1;  // the card's stable id in its table; -1 for normal attacks
    // The card's name on Easy and Normal, on Hard and on Lunatic; the Extra stage's cards read
    // the first.
    spell_name_t name[3] = {};
    void (*routine)() = nullptr;  // once a frame while the attack runs
    attack_drop_t drop = {};
    double post_y = ATTACK_POST_Y;
    attack_guard_t guard = ATTACK_GUARD_NONE;
};

// One boss fight of a stage: the mid-boss or the boss.
struct boss_fight_t {
    int kind;     // boss kind 0..6 (its picture, portrait and name)
    int arrival;  // play.stage_cnt at which it arrives
    std::span<const attack_t* const> attacks;
    double post_y = ATTACK_POST_Y;  // where it glides in to
    bool from_right = false;        // sweeps in from the right with its first attack instead
    bool talk_after = true;         // a dialogue follows its defeat (else the stage ends)
};

struct stage_attacks_t {
    boss_fight_t mid, boss;
};
