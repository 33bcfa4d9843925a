// Per-frame entry points the main loop calls in the play phases, and the digest of the field.
#pragma once

#include <cstdint>

#include "field/play.h"  // new_game(), stage_start()

void play_update();                             // one unpaused play frame (demo, game, replay)
void talk_update_frame();                       // the same in the dialogue phases
void play_tail_draw();                          // score roll-in and caps, background, play screen
// Set by a tool that looks at only some frames (tools/readability): play frames skip their
// drawing as on the null back end while it is true. Play is the same either way.
extern bool field_skip_drawing;
void play_tail_advance(int advance_stage_cnt);  // play.frame and stage counter

// Sets up a game as the menus would, then the new-game phase. practice_from < 0: not a practice
// game; difficulty 4 is an Extra game (always stage 3).
void field_quick_start(int chara, int difficult, int stage, int power, int practice_from);

// After a pool was written other than through its own functions (a test or benchmark restoring
// a copy): the pools' records of which slots are in use are made again from the records.
void field_slots_rescan();

uint64_t field_digest();
void field_reset_for_tests();

// Links to subsystems built elsewhere; each may stay null (that step is skipped).
struct field_links_t {
    void (*talk_trigger)();
    void (*talk_update)();
    void (*boss_update)();
    void (*graph_boss)();
    void (*graph_familiar)();
    void (*graph_bshot)();
    void (*graph_hp)();
    void (*graph_bustup)();
    void (*graph_talk)();
    void (*graph_pause)();
    void (*graph_save_windows)();  // replay-saving windows while active
    void (*graph_rep_fps)();
    // stage start: clear the state other subsystems keep per stage (dialogue script and
    // portraits, result and replay-saving windows)
    void (*stage_start_others)();
    void (*rep_stage_snapshot)();
    // new game: hiscore for the character and difficulty, count the game, save the score file
    void (*score_new_game)();
    void (*result_start)();  // the ranking flow takes over (result state 11)
    void (*ending_reset)();
    int (*spell_history)(int which);  // banner counts of the current card (0 capture, 1 tried)
    int (*boss_portrait)(int kind);   // portrait image of a boss kind for the cut-in
    int (*talk_line_shown)();         // the current dialogue line has text (name captions stay)
    void (*boss_stage_start)(int stage);  // stage start: the boss schedule of the stage
    void (*graph_fps)();                  // the frames-per-second figure, last on the play screen
};
extern field_links_t field_links;
