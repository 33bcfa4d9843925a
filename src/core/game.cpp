// Storage of the program record, the phase and the menu input lock.
#include "core/game.h"

game_t game;
int phase;
int menu_lock;
