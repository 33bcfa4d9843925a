// Game and stage rules: new game, stage start, score roll-in, extends, caps, stage transitions.
#include "field/play.h"

#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/boss.h"
#include "core/config.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/replay.h"
#include "field/bomb.h"
#include "field/camera.h"
#include "field/effect.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/player.h"
#include "field/pshot.h"
#include "field/stage_title.h"
#include "platform/kit.h"

field_links_t field_links;

namespace {

// Extend thresholds in order. score_update gives the extend at index play.extend_n once the score
// goes strictly past it, so the six extends come at 20, 40, 80, 160, 320 and 640 million.
constexpr uint32_t extend_score[EXTEND_N] = {20000000u,  40000000u,  80000000u,
                                             160000000u, 320000000u, 640000000u};

void end_of_game() {
    music_stop();
    if (field_links.result_start) field_links.result_start();
    play_end_menu_open();
}

void next_stage() {
    play.clear_flag = 0;
    play.clear_cnt = 0;
    play.stage_cnt = 0;
    play.stage += 1;
    // The snapshot must hold the number of the next stage's first frame.
    play.frame += 1;
    stage_start();
    play.frame -= 1;
    play.stage_cnt = -1;  // the main loop's increment brings it to 0
}

// The last stage's clear bonus as it was given: its caption must not follow the lives that the
// bonus's own extends add while it rolls in.
uint32_t stage_bonus_given;

// Keeps the amount for last_stage_bonus_given and queues it in score_add, which score_update
// spreads over the following frames.
void give_stage_bonus() {
    stage_bonus_given = clear_bonus(play.difficult, play.life, play.bomb, play.point);
    play.score_add += stage_bonus_given;
}

// Lowers the music linearly as the clear count runs out. With c from 331 to 479 the factor (480 -
// c) / 150 goes from 149/150 through 1/2 at c 405 down to 1/150, in integer steps.
void music_fade(int c) {
    bgm_volume_set((480 - c) * config.bgm_volume / 150);
}

// Runs on each frame of a stage clear, after clear_cnt was raised. It chooses what the clear leads
// to from the stage and from whether the play is a normal live game, a mode-1 game, a full replay
// or anything else.
void stage_transition() {
    const int p = play_phase();
    const int c = play.clear_cnt;
    const int s = play.stage;
    const bool full_replay = p == PHASE_REPLAY && rep.practice == 0;
    const bool normal_live = p == PHASE_GAME && game.mode == 0;
    if (s <= 1 && (normal_live || full_replay)) {
        if (c > 90) next_stage();
        return;
    }
    if (s == 2 && normal_live) {
        // The stage-2 bonus is given at clear frame 300 unless the extra-life option is on;
        // new_game sets that option when more than three starting lives are configured.
        if (c == 300 && !rep.extra_life) give_stage_bonus();
        // At frame 330 the fade to the ending begins and the music fades over frames 331 to 479.
        // At 480 the music stops and the volume goes back to the configured level, so whatever
        // plays next is not left quiet.
        if (c == 330) {
            if (field_links.ending_reset) field_links.ending_reset();
            fade_start(80, 180, FADE_TO_ENDING, 30);
        }
        if (c >= 331 && c <= 479) music_fade(c);
        if (c == 480) {
            music_stop();
            bgm_volume_set(config.bgm_volume);
        }
        return;
    }
    if (s == 2 && full_replay) {
        if (c == 300 && !rep.extra_life) give_stage_bonus();
        if (c > 300) end_of_game();
        return;
    }
    if (s == 3 && ((p == PHASE_GAME && game.mode == 1) || full_replay)) {
        if (c > 60) {
            if (!rep.extra_life)
                play.score_add += extra_clear_bonus(play.life, play.bomb, play.point);
            end_of_game();
        }
        return;
    }
    // Every other pairing of stage and phase, such as a practice replay, ends the play: 180 frames
    // after a stage-2 clear, or 60 after any other.
    if (c > (s == 2 ? 180 : 60)) end_of_game();
}

}  // namespace

void music_stop() { StopSoundMem(bgm_handle); }

