// The ending: its frame counter, what the shot button does, and the drawing.
#include "story/ending.h"

#include <algorithm>

#include "assets/assets.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/play.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"

namespace {

constexpr int ending_frames = 4160;   // the last line has faded in
constexpr int shortcut_frames = 110;  // from the title shortcut it may be left sooner
constexpr int group_n = 9;
constexpr int group_first = 440;
constexpr int group_step = 390;

struct line_t {
    int cell, y;
};
// The story lines of each group at x 21; a group shows two lines, or one, or three.
constexpr line_t group_line[group_n][3] = {
    {{0, 195}, {1, 245}, {-1, 0}},   {{2, 220}, {-1, 0}, {-1, 0}},
    {{3, 220}, {-1, 0}, {-1, 0}},    {{4, 195}, {5, 245}, {-1, 0}},
    {{6, 195}, {7, 245}, {-1, 0}},   {{8, 195}, {9, 245}, {-1, 0}},
    {{10, 195}, {11, 245}, {-1, 0}}, {{12, 175}, {13, 225}, {14, 265}},
    {{15, 195}, {16, 245}, {-1, 0}},
};

// Alpha of a group t frames after it began: in over 30 frames, held, out over the last 30.
int group_alpha(int t) {
    if (t <= 29) return t * 255 / 30;
    if (t <= 359) return 255;
    return (390 - t) * 255 / 30;
}

// Alpha of a closing line that fades in over len frames from frame start and then stays.
int closing_alpha(int n, int start, int len) {
    if (n < start) return 0;
    if (n < start + len) return (n - start) * 255 / len;
    return 255;
}

void draw_alpha(int x, int y, int image, int alpha) {
    if (alpha <= 0) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawGraph(x, y, image, TRUE);
}

// Shot leaves the ending once the text has run (at once after the title's shortcut).
bool shot_leaves(int n) { return n >= ending_frames || (n > shortcut_frames && play.frame == 0); }

// The hint that shot now leads on, fading in at the top right, clear of the closing lines.
void graph_leave_hint(int n) {
    if (!shot_leaves(n)) return;
    const int since = play.frame == 0 ? n - shortcut_frames : n - ending_frames;
    const char* hint = play.frame == 0 ? "Z: skip" : "Z: continue";
    const int w = GetDrawFormatStringWidthToHandle(game.font[0], "%s", hint);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::min(255, since * 255 / 30 + 1));
    DrawFormatStringToHandle(624 - w, 12, game.white, game.font[0], "%s", hint);
}

}  // namespace

void ending_update() {
    const int n = play.ending_cnt;
    if (shot_leaves(n) && game.button[BTN_SHOT] == 1) {
        menu_input_reset();
        if (play.frame > 0)
            fade_start(30, 60, FADE_TO_POST_GAME, 30);
        else
            leave_to(PHASE_TITLE);  // from the ending this is the long fade
    }
    play.ending_cnt += 1;
}

void graph_ending() {
    const int n = play.ending_cnt;
    DrawGraph(0, 0, img.ending[0], FALSE);
    const int a = n <= 340 ? 0 : n <= 419 ? (192 * n - 65280) / 80 : 192;
    if (a > 0) {
        const int b = n % 512;
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, a);
        for (int k = 0; k < 3; k++)
            DrawGraphF(0.0f, static_cast<float>(256 * k - b / 2.0), img.ending[1], TRUE);
        SetDrawMode(DX_DRAWMODE_NEAREST);
    }
    for (int g = 0; g < group_n; g++) {
        const int t = n - (group_first + group_step * g);
        if (t < 0 || t >= group_step) continue;
        for (const line_t& l : group_line[g])
            if (l.cell >= 0) draw_alpha(21, l.y, img.ending_text[l.cell], group_alpha(t));
    }
    draw_alpha(21, play.difficult == 0 ? 220 : 195, img.ending_text[17],
               closing_alpha(n, 3950, 30));
    draw_alpha(432, 441, img.ending_close[0], closing_alpha(n, 4010, 60));
    if (play.difficult >= 1 && play.difficult <= 3)
        draw_alpha(15, 245, img.ending_close[play.difficult], closing_alpha(n, 4130, 30));
    graph_leave_hint(n);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void ending_reset() { play.ending_cnt = 0; }
