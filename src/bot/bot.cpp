// The autopilot's buttons: shoot, move by the plan, bomb when cornered or hit, tap through
// dialogue. Hold counts are kept here and merged into the same switches the keyboard feeds.
#include "bot/bot.h"

#include "bot/bot_plan.h"
#include "bot/bot_view.h"
#include "core/game.h"
#include "core/phase.h"
#include "core/play.h"
#include "field/player.h"
#include "input/input.h"

namespace {

constexpr int talk_tap_every = 20;  // frames between presses that page the dialogue
constexpr int cornered_within = 3;  // bomb when the best move still touches this soon

bot_view_t view;
bot_move_t last;
int held[9];
int talk_frames;

// Bombs cost two halves, one for the focused bomb of the third heroine.
bool bomb_ready() {
    const int cost = pl.kind == 2 && pl.slow ? 1 : 2;
    return play.bomb >= cost && !pl.bomb_flag && play.clear_flag == 0;
}

void decide(bool* down) {
    bot_look(view, BOT_LOOK_FRAMES);
    last = bot_plan(view, last);
    down[BTN_SHOT] = true;
    down[BTN_SLOW] = last.slow != 0;
    down[BTN_LEFT] = last.dx < 0;
    down[BTN_RIGHT] = last.dx > 0;
    down[BTN_UP] = last.dy < 0;
    down[BTN_DOWN] = last.dy > 0;
    // A fresh press bombs: hit and still inside the rescue window, or nowhere left to go.
    const bool hit = pl.state == 1;
    const bool cornered = pl.state == 0 && !pl.invincible && last.first_hit > 0 &&
                          last.first_hit <= cornered_within;
    down[BTN_BOMB] = (hit || cornered) && bomb_ready() && held[BTN_BOMB] == 0;
}

}  // namespace

void bot_reset() {
    bot_look_reset();
    last = bot_move_t{};
    for (int& h : held) h = 0;
    talk_frames = 0;
}

void bot_press() {
    bool down[9] = {};
    const bool live = game.state == GAME_LIVE && game.pause == PAUSE_NONE;
    if (live && phase == PHASE_GAME) {
        decide(down);
        talk_frames = 0;
    } else if (live && phase == PHASE_GAME_TALK) {
        // She keeps out of harm's way while paging the dialogue with single presses.
        decide(down);
        down[BTN_BOMB] = false;
        down[BTN_SHOT] = talk_frames % talk_tap_every == talk_tap_every - 1;
        talk_frames++;
    }
    for (int k = 0; k < 9; k++) {
        held[k] = down[k] ? held[k] + 1 : 0;
        const int b = button_bit[k];
        if (b < 0 || b > 15) continue;
        if (held[k] > switch_cnt[b]) switch_cnt[b] = held[k];
    }
}
