// The start of a benchmark scene: an empty field in live play, hard stage 1, and the first
// heroine near the bottom, invincible for the whole run, at full power with only the boss's
// update linked.
#pragma once

#include "boss/boss_control.h"
#include "core/game.h"
#include "field/field.h"
#include "field/play.h"
#include "field/player.h"

inline void bench_player_in_play() {
    field_reset_for_tests();
    phase = PHASE_GAME;
    game.pause = PAUSE_NONE;
    field_links = {};
    field_links.boss_update = boss_update;
    pl.kind = 0;
    pl.x = pl.hit_x = pl.hist_x[0] = pl.hist_x[1] = 192;
    pl.y = pl.hit_y = pl.hist_y[0] = pl.hist_y[1] = 400;
    pl.respawn_cnt = 255;
    pl.invincible = 1;
    pl.invincible_cnt = 100000;
    play.life = 3;
    play.bomb = 6;
    play.power = 400;
    play.point = POINT_START;
    play.back_bright = 255;
    play.stage = 0;
    play.difficult = 3;
    play.stage_cnt = 100;
}
