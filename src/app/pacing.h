// Frame pacing in windows of 60 frames, and the frames-per-second figure.
#pragma once

// Waits out the rest of the frame; called just before the page flip.
void fps_wait();
// Draws the frames-per-second figure (the play screen calls it) and logs it into the replay.
void graph_fps();
// Average milliseconds per frame over the last complete 60-frame window (0 before the first).
double fps_average();
void pacing_reset();
// Replaces the clock pacing reads and sleeps on (null restores the kit's); for tests.
void pacing_set_clock(int (*now)(), void (*sleep)(unsigned int));
