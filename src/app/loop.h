// Program entry and the main loop.
#pragma once

int program_main(int argc, char** argv);
// One main-loop iteration; returns false when the loop ends (quit or window closed).
bool loop_iteration();
// The work of the current phase (step 4 of the iteration).
void run_phase();
// The fast-forward rule: true when this frame is neither paced nor shown.
bool frame_skipped();
// Called before every iteration of program_main's loop when set (scripted input in tests).
extern void (*loop_before_frame)(long long iteration);
