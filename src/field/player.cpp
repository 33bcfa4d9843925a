// The player: options, being hit and losing a life, movement, drawing.
#include "field/player.h"

#include <cmath>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/effect.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/play.h"
#include "input/input.h"
#include "platform/kit.h"

pl_t pl;

const pl_chara_t pl_chara[3] = {
    {4.5, 0.0, 25, 56, 128, 11},
    {5.0, 0.4, 40, 72, 160, 9},
    {4.5, 0.4, 25, 56, 128, 9},
};

namespace {

// pl_hit sets cnt to 0, so character 0 loses the life when hit_and_death sees cnt 11, and the
// others at cnt 9.
constexpr int rescue_extra[3] = {2, 0, 0};  // a hit becomes a lost life once cnt > this + 8
// lose_life puts the player at y 514, and respawn_cnt is then checked at 1, 2, … 76. So she rises
// 76 × 1.5 = 114 to y 400 before control returns; with no lives left, game over comes once
// respawn_cnt passes 24.
constexpr int respawn_frames = 75;
constexpr int game_over_frames = 24;
constexpr double respawn_rise = 1.5;
constexpr int invincible_after_death = 310;

bool held(int b) { return play.button[b] >= 1; }

// Option formations: option i of n sits at (X + x0 + xf·f, Y + y0 + yf·f) from the player at
// (X, Y), with f the focus 0..1. Characters 0 and 1 share their one- and two-option formations.
struct option_offset_t {
    double x0, xf, y0, yf;
};
constexpr option_offset_t front_1[1] = {{0, 0, -35, 9}};
constexpr option_offset_t sides_2[2] = {{-32, 16, 0, -22}, {32, -16, 0, -22}};
constexpr option_offset_t chara0_3[3] = {{-32, 16, 0, -17}, {32, -16, 0, -17}, {0, 0, 35, -64}};
constexpr option_offset_t chara0_4[4] = {
    {-32, 16, 0, -19}, {32, -16, 0, -19}, {-16, 8, 32, -61}, {16, -8, 32, -61}};
constexpr option_offset_t chara1_3[3] = {{-32, 16, 0, -17}, {0, 0, -35, 6}, {32, -16, 0, -17}};
constexpr option_offset_t chara1_4[4] = {
    {-32, 16, 0, -19}, {-16, 8, -32, 3}, {16, -8, -32, 3}, {32, -16, 0, -19}};
constexpr option_offset_t chara2_1[1] = {{0, 0, 35, -9}};
constexpr option_offset_t chara2_2[2] = {{-16, -16, 32, -32}, {16, 16, 32, -32}};
constexpr option_offset_t chara2_3[3] = {{-32, 0, -18, 18}, {32, 0, -18, 18}, {0, 0, 35, -9}};
constexpr option_offset_t chara2_4[4] = {
    {-32, 0, -18, 10}, {32, 0, -18, 10}, {-16, -16, 32, -24}, {16, 16, 32, -24}};
// By character (any kind past 1 takes character 2's) and option count 1..4.
constexpr const option_offset_t* option_formation[3][PL_OPTION_MAX] = {
    {front_1, sides_2, chara0_3, chara0_4},
    {front_1, sides_2, chara1_3, chara1_4},
    {chara2_1, chara2_2, chara2_3, chara2_4},
};

// Place of option i for n options, character k, focus f in 0..1.
void option_place(int k, int n, int i, double X, double Y, double f, double& ox, double& oy) {
    ox = X;
    oy = Y;
    if (n < 1 || n > PL_OPTION_MAX) return;
    const option_offset_t& o = option_formation[k == 0 ? 0 : k == 1 ? 1 : 2][n - 1][i];
    ox = X + o.x0 + o.xf * f;
    oy = Y + o.y0 + o.yf * f;
}

// The option count is power / 100 clamped to 0..4, so 250 gives 2. At this point hist_x[1] and
// hist_y[1] hold the position from the end of the frame before last, so the options trail one
// frame behind. f ramps with slow_cnt from 0 to 1 over six frames.
void options_update() {
    int n = play.power / 100;
    if (n < 0) n = 0;
    if (n > PL_OPTION_MAX) n = PL_OPTION_MAX;
    const double X = pl.hist_x[1], Y = pl.hist_y[1], f = pl.slow_cnt / 6.0;
    for (int i = 0; i < PL_OPTION_MAX; i++) {
        pl.opt_flag[i] = i < n;
        if (i >= n) continue;
        option_place(pl.kind, n, i, X, Y, f, pl.opt_x[i], pl.opt_y[i]);
        if (pl.kind == 1) {
            // Character 1's formation banks with her sideways motion.
            const double dx = pl.opt_x[i] - X, dy = pl.opt_y[i] - Y;
            const double d = pm::sqrt(dx * dx + dy * dy);
            // Turns each option about the player at its own distance: a bank of ±12 gives
            // ±12π/135, about ±16°.
            const double a = pm::atan2(dy, dx) + pl.bank * PI / 135;
            pl.opt_x[i] = X + pm::cos(a) * d;
            pl.opt_y[i] = Y + pm::sin(a) * d;
        }
    }
}

// Cancels homing on items so they fall freely, and takes a life and 100 power. While lives remain,
// bombs are topped up to 6 keeping their parity: 3 becomes 7 and 4 becomes 6.
void lose_life() {
    pl.state = 2;
    pl.invincible = 1;
    pl.invincible_cnt = invincible_after_death;
    pl.bank = 0;
    pl.respawn_cnt = 0;
    pl.drc = 0;
    for (item_t& it : item) {
        if (it.flag > 0 && it.home > 0) {
            it.home = 0;
            it.vy = 0;
            it.home_speed = 0;
        }
    }
    play.life -= 1;
    play.power -= 100;
    if (play.power < 0) play.power = 0;
    if (play.life > 0 && play.bomb < 6) play.bomb = 6 + play.bomb % 2;
    // Seven small power items thrown upward, turned away from a near side wall.
    double turn = 0;
    // Near a side wall the fan turns away from it: at x 10, turn = 96π/540, about 32° toward the
    // open field.
    if (pl.x < 106) turn = (106 - pl.x) * PI / 540;
    if (pl.x > 278) turn = (278 - pl.x) * PI / 540;
    const int kind[1] = {1};
    // Seven items go out at 10° steps from −30° to +30° around straight up, which is 3π/2 with y
    // pointing down.
    for (int k = -3; k <= 3; k++) item_drop(kind, 1, pl.x, pl.y, 3 * PI / 2 + k * PI / 18 + turn);
    pl.x = 192;
    pl.y = 514;
}

void game_over() {
    if (field_links.result_start) field_links.result_start();
    pause_menu.kind = PAUSE_GAME_OVER;
    game.pause = PAUSE_GAME_OVER;
    music_stop();
}

// State 1 is the rescue window before the loss. State 2 rises 1.5 per frame and hands back control
// once respawn_cnt passes 75. Invincibility counts down in every state.
void hit_and_death() {
    if (pl.state == 1) {
        if (pl.cnt > rescue_extra[pl.kind] + 8) lose_life();
    } else if (pl.state == 2) {
        pl.y -= respawn_rise;
        if (pl.respawn_cnt > game_over_frames && play.life <= 0) game_over();
        if (pl.respawn_cnt > respawn_frames) {
            pl.state = 0;
            pl.cnt = 0;
        }
    }
    pl.cnt += 1;
    pl.respawn_cnt += 1;
    if (pl.invincible) {
        pl.invincible_cnt -= 1;
        if (pl.invincible_cnt <= 0) pl.invincible = 0;
    }
}

void movement() {
    double speed;
    // Focus drops the speed to PL_SLOW_SPEED and climbs slow_cnt to 6; on release slow_cnt eases
    // back to 0 by one per frame.
    if (held(BTN_SLOW)) {
        pl.slow = 1;
        speed = PL_SLOW_SPEED;
        if (pl.slow_cnt < 6) pl.slow_cnt += 1;
    } else {
        pl.slow = 0;
        speed = pl_chara[pl.kind].speed;
        if (pl.slow_cnt > 0) pl.slow_cnt -= 1;
    }
    bool up = held(BTN_UP), down = held(BTN_DOWN);
    const bool left = held(BTN_LEFT), right = held(BTN_RIGHT);
    if (pl.bomb_flag && pl.bomb_kind == 1) {
        // The band bomb holds her nearly still and owns the vertical axis at first.
        if (pl.bomb_cnt < 310) speed /= 5;
        if (pl.bomb_cnt < 300) up = down = false;
    }
    // Holding one direction counts img_cnt up, and switching resets it to 0. On release after 20
    // frames of right, img_cnt 19 snaps to 12 and then falls 9, 6, 3, 0; on the next frame drc
    // returns to 0, so graph_pl plays the tilt frames backwards.
    if (left || right) {
        const int d = left ? 1 : 2;
        if (d == pl.drc) {
            pl.img_cnt += 1;
        } else {
            pl.img_cnt = 0;
            pl.drc = d;
        }
    } else if (pl.drc == 0) {
        pl.img_cnt += 1;
    } else if (pl.img_cnt < 1) {
        pl.drc = 0;
    } else if (pl.img_cnt < 13) {
        pl.img_cnt -= 3;
    } else {
        pl.img_cnt = 12;
    }
    double dx = 0, dy = 0;
    const int vy = up ? -1 : down ? 1 : 0;
    const int vx = left ? -1 : right ? 1 : 0;
    // Diagonals are divided by √2 so they are no faster than straight moves: a speed of 4.5
    // becomes about 3.18 per axis.
    const double s = (vx && vy) ? speed / pm::sqrt(2.0) : speed;
    dx = vx * s;
    dy = vy * s;
    // Bank follows left and right only while unfocused, easing back one step per frame toward 0
    // when neither is held. During focus it stays where it was.
    if (!pl.slow) {
        if (left) {
            pl.bank -= 1;
        } else if (right) {
            pl.bank += 1;
        } else if (pl.bank > 0) {
            pl.bank -= 1;
        } else if (pl.bank < 0) {
            pl.bank += 1;
        }
        if (pl.bank < -12) pl.bank = -12;
        if (pl.bank > 12) pl.bank = 12;
    }
    pl.x += dx;
    pl.y += dy;
    if (pl.x < PL_X_MIN) pl.x = PL_X_MIN;
    if (pl.x > PL_X_MAX) pl.x = PL_X_MAX;
    if (pl.y < PL_Y_MIN) pl.y = PL_Y_MIN;
    if (pl.y > PL_Y_MAX) pl.y = PL_Y_MAX;
    pl.hit_x = pl.x;
    pl.hit_y = pl.y;
    // top_fade and corner_fade ramp between 0 and 8 by one per frame: up while the player is near
    // the top edge or in the lower-left corner, down otherwise.
    if (pl.y < 60) {
        if (pl.top_fade < 8) pl.top_fade += 1;
    } else if (pl.top_fade > 0) {
        pl.top_fade -= 1;
    }
    if (pl.x < 72 && pl.y > 420) {
        if (pl.corner_fade < 8) pl.corner_fade += 1;
    } else if (pl.corner_fade > 0) {
        pl.corner_fade -= 1;
    }
}

}  // namespace

