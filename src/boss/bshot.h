// The boss bullet group and the familiars: creation, the per-frame update (which also counts
// the boss's time limit down) and drawing.
#pragma once

#include "boss/boss.h"

// Creates a boss bullet in the lowest free slot; -1 when all are in use. Slots are packed, so an
// index is good only within the frame.
int bshot_add(int kind, int color, int state, double x, double y, double angle, double speed);
// Closes the gap left by a bullet removed from slot i.
void bshot_remove(int i);
// Moves, ages, removes and packs the boss bullets; counts the time limit down.
void bshot_update();

int familiar_add(int kind, int id, double x, double y, double angle, double speed);  // slot or -1
void familiar_update();
void familiar_clear();  // every familiar removed (an attack ended)

void graph_bshot();
void graph_bshot_bullet(int i);
void graph_familiar();

// The flicker of the glowing kinds 8, 9 and 10.
extern const int flicker_table[60];
