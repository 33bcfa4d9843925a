// Program entry and the main loop.
#pragma once

int program_main(int argc, char** argv);
// program_main in three parts, for a host that runs the loop itself (the web page): begin
// returns program_running when the loop is to run, else the exit status; step runs one
// iteration and returns false when the loop ends; finish returns the exit status.
constexpr int program_running = -1000;
int program_begin(int argc, char** argv);
bool program_step();
int program_finish();
// The next main-loop iteration to run (the --shot numbering).
long long program_iteration();
// Whether the last iteration was shown (flipped).
bool loop_flipped();
// One main-loop iteration; returns false when the loop ends (quit or window closed).
bool loop_iteration();
// The work of the current phase (step 4 of the iteration).
void run_phase();
// The fast-forward rule: true when this frame is neither paced nor shown.
bool frame_skipped();
// Called before every iteration of program_main's loop when set (scripted input in tests).
extern void (*loop_before_frame)(long long iteration);
