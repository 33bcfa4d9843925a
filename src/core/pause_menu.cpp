// Storage of the pause menus' state.
#include "core/pause_menu.h"

#include "core/game.h"

pause_menu_t pause_menu;

void play_end_menu_open() {
    pause_menu.cnt = 0;
    pause_menu.kind = PAUSE_PLAY_END;
    pause_menu.fade = 0;
    pause_menu.sel = 0;
    game.pause = PAUSE_PLAY_END;
}
