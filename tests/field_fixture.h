// Shared set-up for the play-field tests: a clean field in a live normal game, and a frame
// stepper that drives the play update with scripted hold counts.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "assets/sound.h"
#include "boss/boss.h"
#include "core/config.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/replay.h"
#include "field/bomb.h"
#include "field/effect.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/geometry.h"
#include "field/hit.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "field/pshot.h"
#include "input/input.h"
#include "platform/kit.h"

class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        field_reset_for_tests();
        field_links = {};  // no other subsystem, but the stage start still fills the boss schedule
        field_links.boss_stage_start = boss_sched_fill;
        std::memset(&rep, 0, sizeof rep);
        std::memset(&pause_menu, 0, sizeof pause_menu);
        std::memset(se_flag, 0, sizeof se_flag);
        game.pause = PAUSE_NONE;
        game.mode = 0;
        config.life = 3;
        phase = PHASE_GAME;
        SRand(1);
        std::memset(held, 0, sizeof held);
        place(0, 192, 336);
        play.difficult = 1;
        play.life = 3;
        play.bomb = 6;
        play.point = POINT_START;
        play.back_bright = 255;
        pl.respawn_cnt = 255;
    }

    // Puts character k at (x, y) with a settled history, as at the start of a game.
    void place(int k, double x, double y) {
        pl.kind = k;
        pl.x = pl.hit_x = pl.hist_x[0] = pl.hist_x[1] = x;
        pl.y = pl.hit_y = pl.hist_y[0] = pl.hist_y[1] = y;
    }

    // One unpaused play frame (logic only), with the scripted buttons held.
    void step(int n = 1) {
        for (int i = 0; i < n; i++) {
            for (int b = 0; b < 9; b++) play.button[b] = held[b] ? play.button[b] + 1 : 0;
            if (!game.pause) play_update();
            score_update();
            play_limits();
            if (!game.pause) play_tail_advance(1);
        }
    }

    int enemy_at(double x, double y, int hp, int kind = 1) {
        const int i = enemy_free_slot();
        enemy_t& e = enemy[i];
        std::memset(&e, 0, sizeof e);
        e.flag = 1;
        e.kind = kind;
        e.hp = hp;
        e.x = x;
        e.y = y;
        e.cnt = 1;
        e.pattern = 0;
        for (int& k : e.item_n) k = -1;
        return i;
    }

    bool held[9];
};
