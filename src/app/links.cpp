// The one place where the link tables of the lower floors are pointed at the code above them.
#include "app/links.h"

#include "app/pacing.h"
#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "field/field.h"
#include "menu/menu.h"

void links_install() {
    field_links.boss_stage_start = boss_sched_fill;
    field_links.boss_update = boss_update;
    field_links.graph_boss = graph_boss;
    field_links.graph_familiar = graph_familiar;
    field_links.graph_bshot = graph_bshot;
    field_links.graph_hp = graph_hp;
    // The score file's spell-card history is linked here once that code exists.
    boss_links = {};
    field_links.graph_fps = graph_fps;
    // The menus' records links (replay list, play data, demos) are set here once that code exists.
    menu_links = {};
}
