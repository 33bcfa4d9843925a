// --video: plays a replay on the offscreen back end with the offline sound mix and hands every
// shown frame, with its sixtieth of a second of sound, to the kit's video encoder.
#include "app/video_cli.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "app/loop.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "platform/kit.h"
#include "platform/kit_video.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "records/replay_menu.h"

namespace {

// The end menu stays on screen this long, so a video does not stop on the last blow.
constexpr int end_tail_frames = 60;

volatile sig_atomic_t interrupted = 0;

void on_signal(int) { interrupted = 1; }

// Catches Ctrl-C and termination while a render runs, so the temporary file is removed.
struct signal_guard_t {
    struct sigaction old_int{}, old_term{};
    signal_guard_t() {
        interrupted = 0;
        struct sigaction sa{};
        sa.sa_handler = on_signal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &old_int);
        sigaction(SIGTERM, &sa, &old_term);
    }
    ~signal_guard_t() {
        sigaction(SIGINT, &old_int, nullptr);
        sigaction(SIGTERM, &old_term, nullptr);
    }
};

// "m:ss" of a number of seconds.
std::string clock_text(double seconds) {
    if (!(seconds >= 0)) seconds = 0;
    const long s = static_cast<long>(seconds + 0.5);
    char t[32];
    std::snprintf(t, sizeof t, "%ld:%02ld", s / 60, s % 60);
    return t;
}

// The progress of a render: a bar redrawn in place on a terminal, else one line per tenth.
class progress_t {
  public:
    explicit progress_t(bool terminal) : terminal_(terminal), start_(now()) {}

    void update(double done, long long frames) {
        if (!(done >= 0)) done = 0;
        if (done > 1) done = 1;
        const double wall = now() - start_;
        const double speed = wall > 0 ? frames / 60.0 / wall : 0;
        const double left = done > 0 ? wall * (1 - done) / done : 0;
        if (terminal_) {
            if (wall - last_draw_ < 0.1 && done < 1) return;
            last_draw_ = wall;
            constexpr int width = 30;
            char bar[width + 1];
            const int full = static_cast<int>(done * width);
            for (int i = 0; i < width; i++) bar[i] = i < full ? '#' : '-';
            bar[width] = '\0';
            std::fprintf(stderr, "\r[%s] %3d%%  frame %lld  %.1fx real time  %s left  ", bar,
                         static_cast<int>(done * 100), frames, speed, clock_text(left).c_str());
            shown_ = true;
        } else {
            const int tenth = static_cast<int>(done * 10);
            if (tenth <= tenth_) return;
            tenth_ = tenth;
            std::fprintf(stderr, "tidegate: --video: %d%% (frame %lld, %.1fx real time, %s left)\n",
                         tenth * 10, frames, speed, clock_text(left).c_str());
        }
    }
    // Ends the bar's line, so what follows starts on a line of its own.
    void close() {
        if (shown_) std::fputc('\n', stderr);
        shown_ = false;
    }
    double seconds() const { return now() - start_; }

  private:
    static double now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    bool terminal_;
    double start_;
    double last_draw_ = -1;
    int tenth_ = 0;
    bool shown_ = false;
};

// The temporary file beside OUT: removed unless it was renamed into place.
struct temp_file_t {
    std::string path;
    int fd = -1;
    ~temp_file_t() {
        if (fd >= 0) close(fd);
        if (!path.empty()) unlink(path.c_str());
    }
};

// Renames the finished file over OUT; without --force an OUT made meanwhile is not replaced.
int move_into_place(temp_file_t& tmp, const char* real, bool force, char* err, size_t cap) {
    int synced = fsync(tmp.fd);
    while (synced != 0 && errno == EINTR) synced = fsync(tmp.fd);
    const int closed = close(tmp.fd);
    tmp.fd = -1;
    if (synced != 0 || closed != 0) {
        std::snprintf(err, cap, "cannot write the file: %s", std::strerror(errno));
        return -1;
    }
    int moved;
    if (force) {
        moved = rename(tmp.path.c_str(), real);
    } else {
#if defined(__GLIBC__)
        moved = renameat2(AT_FDCWD, tmp.path.c_str(), AT_FDCWD, real, RENAME_NOREPLACE);
#else
        // A hard link is refused where a name exists; the temporary name then goes.
        moved = link(tmp.path.c_str(), real);
        if (moved == 0) unlink(tmp.path.c_str());
#endif
    }
    if (moved != 0) {
        std::snprintf(err, cap, "%s",
                      errno == EEXIST ? "it exists now; add --force to replace it"
                                      : std::strerror(errno));
        return -1;
    }
    tmp.path.clear();
    return 0;
}

}  // namespace

