// The page's entry: the game's main loop driven by the browser's animation frames, stepped
// exactly 60 times a second of real time whatever the display's refresh, and not at all while
// the tab is hidden (the browser sends no frames then; on return the clock starts afresh).
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/loop.h"
#include "core/game.h"
#include "platform/kit.h"

namespace {

constexpr double step_ms = 1000.0 / 60.0;
// Behind by more than this many steps (a slow machine, a stall): the clock starts afresh
// rather than racing to catch up.
constexpr long long max_behind = 4;
// Fast-forward iterations are neither paced nor shown; a step runs until one is shown.
constexpr int max_unshown = 16;

double t0 = -1;
long long steps_done = 0;
long long stop_at = -1;  // the iteration the page asked to stop before (tests), or -1
// Time spent stepping the game (logic and drawing, not the browser's own work), for figures.
double step_ms_total = 0;
long long steps_timed = 0;

// clang-format off
EM_JS(void, page_sync_storage, (), {
    if (Module.tgSyncStorage) Module.tgSyncStorage();
});
EM_JS(void, page_game_ended, (int status), {
    if (Module.tgEnded) Module.tgEnded(status);
});
EM_JS(int, page_hidden, (), {
    return document.hidden ? 1 : 0;
});
// clang-format on

void end_run() {
    emscripten_cancel_main_loop();
    const int status = program_finish();
    page_sync_storage();
    page_game_ended(status);
}

bool step_once() {
    for (int i = 0; i < max_unshown; i++) {
        if (!program_step()) return false;
        if (!frame_skipped()) break;
    }
    return true;
}

void tick() {
    if (page_hidden()) {
        t0 = -1;  // nothing is stepped while hidden, and no time is owed on return
        return;
    }
    const double now = emscripten_get_now();
    if (t0 < 0) {
        t0 = now;
        steps_done = 0;
    }
    long long due = static_cast<long long>(std::floor((now - t0) / step_ms)) + 1 - steps_done;
    if (due > max_behind) {
        t0 = now;
        steps_done = 0;
        due = 1;
    }
    for (; due > 0; due--) {
        if (stop_at >= 0 && program_iteration() >= stop_at) return;
        steps_done++;
        const double t = emscripten_get_now();
        const bool more = step_once();
        step_ms_total += emscripten_get_now() - t;
        steps_timed++;
        if (!more) {
            end_run();
            return;
        }
    }
}

}  // namespace

extern "C" {
// The next iteration the loop runs (the page's tests stop it at a chosen one).
EMSCRIPTEN_KEEPALIVE long long tg_iteration() { return program_iteration(); }
EMSCRIPTEN_KEEPALIVE void tg_stop_at(int iteration) { stop_at = iteration; }
// The kit's clock advances one 60th of a second per shown frame instead of with real time (the
// desktop's headless runs do the same): the frames-per-second figure then reads as theirs, so a
// frame can be compared with their --shot pixel for pixel. Pacing stays on real time.
EMSCRIPTEN_KEEPALIVE void tg_virtual_clock() { kit_set_virtual_clock(1); }
// Mean milliseconds a step has taken so far (the figures in the README).
EMSCRIPTEN_KEEPALIVE double tg_step_ms() { return steps_timed > 0 ? step_ms_total / steps_timed : 0; }
// The phase the game is in (the page's tests wait for the title, a game).
EMSCRIPTEN_KEEPALIVE int tg_phase() { return phase; }
}

int main(int argc, char** argv) {
    kit_file_saved_hook = page_sync_storage;
    const int begun = program_begin(argc, argv);
    if (begun != program_running) {
        page_game_ended(begun);
        return begun;
    }
    emscripten_set_main_loop(tick, 0, 0);
    return 0;
}
