// Parsing of the command-line options of the headless runner and the quick start.
#include "app/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "boss/catalogue.h"
#include "platform/kit.h"
#include "platform/kit_video.h"

namespace {
// Frame numbers beyond this (about 18 years at 60 frames a second) are refused, not saturated.
constexpr long long frame_limit = 1LL << 35;

// Accepts only a whole decimal number from 0 to frame_limit. Null or empty text, trailing
// characters, negatives and overflow are refused, and out is then left untouched. Example: "600"
// gives 600, while "600x" and "-1" give false.
bool parse_ll(const char* s, long long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    // errno is cleared first, so an ERANGE left by an earlier call cannot refuse a good value.
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    if (*end != '\0' || v < 0 || errno == ERANGE || v > frame_limit) return false;
    out = v;
    return true;
}

// The reason a quick start the menus could never produce is refused, or nullptr.
const char* start_refusal(const cli_t& o) {
    // Only combinations are judged here, because parse_start has already range-checked each value.
    // Difficulty 4 and stage 3 must come together: "0,4,3" passes, while "0,4,2" and "0,3,3" are
    // refused. --practice without --start is caught later, in cli_parse.
    if (!o.start) return nullptr;
    if (o.start_difficult == 4 && o.start_stage != 3)
        return "--start: the Extra difficulty (4) plays only the Extra stage (3)";
    if (o.start_difficult != 4 && o.start_stage == 3)
        return "--start: the Extra stage (3) is played only on the Extra difficulty (4)";
    if (o.practice_from >= 0 && o.start_difficult == 4)
        return "--practice: the Extra stage has no practice";
    return nullptr;
}

bool parse_start(const char* s, cli_t& o) {
    // v[3] starts at -1, so the three-value form leaves the power unset. Example: "1,4,3,200"
    // gives heroine 1, difficulty 4, stage 3 and power 200. "1,2" ends with n == 2 and is refused.
    int v[4] = {0, 0, 0, -1};
    int n = 0;
    const char* p = s;
    for (;;) {
        char* end = nullptr;
        const long x = std::strtol(p, &end, 10);
        // The n == 4 test comes before the store, so a fifth value is refused rather than written
        // past v.
        if (end == p || x < 0 || x > 1000 || n == 4) return false;  // a fifth value is refused
        v[n++] = static_cast<int>(x);
        if (*end == '\0') break;
        if (*end != ',') return false;
        p = end + 1;
    }
    // Heroine, difficulty and stage are range-checked only after the loop. On any refusal o is
    // left unchanged.
    if (n < 3 || v[0] > 2 || v[1] > 4 || v[2] > 3) return false;
    o.start = true;
    o.start_chara = v[0];
    o.start_difficult = v[1];
    o.start_stage = v[2];
    o.start_power = v[3];
    return true;
}
// C,D,N: heroine 0-2, difficulty 0-4 and a card that difficulty has.
bool parse_spell(const char* s, cli_t& o) {
    int v[3] = {0, 0, 0};
    const char* p = s;
    // Exactly three values are read. A trailing comma fails on the third strtol, because end == p
    // there.
    for (int n = 0; n < 3; n++) {
        char* end = nullptr;
        const long x = std::strtol(p, &end, 10);
        if (end == p || x < 0 || x > 100) return false;
        v[n] = static_cast<int>(x);
        if (n < 2 && *end != ',') return false;
        if (n == 2 && *end != '\0') return false;
        p = end + 1;
    }
    // The card bound depends on the difficulty. Short-circuit || calls spell_card_count only after
    // v[1] <= 4 has passed.
    if (v[0] > 2 || v[1] > 4 || v[2] >= spell_card_count(v[1])) return false;
    o.spell = true;
    o.spell_chara = v[0];
    o.spell_difficult = v[1];
    o.spell_card = v[2];
    return true;
}

// FILE or FILE,S: a trailing ",digit" names the stage, anything else belongs to the name.
bool parse_replay(const char* s, cli_t& o) {
    const std::string v = s;
    const size_t comma = v.rfind(',');
    // rfind takes the last comma, and comma + 2 == size allows exactly one character after it.
    // Example: "run,2" gives file run and stage 2, and "a,b,1" gives file a,b and stage 1.
    // "run,12" and "run,5" stay whole names with replay_stage -1.
    if (comma != std::string::npos && comma + 2 == v.size() && v[comma + 1] >= '0' &&
        v[comma + 1] <= '3') {
        o.replay = v.substr(0, comma);
        o.replay_stage = v[comma + 1] - '0';
    } else {
        o.replay = v;
        o.replay_stage = -1;
    }
    // A value that is only ",1" leaves an empty name and is refused.
    return !o.replay.empty();
}
// A slot number 1-25 names a slot of the replay list; anything else is a file.
bool parse_video_replay(const char* s, cli_t& o) {
    char* end = nullptr;
    const long n = std::strtol(s, &end, 10);
    // The first-character test rejects forms strtol would accept, such as leading spaces or a
    // sign, so " 3" and "+3" are file names. Example: "7" names slot 6, while "26" and "7.rpy" are
    // files.
    if (*end == '\0' && s[0] >= '0' && s[0] <= '9' && n >= 1 && n <= 25) {
        o.video_slot = static_cast<int>(n) - 1;
        o.video_replay.clear();
    } else {
        o.video_slot = -1;
        o.video_replay = s;
    }
    // This always succeeds, because any text that is not a slot is taken as a file.
    return true;
}

// Why --video and the options given with it cannot run together, or nullptr.
const char* video_refusal(const cli_t& o) {
    // Without --video, any of its companion options moved from its default is an error.
    if (!o.video)
        return o.force || o.video_stage >= 0 || o.video_scale != 1 || o.video_crf >= 0
                   ? "--video-scale, --video-crf, --stage and --force go with --video"
                   : nullptr;
    // Rendering is a run mode of its own, so every other run mode is excluded.
    if (o.start || o.spell || o.bot || !o.replay.empty() || !o.verify.empty() ||
        !o.record.empty() || o.no_draw)
        return "--video renders a replay of its own: it does not go with --start, --spell, "
               "--bot, --replay, --verify, --record or --no-draw";
    if (kit_video_kind(o.video_out.c_str()) < 0)
        return "--video: OUT must end in .mp4, .webm or .mkv";
    // The parser already caps --video-crf at 63, so this refuses only a value above a lower codec
    // maximum. The default of -1 passes.
    if (o.video_crf > kit_video_crf_max(kit_video_kind(o.video_out.c_str())))
        return "--video-crf: H.264 (.mp4, .mkv) takes 0-51";
    return nullptr;
}
}  // namespace