int play_phase() {
    if (phase == PHASE_GAME_TALK || phase == PHASE_REPLAY_TALK) return phase - PHASE_TALK_STEP;
    return phase;
}

// Gives the saved bonus only under the same conditions stage_transition used to give it, and only
// from clear frame 300 on, so the caption never shows an amount before it was added.
uint32_t last_stage_bonus_given() {
    const int p = play_phase();
    const bool normal = (p == PHASE_GAME && game.mode == 0) ||
                        (p == PHASE_REPLAY && rep.practice == 0);
    if (play.stage != 2 || !play.clear_flag || play.clear_cnt < 300 || !normal ||
        rep.extra_life)
        return 0;
    return stage_bonus_given;
}

// Works in 64 bits and cuts the result to 32. Example for difficulty 0 with 3 lives, 2 bombs and
// 50000 point: ((75 - 25 + 2) × 10000 + 50000) × 100 = 57,000,000. Any difficulty outside 0..3,
// such as the 4 that new_game accepts, gives 0.
uint32_t clear_bonus(int difficult, int life, int bomb, int point) {
    const int64_t l = life, b = bomb, v = point;
    int64_t r = 0;
    switch (difficult) {
        case 0:
            r = ((25 * l - 25 + b) * 10000 + v) * 100;
            break;
        case 1:
            r = ((20 * l - 20 + b) * 15000 + v) * 100;
            break;
        case 2:
            r = (350000 * l - 350000 + 20000 * b + v) * 100;
            break;
        case 3:
            r = (400000 * l - 400000 + 30000 * b + v) * 100;
            break;
        default:
            r = 0;
            break;
    }
    return static_cast<uint32_t>(r);
}

// Same shape for the Extra stage: 2 lives, 3 bombs and 10000 point give ((20 - 10 + 3) × 40000 +
// 10000) × 100 = 53,000,000.
uint32_t extra_clear_bonus(int life, int bomb, int point) {
    const int64_t l = life, b = bomb, v = point;
    return static_cast<uint32_t>(((10 * l - 10 + b) * 40000 + v) * 100);
}

void extend_message() {
    int w = 0, h = 0;
    GetGraphSize(img.mes_extend, &w, &h);
    mes_add(2, img.mes_extend, 255, 192 - w / 2, 32, 0);
}

void new_game() {
    if (pl.kind < 0 || pl.kind > 2) {
        printfDx("pl.kind違反\n");
        return;
    }
    if (play.difficult < 0 || play.difficult > 4) {
        printfDx("play.difficult違反\n");
        return;
    }
    std::memset(&rep, 0, sizeof rep);
    mes_clear();
    // Both history entries are set as well, because options_update places the options from
    // hist_x[1] and hist_y[1].
    pl.x = pl.hit_x = pl.hist_x[0] = pl.hist_x[1] = 192;
    pl.y = pl.hit_y = pl.hist_y[0] = pl.hist_y[1] = 336;
    pl.respawn_cnt = 255;
    // Modes 0 and 1 take the configured lives, and more than three marks the run as using the
    // extra-life option. Every other mode starts with nine.
    if (game.mode == 0 || game.mode == 1) {
        play.life = config.life;
        if (config.life > 3) rep.extra_life = 1;
    } else {
        play.life = 9;
    }
    if (field_links.score_new_game) field_links.score_new_game();
    play.bomb = 6;
    play.point = POINT_START;
    item_point_count = 0;
    play.seed = GetRand(1023);
    SRand(play.seed);
    play.rand_count = 0;
}

// After the star memset, star_slots_rescan brings the star pool's free-slot bookkeeping in line
// with the emptied array. stage_bonus_given is cleared so no old bonus caption carries over.
void field_objects_clear() {
    enemy_clear();
    eshot_clear();
    boss_reset();
    std::memset(laser, 0, sizeof laser);
    std::memset(pshot, 0, sizeof pshot);
    std::memset(bomb_orb, 0, sizeof bomb_orb);
    std::memset(effect, 0, sizeof effect);
    std::memset(item, 0, sizeof item);
    std::memset(star, 0, sizeof star);
    star_slots_rescan();
    std::memset(score_pop, 0, sizeof score_pop);
    std::memset(&shake, 0, sizeof shake);
    camera_reset();
    stage_bonus_given = 0;
}

