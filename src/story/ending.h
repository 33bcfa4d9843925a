// The ending (phase 90): the still background, the rising layer of light, the story lines
// fading in groups, and the closing lines by difficulty.
#pragma once

void ending_update();
void graph_ending();
// The run-out of the last stage: the ending starts from its first frame.
void ending_reset();