void cli_usage(FILE* to) {
    std::fputs(
        "usage: tidegate [options]\n"
        "  --headless          no window, no sound device, no pacing\n"
        "  --no-draw           with --headless: draw nothing (fastest)\n"
        "  --frames N          stop after N main-loop iterations\n"
        "  --shot N:FILE       save the back buffer of iteration N as a BMP file\n"
        "  --summary           print a JSON summary line at exit\n"
        "  --start C,D,S[,P]   start a game at once: character 0-2, difficulty 0-3 with\n"
        "                      stage 0-2, or difficulty 4 (Extra) with stage 3; P is\n"
        "                      the starting power, 0-1000 (400 is full power; default\n"
        "                      0, or 100 on Extra)\n"
        "  --practice F        with --start (not Extra): a practice game starting at\n"
        "                      stage count F\n"
        "  --record FILE       write the replay of this run's game to FILE when the game\n"
        "                      ends or the run stops, whichever comes first\n"
        "  --replay FILE[,S]   watch replay FILE from stage S (0-3; default: its first)\n"
        "  --verify FILE       play every recorded stage of FILE headless and compare it\n"
        "                      with the record: prints ok, or where it differs; exits 0 ok,\n"
        "                      1 on a difference, 2 when the file cannot be used\n",
        to);
    // The card ranges printed here come from spell_card_count, so they follow the catalogue.
    std::fprintf(to,
                 "  --spell C,D,N       spell practice of one card at once: character 0-2,\n"
                 "                      difficulty 0-4 (4 Extra), card N in play order (0-%d,\n"
                 "                      0-%d on Extra), met or not\n",
                 spell_card_count(0) - 1, spell_card_count(4) - 1);
    std::fputs(
        "  --bot               the autopilot plays every live game (with --start, or one\n"
        "                      started from the menus); its games record like any other\n"
        "  --video REPLAY OUT  render replay REPLAY (a file, or a slot number 1-25) to the\n"
        "                      video file OUT, 60 frames a second with its sound, no\n"
        "                      window: .mp4 (H.264 + AAC), .webm (VP9 + Opus) or .mkv\n"
        "                      (H.264 + AAC); exits 2 when the replay cannot be used\n"
        "  --video-scale N     with --video: 640N x 480N pixels, N 1-4 (default 1)\n"
        "  --video-crf N       with --video: quality, lower is better and bigger (H.264\n"
        "                      0-51, default 20; VP9 0-63, default 32)\n"
        "  --stage S           with --video: only stage S of the replay (0-3, 3 Extra)\n"
        "  --force             with --video: replace OUT when it exists\n"
        "  --help              this text\n",
        to);
}

