// The one place where the link tables of the lower floors are pointed at the code above them.
#include "app/links.h"

#include "app/pacing.h"
#include "boss/boss.h"
#include "field/field.h"
#include "menu/menu.h"

void links_install() {
    field_links.boss_stage_start = boss_sched_fill;
    field_links.graph_fps = graph_fps;
    // The menus' records links (replay list, play data, demos) are set here once that code exists.
    menu_links = {};
}