// The order is: options from last frame's positions, then the hit state, then movement only while
// in control. The history shift comes last so the next frame's options see this frame's position.
void pl_update() {
    if (pl.kind < 0 || pl.kind > 2) {
        printfDx("pl.kind違反\n");
        return;
    }
    options_update();
    hit_and_death();
    if (pl.state == 0) {
        movement();
    } else {
        pl.img_cnt += 1;
    }
    pl.hist_x[1] = pl.hist_x[0];
    pl.hist_x[0] = pl.x;
    pl.hist_y[1] = pl.hist_y[0];
    pl.hist_y[0] = pl.y;
}

// A hit is refused while not in control or invincible. Otherwise it adds 10 points, opens the
// rescue window with cnt 0, scatters 50 effects around the player and clears boss.bonus.
int pl_hit() {
    if (pl.state != 0 || pl.invincible) return 0;
    play.score_add += 10;
    pl.state = 1;
    pl.cnt = 0;
    effect_spawn(1, 1, 255, 0, pl.x, pl.y, rand_range(PI), 0);
    for (int i = 0; i < 50; i++) {
        const double scale = 1.8 + rand_range(1.3);
        const double y = pl.y + rand_range(20);
        const double x = pl.x + rand_range(20);
        effect_spawn(3, 0, 255, 0, x, y, 0, scale);
    }
    boss.bonus = 0;
    se_flag[SE_PDEATH] = 1;
    return 1;
}

