// The menu frame's way into the records screens: their handlers and drawings by phase.
#pragma once

// As a screen handler: given the menu_cursor result, returns 1 when left by a decision.
int records_menu_handler(int phase, int r);
// Draws the records screen of a phase; leaving = 1 draws it as the screen being left.
void graph_records_menu(int phase, int leaving);
