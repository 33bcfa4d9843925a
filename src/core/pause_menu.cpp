// Storage of the pause menus' state.
#include "core/pause_menu.h"

pause_menu_t pause_menu;
