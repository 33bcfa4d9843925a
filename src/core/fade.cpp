// The screen transition's counters and its black overlay.
#include "core/fade.h"

#include "core/game.h"
#include "platform/kit.h"

fade_t fade;

void fade_start(int in, int out, int target, int hold) {
    if (!fade.flag) {
        fade.cnt = 0;
        fade.out = out;
    } else {
        // Retarget without a jump: keep cnt/out, the darkness reached so far.
        const int d = fade.cnt, e = fade.out;
        // Keeps the ratio cnt/out, so alpha does not jump: at cnt 10 of out 20 (alpha 127), a new
        // out of 30 gives cnt 30 and out 60, still 127. Once cnt reaches out, it restarts from 0.
        fade.cnt = e - d > 0 ? out * d / (e - d) : 0;
        fade.out = out + fade.cnt;
    }
    fade.hold = hold;
    fade.target = target;
    fade.in = in;
    fade.flag = 1;
}

int fade_alpha() {
    if (!fade.flag) return -1;
    const int c = fade.cnt;
    // Darken over out frames, hold black, then brighten over in: with out 20, hold 10 and in 20,
    // frame 40 gives 127.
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
