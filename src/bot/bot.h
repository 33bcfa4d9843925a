// The autopilot: plays a live game by pressing the logical buttons a player would, each frame,
// from what is on the field. It never draws a random number and sees nothing of future frames,
// so its games record and replay like any other.
#pragma once

// Forgets every held button and the last move (a new run).
void bot_reset();
// After the frame's keyboard and joypad are merged: in a live game that is running (not paused,
// no screen transition needed), presses the bot's buttons on top of the player's.
void bot_press();
