/*
 * Holds the single pause_menu state that the menu code reads and writes.
 */
#include "story/pause_menu.h"

pause_menu_t pause_menu;
