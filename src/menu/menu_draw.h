// Drawing pieces shared by the menu screens.
#pragma once

// Starts a screen's drawing: in the leaving form, fades the whole screen once its blink is over.
void menu_draw_begin(int leaving);
// Alpha of a translucent piece whose full alpha is base, faded like the screen when leaving.
int menu_fade_alpha(int base, int leaving);
// True on the frames where a decided entry of the screen being left is shown dark.
bool menu_blink_dark(int leaving);
// Tint of a list entry: selected ones pulse (or blink when just decided), others are grey.
void menu_tint_entry(bool selected, int leaving);
// Tint of an entry shown white when selected and dark otherwise (difficulty select).
void menu_tint_white(bool selected, int leaving);
// The menu background and footer; with_logo adds the small logo in the lower left.
void menu_draw_back(bool with_logo);
// Ends a screen's drawing: full brightness, no blending.
void menu_draw_end();
// A dark translucent backing panel with a thin pale frame, for text laid over a busy picture
// (the replay-stage list's style); faded like the screen when leaving. Leaves blending and the
// tint at their defaults, so the caller sets its own again.
void menu_draw_panel(int x1, int y1, int x2, int y2, int leaving);
// The digits of a non-negative value from num04, units digit at x, earlier ones 16 px left.
void menu_draw_number(int value, int x, int y);
