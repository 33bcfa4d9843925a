// The one place where the link tables of the lower floors are pointed at the code above them.
#include "app/links.h"

#include "app/pacing.h"
#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/pause_menu.h"
#include "core/phase.h"
#include "core/save.h"
#include "field/field.h"
#include "menu/menu.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "records/replay_menu.h"
#include "records/replay_save.h"
#include "story/pause_menus.h"
#include "story/talk.h"

namespace {

int records_handler(int ph, int r) {
    switch (ph) {
        case PHASE_REPLAY_LIST: return replay_list_menu(r);
        case PHASE_REPLAY_STAGE: return replay_stage_menu(r);
        default: return 0;
    }
}

void graph_records(int ph, int leaving) {
    switch (ph) {
        case PHASE_REPLAY_LIST: graph_replay_list(leaving); break;
        case PHASE_REPLAY_STAGE: graph_replay_stage(leaving); break;
        default: break;
    }
}

// Per-stage state of the subsystems above the field, cleared at every stage start.
void stage_start_others() {
    talk_stage_clear();
    save.state = 0;
    save.cnt = 0;
}

}  // namespace

void links_install() {
    field_links.boss_stage_start = boss_sched_fill;
    field_links.boss_update = boss_update;
    field_links.graph_boss = graph_boss;
    field_links.graph_familiar = graph_familiar;
    field_links.graph_bshot = graph_bshot;
    field_links.graph_hp = graph_hp;
    field_links.boss_portrait = boss_portrait;
    // The score file's spell-card history is linked here once that code exists.
    boss_links = {};
    field_links.graph_fps = graph_fps;
    field_links.graph_pause = [] { graph_pause(pause_menu.fade); };
    field_links.graph_save_windows = graph_save_windows;
    field_links.graph_rep_fps = graph_rep_fps;
    field_links.rep_stage_snapshot = rep_stage_snapshot;
    field_links.stage_start_others = stage_start_others;
    field_links.talk_trigger = talk_trigger;
    field_links.talk_update = talk_update;
    field_links.graph_bustup = graph_bustup;
    field_links.graph_talk = graph_talk;
    field_links.talk_line_shown = talk_line_shown;
    menu_links = {};
    menu_links.menu_records_handler = records_handler;
    menu_links.graph_menu_records = graph_records;
    menu_links.rep_demo_load = rep_demo_load;
    menu_links.rep_list_load = rep_list_load;
}
