// The screen transition record: darken, act at the darkest point (the main loop's
// fade_update), brighten again; and its overlay.
#pragma once

struct fade_t {
    int flag, cnt, out, hold, in, target;
};
extern fade_t fade;

// Target codes: the action taken at the darkest point (any other code is purely visual).
constexpr int FADE_TO_TITLE = 0;
constexpr int FADE_TO_REPLAY_LIST = 1;
constexpr int FADE_TO_SPELL_LIST = 2;  // a spell practice fight left for its card list
constexpr int FADE_DEMO_END = 40;
constexpr int FADE_TO_ENDING = 90;
constexpr int FADE_TO_ENDING_SHORTCUT = 91;  // the title's hidden shortcut
constexpr int FADE_TO_POST_GAME = 95;

// Starts a transition, or retargets a running one without a jump in brightness.
void fade_start(int in, int out, int target, int hold);
// Overlay alpha of the running transition this frame, or -1 when nothing is drawn.
int fade_alpha();
// Draws the black overlay of the running transition.
void graph_fade();
