// The one place where the link tables of the lower floors are pointed at the code above them.
#include "app/links.h"

#include "app/pacing.h"
#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/pause_menu.h"
#include "core/save.h"
#include "field/field.h"
#include "menu/menu.h"
#include "records/ranking.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "records/replay_save.h"
#include "records/score_file.h"
#include "records/score_links.h"
#include "records/screens.h"
#include "story/ending.h"
#include "story/pause_menus.h"
#include "story/talk.h"

namespace {

// Per-stage state of the subsystems above the field, cleared at every stage start.
void stage_start_others() {
    talk_stage_clear();
    save.state = 0;
    save.cnt = 0;
}

// The flows' windows over a finished game: replay saving, and the ranking while a name is typed.
void graph_end_of_game_windows() {
    graph_save_windows();
    graph_rank_entry_play();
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
    boss_links = {};
    boss_links.spell_challenge = score_spell_challenge;
    boss_links.spell_capture = score_spell_capture;
    field_links.graph_fps = graph_fps;
    field_links.graph_pause = [] { graph_pause(pause_menu.fade); };
    field_links.graph_save_windows = graph_end_of_game_windows;
    field_links.graph_rep_fps = graph_rep_fps;
    field_links.rep_stage_snapshot = rep_stage_snapshot;
    field_links.stage_start_others = stage_start_others;
    field_links.talk_trigger = talk_trigger;
    field_links.talk_update = talk_update;
    field_links.graph_bustup = graph_bustup;
    field_links.graph_talk = graph_talk;
    field_links.talk_line_shown = talk_line_shown;
    field_links.score_new_game = score_new_game;
    field_links.result_start = result_start;
    field_links.ending_reset = ending_reset;
    field_links.spell_history = score_spell_history;
    score_links = {};
    score_links.best_score = score_hiscore;
    score_links.last_name = score_last_name;
    score_links.play_time_add = score_play_time_add;
    menu_links = {};
    menu_links.menu_records_handler = records_menu_handler;
    menu_links.graph_menu_records = graph_records_menu;
    menu_links.rep_demo_load = rep_demo_load;
    menu_links.rep_list_load = rep_list_load;
}
