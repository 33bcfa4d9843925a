// Replay recording and playback: stage snapshots, the playback set-up at a stage, the header
// filled for saving, the end of the title demo, and checking a playback against its record.
#include "records/replay.h"

#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "field/hud.h"
#include "field/player.h"
#include "input/input.h"
#include "platform/kit.h"
#include "records/score_links.h"

rep_verify_t rep_verify;
int rep_ran_out;
score_links_t score_links;

namespace {

constexpr uint32_t extend_score[EXTEND_N] = {20000000u,  40000000u,  80000000u,
                                             160000000u, 320000000u, 640000000u};
constexpr int demo_frames = 2900;     // idle count after which a demo ends by itself
constexpr int playable_score = 10;    // a stage record below this was never played

// Score still rolling in: a live pause lets it arrive earlier than in the playback, which
// never pauses, so a recorded score may lie anywhere between the two.
uint64_t score_pending() {
    uint64_t p = play.score_add > 0 ? static_cast<uint64_t>(play.score_add) : 0;
    for (int r : play.score_ring) p += r > 0 ? static_cast<uint64_t>(r) : 0;
    return p;
}

// The score with what is still rolling in: a playback from the next stage starts with an
// empty roll-in, so the stage record keeps all that the stage earned.
uint32_t score_earned() {
    const uint64_t v = play.score + score_pending();
    return v > SCORE_CAP ? SCORE_CAP : static_cast<uint32_t>(v);
}

bool score_matches(uint32_t recorded) {
    const uint64_t lo = play.score;
    uint64_t hi = lo + score_pending();
    if (hi > SCORE_CAP) hi = SCORE_CAP;
    return recorded >= lo && recorded <= hi;
}

void verify_fail(int stage, const char* fmt, long long got, long long want) {
    rep_verify.bad = 1;
    rep_verify.bad_stage = stage;
    rep_verify.bad_frame = play.frame;
    std::snprintf(rep_verify.what, sizeof rep_verify.what, fmt, got, want);
}

// Compares the stage start the playback reached with the one recorded.
void verify_stage_start(int s) {
    const rep_stage_t& e = rep_verify.st[s];
    if ((s == 1 || s == 2) && !score_matches(rep_verify.st[s - 1].end_score))
        return verify_fail(s, "score %lld, recorded %lld", play.score,
                           rep_verify.st[s - 1].end_score);
    const struct {
        const char* what;
        long long got, want;
    } ints[] = {
        {"frame %lld, recorded %lld", play.frame, e.frame},
        {"lives %lld, recorded %lld", play.life, e.life},
        {"bombs %lld, recorded %lld", play.bomb, e.bomb},
        {"power %lld, recorded %lld", play.power, e.power},
        {"graze %lld, recorded %lld", play.graze, e.graze},
        {"point value %lld, recorded %lld", play.point, e.point},
        {"random draws %lld, recorded %lld", play.rand_count, e.rand_count},
    };
    for (const auto& c : ints)
        if (c.got != c.want) return verify_fail(s, c.what, c.got, c.want);
    if (pl.x != e.x || pl.y != e.y)
        verify_fail(s, "player position differs (x %lld, recorded %lld)", static_cast<long long>(pl.x),
                    static_cast<long long>(e.x));
}

}  // namespace

void rep_stage_snapshot() {
    const int s = play.stage;
    if (s < 0 || s > 3) return;
    if (rep_verify.active && !rep_verify.bad) verify_stage_start(s);
    if (s == 1 || s == 2) rep.st[s - 1].end_score = score_earned();
    rep.stage_cnt = play.stage_cnt;
    rep_stage_t& st = rep.st[s];
    st.x = pl.x;
    st.y = pl.y;
    st.frame = play.frame;
    st.life = play.life;
    st.bomb = play.bomb;
    st.power = play.power;
    st.graze = play.graze;
    st.point = play.point;
    st.rand_count = play.rand_count;
}

void rep_ini(int stage) {
    if (stage < 0 || stage > 3) {
        printfDx("rep_ini引数エラー\n");
        return;
    }
    mes_clear();
    rep_ran_out = 0;
    const rep_stage_t& s = rep.st[stage];
    pl.x = pl.hit_x = pl.hist_x[0] = pl.hist_x[1] = s.x;
    pl.y = pl.hit_y = pl.hist_y[0] = pl.hist_y[1] = s.y;
    pl.respawn_cnt = 255;
    pl.kind = rep.kind;
    play.frame = s.frame;
    play.difficult = rep.difficult;
    play.stage_cnt = rep.stage_cnt > 2 ? rep.stage_cnt : 0;
    if (stage > 0) {
        play.score = rep.st[stage - 1].end_score;
    } else {
        // The last digit of the score counts the continues: take it from the first stage
        // record that has one.
        play.score = 0;
        for (const rep_stage_t& r : rep.st)
            if (r.end_score % 10 != 0) {
                play.score = r.end_score % 10;
                break;
            }
    }
    play.life = s.life;
    play.bomb = s.bomb;
    play.power = s.power;
    play.graze = s.graze;
    play.point = s.point;
    play.hiscore = score_links.best_score ? score_links.best_score(rep.kind, rep.difficult) : 0;
    play.seed = rep.seed;
    SRand(play.seed);
    for (int i = 0; i < s.rand_count; i++) {
        play.rand_count++;
        GetRand(2);
    }
    while (play.extend_n >= 0 && play.extend_n < EXTEND_N &&
           play.score > extend_score[play.extend_n])
        play.extend_n++;
}