// While idle, a loops 0..7 at 6 ticks each over 48. While tilting, img_cnt 0..11 gives frames
// 0..3, and past that frames 4..7 loop every 24 ticks. The sprite is drc × 8 + a, tinted blue on
// every third invincible frame.
void graph_pl() {
    if (pl.kind < 0 || pl.kind > 2) {
        printfDx("pl.kind違反\n");
        return;
    }
    if (pl.drc < 0 || pl.drc > 2) {
        printfDx("pl.drc違反\n");
        return;
    }
    int a;
    if (pl.drc == 0) {
        a = (pl.img_cnt % 48) / 6;
    } else if (pl.img_cnt <= 11) {
        a = pl.img_cnt / 3;
    } else {
        a = (pl.img_cnt % 24) / 6 + 4;
    }
    if (a < 0 || a > 7) a = 0;
    const bool flash = pl.invincible && pl.invincible_cnt % 3 == 0;
    if (flash) SetDrawBright(0, 0, 255);
    DrawRotaGraphF(static_cast<float>(pl.x + FIELD_X + shake.shake_x),
                   static_cast<float>(pl.y + FIELD_Y + shake.shake_y), 1.0, 0,
                   img.player[pl.kind][pl.drc * 8 + a], TRUE);
    if (flash) SetDrawBright(255, 255, 255);
}

void graph_pl_marker() {
    if (pl.slow_cnt <= 0) return;
    // The marker fades in with focus at alpha slow_cnt × 220 / 6, up to 220, and its two dots turn
    // opposite ways once per 120 frames.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, pl.slow_cnt * 220 / 6);
    const double scale = pl.kind == 0 ? 1.0 : 1.08;
    const double a = (play.frame % 120) * PI / 60;
    const float x = static_cast<float>(pl.hit_x + FIELD_X + shake.shake_x);
    const float y = static_cast<float>(pl.hit_y + FIELD_Y + shake.shake_y);
    DrawRotaGraphF(x, y, scale, a, img.dot, TRUE);
    DrawRotaGraphF(x, y, scale, -a, img.dot, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void graph_option() {
    if (pl.kind < 0 || pl.kind > 2) return;
    const double a = (play.frame % 48) * PI / 24;
    for (int i = 0; i < PL_OPTION_MAX; i++) {
        if (!pl.opt_flag[i]) continue;
        DrawRotaGraphF(static_cast<float>(pl.opt_x[i] + FIELD_X + shake.shake_x),
                       static_cast<float>(pl.opt_y[i] + FIELD_Y + shake.shake_y), 1.0, a,
                       img.option[pl.kind], TRUE);
    }
}