// Out-of-range stages are refused before anything is touched. After that the order matters:
// order_load runs, then the field is emptied, then the hooks set up the rest of the stage and the
// boss. The replay snapshot is taken last, and is skipped while a replay is itself starting.
void stage_start() {
    if (play.stage < 0 || play.stage > 3) {
        printfDx("play.stage違反\n");
        return;
    }
    order_load(play.stage);
    play.back_bright = 255;
    std::memset(&pause_menu, 0, sizeof pause_menu);
    field_objects_clear();
    bgm_state = 0;  // the music is chosen anew for the stage
    if (field_links.stage_start_others) field_links.stage_start_others();
    if (field_links.boss_stage_start) field_links.boss_stage_start(play.stage);
    if (phase != PHASE_REPLAY_START && field_links.rep_stage_snapshot)
        field_links.rep_stage_snapshot();
}

// Rolls queued score in over frames. Example with score_add 1000: every ring slot gets 1000 / 320
// × 10 = 30, and the current slot gets another 1000 % 320 = 40. Each frame the slot picked by
// play.frame plus pause_menu.cnt is added to the score and emptied.
void score_update() {
    const int slot = (play.frame + pause_menu.cnt) % SCORE_RING_N;
    if (play.score_add > 0) {
        const int each = play.score_add / 320 * 10;
        for (int& r : play.score_ring) r += each;
        play.score_ring[slot] += play.score_add % 320;
        play.score_add = 0;
    }
    // Saturate rather than wrap: a wrapped score would slip under the cap and be lost.
    const uint64_t sum =
        static_cast<uint64_t>(play.score) + static_cast<uint32_t>(play.score_ring[slot]);
    play.score = sum > SCORE_CAP ? SCORE_CAP : static_cast<uint32_t>(sum);
    play.score_ring[slot] = 0;
    // At most one extend is given per frame, and the range check on extend_n keeps the table read
    // in bounds after the sixth.
    if (play.extend_n >= 0 && play.extend_n < EXTEND_N &&
        play.score > extend_score[play.extend_n]) {
        play.life += 1;
        play.extend_n += 1;
        se_flag[SE_EXTEND] = 1;
        extend_message();
    }
}

// Each life above LIFE_CAP turns into two bombs before bombs are capped, and the high score
// follows the already capped score.
void play_limits() {
    if (play.hiscore > SCORE_CAP) play.hiscore = SCORE_CAP;
    if (play.score > SCORE_CAP) play.score = SCORE_CAP;
    if (play.hiscore < play.score) play.hiscore = play.score;
    if (play.life > LIFE_CAP) {
        play.bomb += 2 * (play.life - LIFE_CAP);
        play.life = LIFE_CAP;
    }
    if (play.bomb > BOMB_CAP) play.bomb = BOMB_CAP;
    if (play.power > POWER_CAP) play.power = POWER_CAP;
    if (play.graze > GRAZE_CAP) play.graze = GRAZE_CAP;
    if (play.point > POINT_CAP) play.point = POINT_CAP;
}

void stage_update() {
    item_update();
    star_update();
    pop_update();
    // On the first frame of the boss bonus display the award joins score_add. The counter then
    // runs from 1 until it passes 132, and on that call the award, counter and flag are cleared,
    // which makes 134 calls in all.
    if (boss.bonus_show) {
        if (boss.bonus_show_cnt == 0) {
            play.score_add += boss.bonus_award;
            boss.bonus_show_cnt = 1;
        } else if (boss.bonus_show_cnt > 132) {
            boss.bonus_award = 0;
            boss.bonus_show_cnt = 0;
            boss.bonus_show = 0;
        } else {
            boss.bonus_show_cnt += 1;
        }
    }
    stage_title_update();
    mes_update();
    camera_update();
    if (play.clear_flag > 0) {
        play.clear_cnt += 1;
        stage_transition();
    }
}
