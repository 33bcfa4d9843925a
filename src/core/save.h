// The record of the flows that run at the end of a game: replay saving with its name entry
// (states 1-4) and ranking registration (11-13); 0 when neither runs.
#pragma once

struct save_t {
    int state;
    int select[2];  // [0] replay slot cursor 0..24, [1] name-grid cursor 0..90
    int cnt;        // frames of the slot animation
    char name[9];   // the name being typed
};
extern save_t save;
