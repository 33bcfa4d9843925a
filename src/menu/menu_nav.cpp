// Moving between menu screens: the screens' handlers call these, the menu frame calls the
// handlers.
#include "assets/sound.h"
#include "core/game.h"
#include "menu/menu.h"

void menu_leave_screen(int next) {
    menu_prev = phase;
    menu_anim_cnt = 0;
    phase = next;
}

void menu_cancel_to(int next) {
    se_flag[SE_NO] = 1;
    menu_leave_screen(next);
}
