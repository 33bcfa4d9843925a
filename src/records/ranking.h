// The ranking: a finished game taking its place in the table of its character and difficulty,
// the name entry, the per-frame registration flow, and the ranking screens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/score_file.h"

// save.state values of the ranking flow, and those it hands over to.
constexpr int SAVE_IDLE = 0;         // over the play field: nothing runs; after the ending: leave
constexpr int SAVE_REPLAY_OPEN = 1;  // the replay-save flow starts
constexpr int SAVE_REGISTER = 11;    // register the finished game
constexpr int SAVE_RANK_NAME = 12;   // ranking name entry
constexpr int SAVE_NOT_RANKED = 13;  // after the ending, not ranked: the table until a key

// Places score in a table (best first): it takes the highest place whose score is lower, an
// equal score staying above it; the entries below move down one and the last falls out.
// Returns the place 0..9, or -1 when the score does not get in (the table is then unchanged).
int rank_place(rank_t* table, uint32_t score);
// The game's final score: the score plus what is still rolling in, at most the cap.
uint32_t rank_final_score();
// Registers the finished game in the table of pl.kind and play.difficult; sets play.rank.
void rank_insert();
// One frame of the ranking name entry for place k: typed straight into the last name.
void rank_name_entry(int k);
// The registration flow, one frame: over the play field while a finished game is paused, or
// on the post-game screen (phase 95).
void result_update();
// A game has ended: the ranking flow takes over.
void result_start();

// The ranking drawn over the play field (while the name is typed there).
void graph_rank_entry_play();
// The full-screen ranking of the post-game screen, with the name grid while typing.
void graph_rank_entry_full();
// Ten rows of a table in the full-screen layout, row k at y = 159 + 19k; new_row (-1 none)
// shows the name being typed with its caret. tint_row sets the tint of row k.
void graph_rank_rows(const rank_t* table, int new_row, void (*tint_row)(int k, int new_row));
// A table's score as the full-screen rows show it: the text, and the x it starts at so that its
// last digit stays in one column.
int format_rank_score(uint32_t score, char* out, size_t cap);
// Screen labels: the character's full name and the difficulty word.
const char* chara_full_name(int chara);
const char* difficult_word(int difficult);
