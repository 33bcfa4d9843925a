#pragma once

// Average milliseconds per frame over the last complete 60-frame window (0 before the first).
double fps_average();
void pacing_reset();
// Replaces the clock pacing reads and sleeps on (null restores the kit's); for tests.
void pacing_set_clock(int (*now)(), void (*sleep)(unsigned int));
