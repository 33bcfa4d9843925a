// The replay options of the command line: recording a run's game, watching a file, checking one.
#pragma once
#include <cstdio>

// Loads the file and starts watching it from stage (-1: its first). Returns 0, or 2 after a
// message on standard error when the file or the stage cannot be used.
int replay_cli_watch(const char* path, int stage);

// Forgets any earlier run's recording (a program run in a test process more than once).
void record_cli_reset();
// Watches the run for --record: call after every main-loop iteration; writes the file once,
// when the first live game ends.
void record_cli_frame(const char* path);
// At the end of the run: writes the game still running, if any and not written yet.
// Returns 0, or 1 when the file could not be written.
int record_cli_finish(const char* path);

// Plays the file from its first recorded stage to its end on the running main loop and compares
// every stage start and the final score with the record. Prints "ok ..." or where it first
// differs on out. Returns 0 ok, 1 on a difference, 2 when the file cannot be used.
int verify_replay(const char* path, FILE* out);
