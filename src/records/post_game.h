// The post-game screen (phase 95) after the ending: ranking entry, then replay saving.
#pragma once

// One frame of phase 95: live input, the ranking flow, the replay-save flow, the drawing.
void post_game_frame();
// The screen by the flows' state: the full-screen ranking, or the replay-saving screen.
void graph_result();
// The replay-saving screen fading out over the title once the flows have ended.
void graph_post_game_leaving();
