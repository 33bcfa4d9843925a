// The screen transition's progress, once per frame after the phase's work.
#pragma once

// Advances the running transition; at its darkest point performs the target action.
void fade_update();