void cli_paths_from(cli_t& o, const std::string& dir) {
    auto from = [&dir](std::string& path) {
        // A path is joined to dir only when the path is non-empty, the path is not absolute and
        // dir is non-empty. Example: dir "/work" turns "out.rpy" into "/work/out.rpy" and leaves
        // "/tmp/a.rpy" alone.
        if (!path.empty() && path[0] != '/' && !dir.empty()) path = dir + "/" + path;
    };
    for (shot_request_t& s : o.shots) from(s.file);
    from(o.record);
    from(o.replay);
    from(o.verify);
    // video_replay is empty when a slot was named, so it stays empty.
    from(o.video_replay);
    from(o.video_out);
}

bool cli_targets_ok(const cli_t& o, FILE* err) {
    bool ok = true;
    // Every target is checked and none stops the others, so each refused file gets its own message
    // before false is returned.
    auto check = [&](const std::string& option, const std::string& path) {
        char real[4096];
        if (const char* what = kit_save_target(path.c_str(), real, sizeof real)) {
            std::fprintf(err, "tidegate: %s: %s is %s, not a regular file; refused\n",
                         option.c_str(), path.c_str(), what);
            ok = false;
        }
    };
    // A shot is named with its frame number, for example "--shot 120".
    for (const shot_request_t& s : o.shots) check("--shot " + std::to_string(s.frame), s.file);
    if (!o.record.empty()) check("--record", o.record);
    if (o.video) check("--video", o.video_out);
    return ok;
}

