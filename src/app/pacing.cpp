// Frame pacing in windows of 60 frames, and the frames-per-second figure.
#include "app/pacing.h"

#include "assets/assets.h"
#include "core/game.h"
#include "core/play.h"
#include "core/replay.h"
#include "platform/kit.h"

namespace {
// A frame further behind its time than this gives the lost time up instead of running the
// missed frames back to back: in such a burst a short tap lasts long enough, counted in frames,
// to repeat a menu step, and play lurches forward. Shorter hitches are still made up in the
// window.
constexpr int catch_up_limit_ms = 100;

struct pacing_t {
    int n;            // index of the frame in its window
    int t0;           // start time of the window
    int prev;         // time of the previous frame
    bool have_prev;
    int dur[60];
    double average;   // ms per frame; 0 until the first window completes
};
pacing_t pacing;
int (*clock_now)() = GetNowCount;
void (*clock_sleep)(unsigned int) = Sleep;
}  // namespace

void pacing_set_clock(int (*now)(), void (*sleep)(unsigned int)) {
    clock_now = now ? now : GetNowCount;
    clock_sleep = sleep ? sleep : Sleep;
}

double fps_average() { return pacing.average; }
void pacing_reset() { pacing = pacing_t{}; }

void fps_wait() {
    pacing_t& p = pacing;
    int wait;
    if (p.n > 0) {
        wait = static_cast<int>(p.n * 16.666666666666668 + p.t0) - clock_now();
        if (wait < -catch_up_limit_ms) {
            p.t0 -= wait;  // the window goes on from this frame, a frame apart
            wait = 0;
        }
    } else
        wait = p.have_prev ? p.t0 + 1000 - clock_now() : 0;
    if (wait > 0) clock_sleep(static_cast<unsigned>(wait));
    const int now = clock_now();
    if (p.n == 0) p.t0 = now;
    p.dur[p.n] = p.have_prev ? now - p.prev : 0;
    p.prev = now;
    p.have_prev = true;
    if (p.n == 59) {
        int sum = 0;
        for (int d : p.dur) sum += d;
        p.average = sum / 60.0;
    }
    p.n = (p.n + 1) % 60;
}

void graph_fps() {
    const double avg = pacing.average;
    if (avg <= 0) return;
    const int f = static_cast<int>(10000 / avg);
    if (10000 / avg < 300) SetDrawBright(96, 96, 255);
    DrawGraph(610, 470, img.num03[f % 10], TRUE);
    DrawGraph(596, 470, img.num03[f / 10 % 10], TRUE);
    if (f / 100 % 10 != 0) DrawGraph(589, 470, img.num03[f / 100 % 10], TRUE);
    DrawGraph(603, 470, img.fps, TRUE);
    SetDrawBright(255, 255, 255);
    if (game.state == GAME_LIVE && play.frame % 60 == 0 && play.frame >= 0 &&
        play.frame < rep_max_frames)
        rep.fps[play.frame / 60] = static_cast<unsigned char>(static_cast<int>(1000 / avg));
}