bool video_target_ok(const cli_t& o, FILE* err) {
    char real[4096];
    if (kit_save_target(o.video_out.c_str(), real, sizeof real) != nullptr)
        return false;  // cli_targets_ok has said why
    struct stat st;
    if (lstat(real, &st) != 0) return true;
    if (!o.force) {
        std::fprintf(err, "tidegate: --video: %s exists; add --force to replace it\n",
                     o.video_out.c_str());
        return false;
    }
    // As every save: a file the player protected is kept.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(real, W_OK) != 0) {
        std::fprintf(err, "tidegate: --video: %s is read-only; not replaced\n",
                     o.video_out.c_str());
        return false;
    }
    return true;
}

int video_render(const cli_t& o, long long max_iterations) {
    char name[4096];
    if (o.video_slot >= 0)
        rep_slot_path(o.video_slot, name, sizeof name);
    else
        std::snprintf(name, sizeof name, "%s", o.video_replay.c_str());
    // The same refusals as --verify.
    const char* why = nullptr;
    if (rep_file_load(name, &why) != 0) {
        std::fprintf(stderr, "tidegate: %s: not a usable replay (%s)\n", name, why);
        return 2;
    }
    const int first = o.video_stage >= 0 ? o.video_stage : rep_first_stage();
    if (first < 0 || !rep_stage_playable(first)) {
        std::fprintf(stderr, "tidegate: %s: no recorded stage %d\n", name, first);
        return 2;
    }
    // Where play ends for the progress figure: the next recorded stage, or the last frame.
    const int first_frame = rep.st[first].frame;
    int last_frame = rep.frame_n;
    if (o.video_stage >= 0)
        for (int s = first + 1; s < 4; s++)
            if (rep_stage_playable(s) && rep.st[s].frame > first_frame) {
                last_frame = rep.st[s].frame;
                break;
            }

    const char* out = o.video_out.c_str();
    char real[4096];
    if (kit_save_target(out, real, sizeof real) != nullptr) return 1;
    temp_file_t tmp;
    tmp.path = std::string(real) + ".XXXXXX";
    tmp.fd = mkstemp(tmp.path.data());
    if (tmp.fd < 0) {
        std::fprintf(stderr, "tidegate: --video: cannot create a file beside %s: %s\n", out,
                     std::strerror(errno));
        tmp.path.clear();
        return 1;
    }
    fchmod(tmp.fd, 0644);
    char err[512];
    if (kit_video_begin(tmp.fd, kit_video_kind(out), o.video_scale, o.video_crf, err,
                        sizeof err) != 0) {
        std::fprintf(stderr, "tidegate: --video: %s: %s\n", out, err);
        return 1;
    }

    signal_guard_t signals;
    progress_t progress(isatty(STDERR_FILENO) == 1);
    replay_watch(first);
    // Generous, as --verify's: play advances a frame per iteration apart from the menus.
    const long long limit = 2LL * (last_frame - first_frame) + 1000 + end_tail_frames;
    long long frames = 0;
    int tail = -1;  // frames of the end menu still to show; -1 before it
    int status = 0;
    for (long long i = 0; i < limit && tail != 0; i++) {
        if (interrupted || (max_iterations >= 0 && i >= max_iterations)) break;
        if (loop_before_frame) loop_before_frame(program_iteration());
        if (!loop_iteration()) break;
        // One stage only: its last frame was the one before the next stage began.
        if (o.video_stage >= 0 && play.stage != first) break;
        if (!loop_flipped()) continue;
        if (kit_video_frame(err, sizeof err) != 0) {
            status = 1;
            break;
        }
        frames++;
        if (tail > 0) tail--;
        if (tail < 0 && game.pause >= PAUSE_PLAY_END) tail = end_tail_frames - 1;
        const double done = tail >= 0 || last_frame <= first_frame
                                ? 1.0
                                : static_cast<double>(play.frame - first_frame) /
                                      (last_frame - first_frame);
        progress.update(done, frames);
    }
    progress.close();
    if (status == 0 && interrupted) {
        kit_video_abandon();
        std::fprintf(stderr, "tidegate: --video: interrupted; %s not written\n", out);
        return 130;
    }
    if (status == 0 && frames == 0) {
        kit_video_abandon();
        std::fprintf(stderr, "tidegate: --video: no frame to show; %s not written\n", out);
        return 1;
    }
    if (status != 0) {
        kit_video_abandon();
    } else if (kit_video_end(err, sizeof err) != 0 ||
               move_into_place(tmp, real, o.force, err, sizeof err) != 0) {
        status = 1;
    }
    if (status != 0) {
        std::fprintf(stderr, "tidegate: --video: %s not written: %s\n", out, err);
        return 1;
    }
    struct stat st;
    const double mb = stat(real, &st) == 0 ? st.st_size / 1e6 : 0;
    const double wall = progress.seconds();
    std::printf("wrote %s: %lld frames (%s), %.1f MB, %.1fx real time\n", out, frames,
                clock_text(frames / 60.0).c_str(), mb, wall > 0 ? frames / 60.0 / wall : 0);
    return 0;
}
