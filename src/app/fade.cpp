// The screen transition: darken, act at the darkest point, brighten again.
#include "app/game.h"
#include "assets/sound.h"
#include "field/play.h"
#include "input/input.h"
#include "platform/kit.h"
#include "records/save_state.h"
#include "story/pause_menu.h"

game_t game;
fade_t fade;
int phase;
int menu_lock;

void fade_start(int in, int out, int target, int hold) {
    if (!fade.flag) {
        fade.cnt = 0;
        fade.out = out;
    } else {
        // Retarget without a jump: keep cnt/out, the darkness reached so far.
        const int d = fade.cnt, e = fade.out;
        fade.cnt = e - d > 0 ? out * d / (e - d) : 0;
        fade.out = out + fade.cnt;
    }
    fade.hold = hold;
    fade.target = target;
    fade.in = in;
    fade.flag = 1;
}

namespace {
void close_play_menus() {
    pause_menu.kind = 0;
    pause_menu.fade = 0;
    game.pause = 0;
}

void fade_action() {
    switch (fade.target) {
        case 0:
            bgm_state = 0;
            game.state = 0;
            close_play_menus();
            phase = 10;
            play.ending_cnt = 0;
            break;
        case 1:
            game.state = 0;
            bgm_state = 0;
            close_play_menus();
            fade_to_replay_list();
            phase = 26;
            break;
        case 40:
            game.state = 0;
            close_play_menus();
            phase = 10;
            break;
        case 90:
            game.state = 4;
            bgm_state = 0;
            play.clear_flag = 0;
            phase = 90;
            play.ending_cnt = 0;
            break;
        case 91:
            game.state = 4;
            bgm_state = 0;
            play.frame = 0;
            play.difficult = 0;
            phase = 90;
            play.ending_cnt = 0;
            break;
        case 95:
            fade_to_post_game();
            phase = 95;
            play.ending_cnt = 0;
            break;
        default: break;  // a purely visual transition
    }
}
}  // namespace

void fade_update() {
    if (!fade.flag) return;
    if (fade.cnt == fade.out) fade_action();
    if (fade.cnt > fade.out + fade.hold + fade.in) {
        fade.flag = 0;
        fade.cnt = 0;
        return;
    }
    if (pause_menu.kind == 1 && fade.target == 90) return;  // paused during the run-out waits
    fade.cnt++;
}

int fade_alpha() {
    if (!fade.flag) return -1;
    const int c = fade.cnt;
    if (c < fade.out && fade.out > 0) return c * 255 / fade.out;
    if (c < fade.out + fade.hold && fade.hold > 0) return 255;
    if (c < fade.out + fade.hold + fade.in && fade.in > 0)
        return (fade.in + fade.hold + fade.out - c) * 255 / fade.in;
    return -1;
}

void graph_fade() {
    const int alpha = fade_alpha();
    if (alpha < 0) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(0, 0, 640, 480, game.black, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void leave_to(int next) {
    menu_input_reset();
    if (phase == 0) {
        menu_lock = 14;
        fade_start(12, 0, 0, 1);
    } else if (phase == 90) {
        menu_lock = 61;
        fade_start(30, 60, 0, 30);
    } else {
        menu_lock = 10;
        fade_start(8, 8, next == 10 ? 0 : 1, 1);
    }
}