// Each option that takes a value steps i past it even when the value is bad, and a bad value ends
// parsing at once with 2. next is nullptr after the last argument, and every value check refuses
// that.
int cli_parse(int argc, char** argv, cli_t& o) {
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        // --help returns 1 at once, so arguments after it are never read.
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            cli_usage(stdout);
            return 1;
        } else if (!std::strcmp(a, "--headless")) {
            o.headless = true;
        } else if (!std::strcmp(a, "--no-draw")) {
            o.no_draw = true;
        } else if (!std::strcmp(a, "--bot")) {
            o.bot = true;
        } else if (!std::strcmp(a, "--summary")) {
            o.summary = true;
        } else if (!std::strcmp(a, "--frames")) {
            ok = parse_ll(next, o.frames);
            i++;
        } else if (!std::strcmp(a, "--shot")) {
            const char* colon = next ? std::strchr(next, ':') : nullptr;
            long long f = 0;
            ok = colon && colon[1] != '\0' &&
                 parse_ll(std::string(next, colon - next).c_str(), f);
            if (ok) o.shots.push_back({f, colon + 1});
            i++;
        } else if (!std::strcmp(a, "--start")) {
            ok = next && parse_start(next, o);
            i++;
        } else if (!std::strcmp(a, "--spell")) {
            ok = next && parse_spell(next, o);
            i++;
        } else if (!std::strcmp(a, "--practice")) {
            long long f = 0;
            // The 100000 bound keeps the cast to int exact. A failed value is stored, but the
            // return of 2 below comes before any use.
            ok = parse_ll(next, f) && f < 100000;
            o.practice_from = static_cast<int>(f);
            i++;
        } else if (!std::strcmp(a, "--record") || !std::strcmp(a, "--verify")) {
            ok = next && *next;
            // a[2] is 'r' only for --record, so this one branch fills whichever string the option
            // names.
            if (ok) (a[2] == 'r' ? o.record : o.verify) = next;
            i++;
        } else if (!std::strcmp(a, "--replay")) {
            ok = next && parse_replay(next, o);
            i++;
        } else if (!std::strcmp(a, "--video")) {
            // Two values: the replay, then the video file.
            const char* out = i + 2 < argc ? argv[i + 2] : nullptr;
            // --video takes two arguments, and a missing or empty one makes the option bad.
            ok = next && *next && out && *out && parse_video_replay(next, o);
            if (ok) o.video_out = out;
            o.video = true;
            i += 2;
        } else if (!std::strcmp(a, "--video-scale")) {
            long long v = 0;
            ok = parse_ll(next, v) && v >= 1 && v <= 4;
            o.video_scale = static_cast<int>(v);
            i++;
        } else if (!std::strcmp(a, "--video-crf")) {
            long long v = 0;
            // 63 is the widest bound accepted here. video_refusal narrows it once OUT's codec is
            // known.
            ok = parse_ll(next, v) && v <= 63;
            o.video_crf = static_cast<int>(v);
            i++;
        } else if (!std::strcmp(a, "--stage")) {
            long long v = 0;
            ok = parse_ll(next, v) && v <= 3;
            o.video_stage = static_cast<int>(v);
            i++;
        } else if (!std::strcmp(a, "--force")) {
            o.force = true;
        } else {
            std::fprintf(stderr, "tidegate: unknown option '%s'\n", a);
            cli_usage(stderr);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "tidegate: bad or missing value for '%s'\n", a);
            cli_usage(stderr);
            return 2;
        }
    }
    // Conflicts are judged only after every option is read, so order on the command line does not
    // matter. Only the first conflict in this sequence is reported.
    if ((!o.replay.empty() || !o.verify.empty()) && o.start) {
        std::fprintf(stderr, "tidegate: --replay and --verify do not go with --start\n");
        cli_usage(stderr);
        return 2;
    }
    if (o.spell && (o.start || !o.replay.empty() || !o.verify.empty() || !o.record.empty())) {
        std::fprintf(stderr,
                     "tidegate: --spell is a fight of its own: it does not go with --start, "
                     "--replay, --verify or --record\n");
        cli_usage(stderr);
        return 2;
    }
    if ((!o.replay.empty() || !o.verify.empty()) && o.bot) {
        std::fprintf(stderr, "tidegate: --bot plays a live game: it does not go with --replay or --verify\n");
        cli_usage(stderr);
        return 2;
    }
    if (!o.shots.empty() && o.no_draw) {
        std::fprintf(stderr, "tidegate: --shot needs a picture: it does not go with --no-draw\n");
        cli_usage(stderr);
        return 2;
    }
    if (const char* why = video_refusal(o)) {
        std::fprintf(stderr, "tidegate: %s\n", why);
        cli_usage(stderr);
        return 2;
    }
    if (const char* why = start_refusal(o)) {
        std::fprintf(stderr, "tidegate: %s\n", why);
        cli_usage(stderr);
        return 2;
    }
    // These two checks come last. The message names the --no-draw problem when both apply.
    if ((o.no_draw && !o.headless) || (o.practice_from >= 0 && !o.start)) {
        std::fprintf(stderr, "tidegate: %s\n",
                     o.no_draw && !o.headless ? "--no-draw needs --headless"
                                              : "--practice needs --start");
        cli_usage(stderr);
        return 2;
    }
    return 0;
}
