// Extra boss, the last card (survival): a scripted sequence of glides, edge runs and volleys, with
// the camera frame chasing the player and photographs that wipe the bullets inside them.
#include <cmath>
#include <initializer_list>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/extra/shared_steps.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/camera.h"
#include "field/laser.h"
#include "field/player.h"

namespace {

constexpr double centre_x = 192, centre_y = 156.8;
// Glides at fixed frames: length, target (or where the player is at that frame), and the sound
// slot requested with it (-1: none).
struct glide_t {
    int c, frames;
    bool to_player;
    double x, y;
    int sound;
};
constexpr double upper_y = 896.0 / 9;
constexpr glide_t glides[] = {
    {0, 30, false, 64, upper_y, -1},
    {840, 30, false, 64, upper_y, -1},
    {50, 30, false, centre_x, centre_y, -1},
    {890, 30, false, centre_x, centre_y, -1},
    {100, 30, false, 320, upper_y, -1},
    {940, 30, false, 320, upper_y, -1},
    {150, 30, false, centre_x, centre_y, -1},
    {990, 30, false, centre_x, centre_y, -1},
    {230, 40, true, 0, 0, -1},
    {270, 40, true, 0, 0, -1},
    {310, 40, true, 0, 0, -1},
    {580, 40, true, 0, 0, -1},
    {620, 40, true, 0, 0, -1},
    {700, 40, true, 0, 0, -1},
    {1070, 40, true, 0, 0, -1},
    {1150, 40, true, 0, 0, -1},
    {1190, 40, true, 0, 0, -1},
    {1460, 40, true, 0, 0, -1},
    {1500, 40, true, 0, 0, -1},
    {1540, 40, true, 0, 0, -1},
    {740, 40, false, centre_x, centre_y, 0},
    {1620, 40, false, centre_x, centre_y, 0},
    {2770, 35, true, 0, 0, SE_ESHOT},
    {2970, 35, true, 0, 0, SE_ESHOT},
    {3170, 35, true, 0, 0, SE_ESHOT},
    {3370, 35, false, centre_x, centre_y, SE_ESHOT},
};

// Edge runs: to the left edge (x 0) or the right edge (x 384) at a height on a slow sine.
constexpr int run_left[] = {1720, 1800, 1920, 2000, 2080, 2160, 2280, 2360, 2440};
constexpr int run_right[] = {1760, 1840, 1960, 2040, 2120, 2240, 2320, 2400};
constexpr int run_frames = 27;
constexpr int finale_from = 3440, finale_to = 4720, finale_step = 40, finale_cycle = 320;

constexpr int aimed_rings_at[] = {230, 270, 310, 1070, 1150, 1190};
constexpr int lines_at[] = {580, 620, 700, 1460, 1500, 1540};
constexpr int camera_at[] = {190, 655, 1105, 1575, 1870, 2190, 2470, 2800, 3200};
constexpr int charge_sound_at[] = {350, 770, 1230, 1670, 2570, 2770, 2970, 3170, 3390};
constexpr int charge_from[] = {340, 760, 1220, 1640, 2580, 2760, 2960, 3160};
constexpr int charge_frames = 40;
constexpr int centre_charge_from = 3360;

template <size_t N>
bool listed(const int (&at)[N], int c) {
    for (int v : at)
        if (v == c) return true;
    return false;
}

// Twenty-five slow bullets sprayed into the field from the edge being left: base 0 is the
// right half-plane, base π the left.
void spray(double base) {
    for (int i = 0; i < 25; i++) {
        const int e = play_rand(17);
        const double a = base + uniform(-PI / 2, PI / 2);
        bshot_add(7, 0, 0, boss.x, boss.y, a, 0.8 + 0.1 * e);
    }
}

void aimed_ring(double speed) {
    const double a = aim_from(boss.x, boss.y);
    for (int k = 0; k < 36; k++) bshot_add(7, 5, 0, boss.x, boss.y, a + k * PI / 18, speed);
    se_flag[SE_ESHOT] = 1;
}

// Twenty bullets in a full fan round var[0], turned half a step on alternate volleys.
void fan(int m) {
    const double h = m % 8 == 0 ? 0 : 0.5;
    for (int i = 0; i < 20; i++)
        bshot_add(11, 0, 0, boss.x, boss.y, bshot.var[0] + (i - h) * PI / 10, 4);
    se_flag[SE_ESHOT] = 1;
}

void glide(int c) {
    for (const glide_t& g : glides) {
        if (g.c != c) continue;
        if (g.to_player)
            boss_move_to(g.frames, pl.x, pl.y);
        else
            boss_move_to(g.frames, g.x, g.y);
        if (g.sound >= 0) se_flag[g.sound] = 1;
    }
    const bool left = listed(run_left, c), right = listed(run_right, c);
    if (left || right) {
        const double h = 224 + 224 * pm::sin((c - 1295) * PI / 400);
        if (c != run_left[0]) spray(left ? PI : 0);
        boss_move_to(run_frames, left ? 0 : 384, h);
        se_flag[SE_ESHOT] = 1;
    }
    if (c == 2520) {
        boss_move_to(40, centre_x, centre_y);
        se_flag[SE_ESHOT] = 1;
        spray(0);
    }
    const int r = c - finale_from;
    if (r >= 0 && c < finale_to && r % finale_step == 0 && r % finale_cycle != 280) {
        boss_move_to(40, pl.x, pl.y);
        aimed_ring(1.2);
    }
}

void volleys(int c) {
    if (c % 2 == 0 && c % 50 < 30 && (c < 200 || (c >= 800 && c <= 999))) {
        const double th = aim_from(boss.x, boss.y);
        for (int i = 0; i < 10; i++) bshot_add(7, 0, 0, boss.x, boss.y, th, 2.5 + i * 29.0 / 60);
        for (int k = 0; k < 6; k++) bshot_add(7, 0, 1, boss.x, boss.y, th + k * PI / 3, 2.5);
        se_flag[SE_ESHOT] = 1;
    }
    if (listed(aimed_rings_at, c)) aimed_ring(1.5);
    if (c == 400 || c == 1280) bshot.var[0] = aim_from(boss.x, boss.y);
    if (((c >= 400 && c <= 499) || (c >= 1280 && c <= 1379)) && c % 4 == 0) fan(c);
    if (listed(lines_at, c)) {
        const double th = aim_from(boss.x, boss.y);
        for (int o : {-3, -1, 1, 3})
            for (int j = 0; j < 8; j++)
                bshot_add(7, 5, 0, boss.x, boss.y, th + o * PI / 48, 2.5 + j * 0.47857142857142854);
        se_flag[SE_ESHOT] = 1;
    }
    const int m = c - 2620;
    if (m >= 0 && m < 700 && m % 200 < 100) {
        if (m % 200 == 0) bshot.var[0] = aim_from(boss.x, boss.y);
        if (m % 4 == 0) fan(m);
    }
}

void charge(int c) {
    if (listed(charge_sound_at, c)) se_flag[SE_CHARGE] = 1;
    for (int f : charge_from)
        if (c >= f && c < f + charge_frames) ring_charge(boss.x, boss.y, boss.x, boss.y);
    if (c >= centre_charge_from && c < centre_charge_from + charge_frames)
        ring_charge(centre_x, centre_y, centre_x, centre_y);
}

}  // namespace

