// Recording and playback of replays: stage snapshots, the set-up of a playback at a stage,
// the finished header, the title demo's end, and the check of a playback against its record.
#pragma once
#include <cstdint>

#include "core/replay.h"

// Last step of a stage start (not at a replay's own start): the stage's record in rep.
void rep_stage_snapshot();
// Sets the play records up to play rep from stage 0..3 (pl and play cleared by the caller).
void rep_ini(int stage);
// Fills the header when the replay is about to be saved.
void rep_finish();
// Closing step of the title demo: ends it on a press or after its time.
void demo_update();
// The recorded frame rate of the second being replayed, with the HUD.
void graph_rep_fps();

// A stage the replay menu lets one watch: it was reached with a score of 10 or more.
bool rep_stage_playable(int stage);
// The first stage the record holds (-1 when none): where a full check starts.
int rep_first_stage();
// Playback has passed the last recorded frame: nothing is known about what follows.
bool rep_past_end();
// Ends a playback that ran past its record with the end-of-play menu (rep_ran_out = 1).
void rep_run_out();
extern int rep_ran_out;

// A check of a playback against the record it plays: each stage start and the final score
// are compared with the recorded ones; the first difference is kept.
struct rep_verify_t {
    int active;
    int bad;             // 1 once a difference was found
    int bad_stage;       // stage and play frame of the first difference
    int bad_frame;
    char what[96];       // what differed
    rep_stage_t st[4];   // the stage records as loaded
    int frame_n, stage;  // the last recorded frame and the stage field as loaded
};
extern rep_verify_t rep_verify;

// Starts checking the loaded rep (call before the playback's first frame).
void rep_verify_begin();
// After the playback ended (its end menu is up, or the last recorded frame was played):
// compares the final frame and score. Returns 1 when everything matched.
int rep_verify_end();
