// The dialogue text box: two lines unrolling in the speaker's colour, folding away at the end.
#include <algorithm>

#include "core/game.h"
#include "core/play.h"
#include "platform/kit.h"
#include "story/talk.h"

namespace {
// The box is black drawn at 180 of 255 alpha, so the field shows through behind the text.
constexpr int box_alpha = 180;
constexpr int box_x1 = 48, box_x2 = 400;
constexpr int text_x = 71, line0_y = 375, line1_y = 393;
constexpr int unroll = 8;  // frames each line takes to unroll
}  // namespace

void graph_talk() {
    if (phase != PHASE_GAME_TALK && phase != PHASE_REPLAY_TALK) return;
    if (play.talk_n < 0 || play.talk_n >= STORY_MAX) {
        printfDx("play.talk_n違反\n");
        return;
    }
    const story_t& l = story[play.talk_n];
    // At the script's end the box shrinks upward: the bottom edge is 416 - 6·a, so at a = 8 it
    // reaches 368 and the box is gone, although end_of_script counts on to 12.
    if (l.text[0] == '\0') {
        const int a = std::min(std::max(play.talk_cnt, 0), unroll);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, box_alpha);
        DrawBox(box_x1, 368, box_x2, 416 - 6 * a, game.black, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        return;
    }
    if (l.type != 0 && l.type != 1) {
        printfDx("story[%d].type違反\n", play.talk_n);
        return;
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, box_alpha);
    DrawBox(box_x1, 369, box_x2, 417, game.black, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const int d = std::min(std::max(play.talk_cnt, 0), unroll);
    const int e = std::min(std::max(play.talk_cnt - unroll, 0), unroll);
    const unsigned int color = game.talk_color[l.type];
    DrawExtendFormatStringToHandle(text_x, line0_y, 1.0, d / 8.0, color, game.font[0], "%s",
                                   play.text[0]);
    DrawExtendFormatStringToHandle(text_x, line1_y, 1.0, e / 8.0, color, game.font[0], "%s",
                                   play.text[1]);
}