static void photograph_finale() {
    const int c = bshot.cnt;
    if (c == 0) boss.state = BOSS_LAST_ATTACK;
    glide(c);
    volleys(c);
    if (listed(camera_at, c) || (c >= finale_from && (c - finale_from) % finale_cycle == 280))
        camera.active = 1;
    charge(c);
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0 || b.state != 1 || b.cnt > 30) continue;
        if (b.cnt < 30) {
            b.speed -= 1.0 / 12;
        } else {
            b.angle = aim_from(b.x, b.y);
            b.speed = 5.1;
            se_flag[SE_SUZU] = 1;
        }
    }
    // A photograph being taken (the camera's rectangle holds the first laser slot) wipes the
    // bullets inside it.
    if (laser[0].flag > 0)
        for (bullet_t& b : bshot.bullet)
            if (b.flag && b.cnt >= 0 && b.erase_cnt == 0 && hit_laser(laser[0], b.x, b.y, 0))
                b.erase_cnt = 1;
}

extern const attack_t atk_photograph_finale = {
    .kind = ATTACK_SPELL,
    .hp = 20000,
    .time = 4921,  // not a multiple of 10: a survival card
    .id = 12,
    .name = {"Last Tide \"Gate of Low Water\""},
    .routine = photograph_finale,
    .guard = ATTACK_GUARD_SHIELD,
};
