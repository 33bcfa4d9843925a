// The replay options of the command line: --record, --replay and --verify.
#include "app/replay_cli.h"

#include "app/loop.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "records/replay_menu.h"

namespace {

bool live_seen;      // a live game ran during this run
bool record_done;    // its replay was written (or failed to be)
int record_result;

void stage_label(int s, char* out, size_t cap) {
    if (s >= 0 && s <= 2)
        std::snprintf(out, cap, "Stage %d", s + 1);
    else
        std::snprintf(out, cap, "Extra");
}

int write_record(const char* path, bool ended) {
    record_done = true;
    rep_finish();
    if (!ended) {
        // Stopped mid-game: the record ends with the last frame that was played.
        rep.frame_n = play.frame > 0 ? play.frame - 1 : 0;
        if (rep.frame_n > rep_max_frames - 1) rep.frame_n = rep_max_frames - 1;
    }
    if (rep_file_save(path) != 0) {
        std::fprintf(stderr, "tidegate: cannot write the replay to %s\n", path);
        record_result = 1;
    }
    return record_result;
}

}  // namespace

int replay_cli_watch(const char* path, int stage) {
    const char* why = nullptr;
    if (rep_file_load(path, &why) != 0) {
        std::fprintf(stderr, "tidegate: %s: not a usable replay (%s)\n", path, why);
        return 2;
    }
    const int s = stage >= 0 ? stage : rep_first_stage();
    if (!rep_stage_playable(s)) {
        std::fprintf(stderr, "tidegate: %s: no recorded stage %d\n", path, s);
        return 2;
    }
    replay_watch(s);
    return 0;
}

void record_cli_reset() {
    live_seen = false;
    record_done = false;
    record_result = 0;
}

void record_cli_frame(const char* path) {
    if (record_done) return;
    if (game.state == GAME_LIVE && (phase == PHASE_GAME || phase == PHASE_GAME_TALK))
        live_seen = true;
    if (!live_seen) return;
    // The game ended: its end menu is up, or the ending has begun.
    const bool over = game.state == GAME_LIVE && game.pause >= PAUSE_PLAY_END;
    if (over || game.state == GAME_ENDING) write_record(path, true);
}

int record_cli_finish(const char* path) {
    if (record_done) return record_result;
    if (!live_seen) {
        std::fprintf(stderr, "tidegate: no game was played, %s not written\n", path);
        return 1;
    }
    return write_record(path, game.state == GAME_LIVE && game.pause >= PAUSE_PLAY_END);
}

int verify_replay(const char* path, FILE* out) {
    const char* why = nullptr;
    if (rep_file_load(path, &why) != 0) {
        std::fprintf(stderr, "tidegate: %s: not a usable replay (%s)\n", path, why);
        return 2;
    }
    const int first = rep_first_stage();
    if (first < 0) {
        std::fprintf(stderr, "tidegate: %s: no stage recorded\n", path);
        return 2;
    }
    rep_verify_begin();
    replay_watch(first);
    // Generous: the playback advances one play frame per iteration apart from the end menus.
    const long long limit = 2LL * (rep.frame_n - rep.st[first].frame) + 1000;
    const int first_frame = rep.st[first].frame;
    for (long long i = 0; i < limit && !rep_verify.bad; i++) {
        if (loop_before_frame) loop_before_frame(i);
        if (!loop_iteration()) break;
        if (game.pause >= PAUSE_PLAY_END) break;
    }
    // A game that ended did so during a frame that play.frame no longer counts.
    const int frames =
        play.frame - first_frame + (game.pause >= PAUSE_PLAY_END && !rep_ran_out ? 1 : 0);
    const int ok = rep_verify_end();
    if (ok) {
        std::fprintf(out, "ok %d frames\n", frames);
        return 0;
    }
    char stage[16];
    stage_label(rep_verify.bad_stage, stage, sizeof stage);
    std::fprintf(out, "desync: %s, frame %d: %s\n", stage, rep_verify.bad_frame, rep_verify.what);
    return 1;
}
