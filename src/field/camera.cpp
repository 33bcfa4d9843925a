// The camera frame: chasing the player, the capture rectangle, the picture and its drawing.
#include "field/camera.h"

#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/boss.h"
#include "core/play.h"
#include "core/play_math.h"
#include "field/hud.h"
#include "field/laser.h"
#include "field/player.h"
#include "platform/kit.h"

namespace {

constexpr double half_w = 124, half_h = 90;  // the capture rectangle around the frame centre
constexpr double start_offset = 25, chase_step = 2.2;
constexpr int fire_at = 45;
constexpr int full_alpha = 192, fade_in_frames = 8, fade_in_step = 24;
constexpr int shutter_sound = 29;  // a slot without a sound: the shutter is silent
constexpr int photo_mes = 49;

// The capture rectangle as a laser without a drawn body: its hurting core is the part of the
// frame that hurts.
int frame_laser() {
    return laser_spawn(1, 0, 0, camera.x - half_w, camera.y, 0, 0, 2 * half_w, 2 * half_h, 1);
}

}  // namespace

void camera_reset() {
    if (camera.photo > 0) DeleteGraph(camera.photo);
    std::memset(&camera, 0, sizeof camera);
}

void camera_update() {
    if (!camera.active) return;
    if (camera.cnt == 0) {
        const double a = pm::atan2(pl.y - boss.y, pl.x - boss.x);
        camera.x = boss.x + start_offset * pm::cos(a);
        camera.y = boss.y + start_offset * pm::sin(a);
    }
    if (camera.cnt < fire_at) {
        // A harmless test: is the player's centre inside the frame? (Skipped when no laser slot
        // is free.)
        const int i = frame_laser();
        if (i >= 0) {
            camera.caught = hit_laser(laser[i], pl.x, pl.y, 0) ? 1 : 0;
            std::memset(&laser[i], 0, sizeof laser[i]);
        }
        const double a = pm::atan2(pl.y - camera.y, pl.x - camera.x);
        camera.x += chase_step * pm::cos(a);
        camera.y += chase_step * pm::sin(a);
        camera.alpha = camera.cnt < fade_in_frames ? fade_in_step * camera.cnt : full_alpha;
    } else if (camera.cnt == fire_at) {
        camera.shot = 1;
        se_flag[shutter_sound] = 1;
        frame_laser();  // for real: the next hit judgement hurts whoever is inside
    } else {
        mes_add(photo_mes, camera.photo, 255, camera.x, camera.y, 1);
        std::memset(laser, 0, sizeof laser);
        camera.active = 0;
        camera.cnt = 0;  // stays 0, so the next photograph starts beside the boss again
        return;
    }
    camera.cnt += 1;
}

bool camera_capture_rect(int& x1, int& y1, int& x2, int& y2) {
    x1 = static_cast<int>(camera.x + FIELD_X - half_w);
    y1 = static_cast<int>(camera.y + FIELD_Y - half_h);
    x2 = static_cast<int>(camera.x + FIELD_X + half_w);
    y2 = static_cast<int>(camera.y + FIELD_Y + half_h);
    if (x1 < FIELD_X) x1 = FIELD_X;
    if (y1 < FIELD_Y) y1 = FIELD_Y;
    if (x2 > FIELD_X + FIELD_W) x2 = FIELD_X + FIELD_W;
    if (y2 > FIELD_Y + FIELD_H) y2 = FIELD_Y + FIELD_H;
    return x2 - x1 > 1 && y2 - y1 > 1;
}

void camera_capture() {
    if (!camera.shot) return;
    camera.shot = 0;
    int x1, y1, x2, y2;
    if (!camera_capture_rect(x1, y1, x2, y2)) return;
    // A picture is a view of the film image (made once with the assets) at the captured size,
    // so taking one allocates nothing during play; the previous picture is released.
    if (camera.photo > 0) DeleteGraph(camera.photo);
    camera.photo = DerivationGraph(0, 0, x2 - x1, y2 - y1, img.film);
    GetDrawScreenGraph(x1, y1, x2, y2, camera.photo);
}

void graph_camera() {
    if (!camera.active) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, camera.alpha);
    if (camera.caught) SetDrawBright(255, 128, 128);
    DrawRotaGraphF(static_cast<float>(camera.x + FIELD_X), static_cast<float>(camera.y + FIELD_Y),
                   1.0, 0.0, img.photo, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);
}
