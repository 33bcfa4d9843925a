// What lies behind the play-field objects: the stage backgrounds, the spell-card backgrounds
// fading in over them, the bomb darkening, and the fades at stage start and before the next stage.
#pragma once

// The background pass of a play frame, drawn before the objects.
// It also draws bomb 3's overlay (graph_bomb_screen), so the play screen must not draw it again.
void graph_back();
void back_bright_step();  // the play-state part of graph_back: the brightening after a bomb

// Parts of the pass, drawn clipped to the field.
void graph_back_stage();  // the stage's own background (swaying, or the Extra background)
void graph_back_spell();  // the spell-card background of the present boss
// Alpha of the black box over the field this frame (0: no box): it lifts over the first 30
// frames of a stage and, in stages 0 and 1, closes 60 frames into the stage clear.
int back_fade_alpha();
