// Boss control: arrival, the transition before each attack, the end test and what follows an
// attack, the clearing wave, glides, and drawing of the boss and its life bar, timer and spell
// stars. What the attacks are comes from the catalogue (boss/catalogue.h).
#pragma once

// The boss step of a play frame: arrivals, the current attack, its end, the clearing wave, the
// familiars and the boss bullets.
void boss_update();
void boss_start(int w);  // 0 the mid-boss, 1 the boss
// Destroys every enemy (no drops) and cancels every enemy bullet and laser into star items.
void boss_clear_field();
void boss_wait_update();
void boss_attack_end();
void boss_drop_items();
void boss_erase_update();
// Sets the boss up for attack n as the end of the previous attack does (bar, bonus, time,
// transition, glide to the post, name). False when n is out of range (nothing changed).
bool boss_attack_setup(int n);

void boss_move_to(int frames, double x, double y);
void boss_move_update();
// A glide of length dist in a random direction to a point inside the rectangle: 0, or -1 when
// none was found (the boss stays).
int boss_move_random(double x_min, double y_min, double x_max, double y_max, double dist,
                     int frames);

// One particle of a spell card's charge-up, flying from (x, y) to (tx, ty).
void spell_charge_effect(double x, double y, double tx, double ty);

void graph_boss();
void graph_hp();
// Face "a" of a boss kind's portrait, shown in the spell-card cut-in (0 when there is none).
int boss_portrait(int kind);

// The spell-card history kept by the score file; null entries are skipped.
struct boss_links_t {
    void (*spell_challenge)(int spell);  // a card was declared in live play
    void (*spell_capture)(int spell);    // a card was captured in live play
};
extern boss_links_t boss_links;