void rep_finish() {
    DATEDATA d{};
    GetDateTime(&d);
    rep.year = d.Year % 100;
    rep.month = d.Mon;
    rep.day = d.Day;
    rep.hour = d.Hour;
    rep.minute = d.Min;
    rep.kind = pl.kind;
    rep.difficult = play.difficult;
    rep.stage = play.stage;
    const bool ending_reached = play.stage == 2 && game.state == GAME_ENDING;
    const bool extra_cleared = play.stage == 3 && pause_menu.kind == PAUSE_PLAY_END;
    if (game.mode != 2 && (ending_reached || extra_cleared)) rep.stage = 99;
    rep.practice = game.mode / 2;
    rep.seed = play.seed;
    // Input beyond two hours is not kept: the file ends with the last frame it holds.
    rep.frame_n = play.frame < rep_max_frames ? play.frame : rep_max_frames - 1;
    if (play.stage >= 0 && play.stage <= 3) rep.st[play.stage].end_score = score_earned();
}

void demo_update() {
    if (fade.flag) return;
    int out = 0;
    if (game.button[BTN_SHOT] > 0 || game.button[BTN_BOMB] > 0 || game.button[BTN_SLOW] > 0 ||
        game.button[BTN_PAUSE] > 0) {
        out = 12;
    } else if (game.pause != PAUSE_NONE || rep_past_end()) {
        out = 60;  // the demo's game ended, or its record did: nothing more to show
    } else if (game.idle <= demo_frames) {
        game.idle++;
        return;
    } else {
        out = 60;
    }
    game.idle = 0;
    menu_input_reset();
    game.demo_n = (game.demo_n + 1) % 3;
    fade_start(12, out, FADE_DEMO_END, 1);
    game.idle++;
}

void graph_rep_fps() {
    if ((game.state != GAME_REPLAY && game.state != GAME_DEMO) || play.frame < 0 ||
        play.frame > rep_max_frames - 1)
        return;
    const int v = rep.fps[play.frame / 60];
    char text[8];
    std::snprintf(text, sizeof text, "%02d", v);
    if (v < 30) SetDrawBright(96, 96, 255);
    draw_text(392, 449, text);
    SetDrawBright(255, 255, 255);
}

bool rep_stage_playable(int stage) {
    return stage >= 0 && stage <= 3 && rep.st[stage].end_score >= playable_score &&
           rep.st[stage].point > 0;
}

int rep_first_stage() {
    for (int s = 0; s < 4; s++)
        if (rep.st[s].point > 0) return s;
    return -1;
}

bool rep_past_end() { return play.frame > rep.frame_n || play.frame >= rep_max_frames; }

void rep_run_out() {
    rep_ran_out = 1;
    StopSoundMem(bgm_handle);
    play_end_menu_open();
}

void rep_verify_begin() {
    std::memset(&rep_verify, 0, sizeof rep_verify);
    rep_verify.active = 1;
    std::memcpy(rep_verify.st, rep.st, sizeof rep_verify.st);
    rep_verify.frame_n = rep.frame_n;
    rep_verify.stage = rep.stage;
}

int rep_verify_end() {
    rep_verify.active = 0;
    if (rep_verify.bad) return 0;
    const int s = play.stage;
    const bool ended = game.pause >= PAUSE_PLAY_END && !rep_ran_out;
    const bool cleared = rep_verify.stage == 99;
    if (ended && (cleared ? play.frame > rep_verify.frame_n : play.frame != rep_verify.frame_n)) {
        verify_fail(s, "the game ended at frame %lld, recorded %lld", play.frame,
                    rep_verify.frame_n);
        return 0;
    }
    if (!ended && play.frame != rep_verify.frame_n + 1) {
        verify_fail(s, "playback stopped at frame %lld, recorded last frame %lld", play.frame,
                    rep_verify.frame_n);
        return 0;
    }
    const int recorded_stage = cleared ? s : rep_verify.stage;
    if (s != recorded_stage || s < 0 || s > 3) {
        verify_fail(s, "ended in stage index %lld, recorded %lld", s, rep_verify.stage);
        return 0;
    }
    if (!score_matches(rep_verify.st[s].end_score)) {
        verify_fail(s, "final score %lld, recorded %lld", play.score, rep_verify.st[s].end_score);
        return 0;
    }
    return 1;
}
