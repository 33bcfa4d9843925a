// The score file: its layout, defaults, checks and repair, loading, saving, and the counters
// the game adds to it.
#include "records/score_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "boss/catalogue.h"
#include "core/boss.h"
#include "core/file_io.h"
#include "core/game.h"
#include "core/play.h"
#include "core/record_file.h"
#include "field/player.h"
#include "platform/kit.h"

static_assert(SCORE_SPELL_N == SPELL_ID_N, "score.dat keeps a slot for every stable spell id");

score_data_t score_data;

namespace {

bool pending = false;        // a save held back (an unpaused play frame, or score.dat locked)
bool write_blocked = false;  // the file on disk could not be read or kept aside: never replace it
bool memory_only = false;    // headless runs: the defaults, never read nor written
bool game_time_counted = false;  // the running game's frames are in play_time already
// Another program holds score.dat's lock: a save waits at most this long for it (a copy of the
// game saving takes a few milliseconds), and once a wait has run out, later saves only look
// every retry_frames frames without waiting until one gets through.
constexpr int lock_wait_ms = 3000;
constexpr int retry_frames = 60;
bool lock_stuck = false;
int retry_in = 0;

// Counts stop at the largest int instead of wrapping.
void bump(int& n) {
    if (n < INT32_MAX) n += 1;
}

// The layout of ./score.dat, little-endian, 11,424 bytes. This is the only place that fixes
// it; encoding and decoding both walk it.
//      0  spell_capture    int32 [3 characters][5 difficulties][40 spells]
//   2400  spell_challenge  int32 [3][5][40]
//   4800  last_name        9 bytes: up to 8 characters and a zero
//   4809  padding          3 zero bytes
//   4812  play_time        uint32, play frames
//   4816  play_count       int32
//   4820  clear_count      int32
//   4824  rank             [3][5][10] entries of 44 bytes, best first:
//           +0 score uint32, +4 year (mod 100, -1 empty), +8 month, +12 day, +16 hour,
//           +20 minute, +24 stage (0..3, 99 cleared), +28 extra_life, +32 name (12 bytes)
// Element order is character-major: (c * 5 + d) * 40 + s and (c * 5 + d) * 10 + k.
template <class Walk, class Record>
void walk_layout(Walk& w, Record& s) {
    for (auto& per_chara : s.spell_capture)
        for (auto& per_difficult : per_chara)
            for (auto& n : per_difficult) w.i32(n);
    for (auto& per_chara : s.spell_challenge)
        for (auto& per_difficult : per_chara)
            for (auto& n : per_difficult) w.i32(n);
    w.bytes(s.last_name, SCORE_LAST_NAME_SIZE);
    w.pad(3);
    w.u32(s.play_time);
    w.i32(s.play_count);
    w.i32(s.clear_count);
    for (auto& per_chara : s.rank)
        for (auto& per_difficult : per_chara)
            for (auto& e : per_difficult) {
                w.u32(e.score);
                w.i32(e.year);
                w.i32(e.month);
                w.i32(e.day);
                w.i32(e.hour);
                w.i32(e.minute);
                w.i32(e.stage);
                w.i32(e.extra_life);
                w.bytes(e.name, SCORE_RANK_NAME_SIZE);
            }
}

struct encoder_t {
    unsigned char* p;
    void i32(int v) { put_le32(p, v), p += 4; }
    void u32(uint32_t v) { put_le32(p, static_cast<int32_t>(v)), p += 4; }
    void bytes(const char* s, int n) { std::memcpy(p, s, n), p += n; }
    void pad(int n) { std::memset(p, 0, n), p += n; }
};

struct decoder_t {
    const unsigned char* p;
    void i32(int& v) { v = get_le32(p), p += 4; }
    void u32(uint32_t& v) { v = static_cast<uint32_t>(get_le32(p)), p += 4; }
    void bytes(char* s, int n) { std::memcpy(s, p, n), p += n; }
    void pad(int n) { p += n; }
};

bool printable(char c) { return c >= 32 && c <= 126; }

// A name of at most 8 printable characters, zero-terminated within the field.
bool name_ok(const char* name, int size) {
    for (int i = 0; i < size && i <= SCORE_NAME_MAX; i++) {
        if (name[i] == 0) return true;
        if (!printable(name[i])) return false;
    }
    return false;
}

// Ends the name at its first unprintable byte or after 8 characters; zeroes the rest.
void name_repair(char* name, int size) {
    int n = 0;
    while (n < size && n < SCORE_NAME_MAX && printable(name[n])) n++;
    std::memset(name + n, 0, size - n);
}

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool entry_ok(const rank_t& e) {
    if (e.score > SCORE_CAP) return false;
    if (e.year == RANK_YEAR_EMPTY) return true;  // an empty entry shows only its score
    return in(e.year, 0, 99) && in(e.month, 1, 12) && in(e.day, 1, 31) && in(e.hour, 0, 23) &&
           in(e.minute, 0, 59) && (in(e.stage, 0, 3) || e.stage == RANK_STAGE_CLEAR) &&
           in(e.extra_life, 0, 1) && name_ok(e.name, SCORE_RANK_NAME_SIZE);
}

void entry_repair(rank_t& e) {
    e.score = std::min(e.score, SCORE_CAP);
    if (e.year == RANK_YEAR_EMPTY) return;
    if (!in(e.year, 0, 99) || !in(e.month, 1, 12) || !in(e.day, 1, 31) || !in(e.hour, 0, 23) ||
        !in(e.minute, 0, 59)) {
        // A date that cannot be told: keep the score and name, show the entry undated.
        e.year = 0, e.month = 1, e.day = 1, e.hour = 0, e.minute = 0;
    }
    if (!in(e.stage, 0, 3) && e.stage != RANK_STAGE_CLEAR) e.stage = 0;
    if (!in(e.extra_life, 0, 1)) e.extra_life = 0;
    name_repair(e.name, SCORE_RANK_NAME_SIZE);
}

template <class Record, class F>
void for_each_count(Record& s, F f) {
    for (int c = 0; c < SCORE_CHARA_N; c++)
        for (int d = 0; d < SCORE_DIFFICULT_N; d++)
            for (int i = 0; i < SCORE_SPELL_N; i++) {
                f(s.spell_capture[c][d][i]);
                f(s.spell_challenge[c][d][i]);
            }
    f(s.play_count);
    f(s.clear_count);
}

// The record as this program last read or wrote it: what it has added since is the difference.
score_data_t synced;

// Counts another copy of the game added on disk since we synced are added to ours.
int add_counts(int disk, int base, int mine) {
    const long long v = static_cast<long long>(disk) + mine - base;
    return static_cast<int>(std::clamp<long long>(v, 0, INT32_MAX));
}

bool same_entry(const rank_t& a, const rank_t& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Entries another copy of the game placed in a table since we synced join ours, in score order
// (after equal scores). *ours, an entry of this game being named, follows its row.
void merge_table(rank_t* mine, const rank_t* base, const rank_t* disk, int* ours) {
    const rank_t kept = *ours >= 0 ? mine[*ours] : rank_t{};
    for (int d = 0; d < SCORE_RANK_N; d++) {
        bool known = false;
        for (int k = 0; k < SCORE_RANK_N && !known; k++)
            known = same_entry(disk[d], base[k]) || same_entry(disk[d], mine[k]);
        if (known) continue;
        int at = 0;
        while (at < SCORE_RANK_N && mine[at].score >= disk[d].score) at++;
        if (at == SCORE_RANK_N) continue;
        std::memmove(&mine[at + 1], &mine[at], sizeof(rank_t) * (SCORE_RANK_N - 1 - at));
        mine[at] = disk[d];
    }
    if (*ours < 0) return;
    int found = -1;
    for (int k = 0; k < SCORE_RANK_N && found < 0; k++)
        if (same_entry(mine[k], kept)) found = k;
    *ours = found;
}

// into plus what add holds over base: the counts and play time add the difference, and ranking
// entries of add that base does not hold join into's tables in score order. With add the file
// on disk and base what we last synced, this is ours plus what another copy of the game saved
// since (two copies on one folder each keep their plays, spell cards and scores); *track, an
// entry of this game being named, follows its row.
void fold(score_data_t& into, const score_data_t& add, const score_data_t& base, bool track) {
    int* m = &into.spell_capture[0][0][0];
    const int* b = &base.spell_capture[0][0][0];
    const int* d = &add.spell_capture[0][0][0];
    constexpr int spell_counts = 2 * SCORE_CHARA_N * SCORE_DIFFICULT_N * SCORE_SPELL_N;
    static_assert(offsetof(score_data_t, spell_challenge) ==
                  offsetof(score_data_t, spell_capture) + spell_counts / 2 * sizeof(int));
    for (int i = 0; i < spell_counts; i++) m[i] = add_counts(d[i], b[i], m[i]);
    into.play_count = add_counts(add.play_count, base.play_count, into.play_count);
    into.clear_count = add_counts(add.clear_count, base.clear_count, into.clear_count);
    const long long t = static_cast<long long>(add.play_time) + into.play_time - base.play_time;
    into.play_time = static_cast<uint32_t>(std::clamp<long long>(t, 0, UINT32_MAX));
    for (int c = 0; c < SCORE_CHARA_N; c++)
        for (int f = 0; f < SCORE_DIFFICULT_N; f++) {
            const bool named_here = track && c == pl.kind && f == play.difficult;
            int ours = named_here ? play.rank : -1;
            merge_table(into.rank[c][f], base.rank[c][f], add.rank[c][f], &ours);
            if (named_here && play.rank >= 0) play.rank = ours;
        }
}

// A run that could not save because score.dat stayed locked keeps its record beside it, in
// "./score.dat.unsaved" (then ".unsaved2", ...; never replacing one): two images of the layout
// above, 22,848 bytes, the record first and then the record as it was last read or written, so
// the next start adds exactly what the run added (see absorb_unsaved).
constexpr int unsaved_max = 100;
constexpr size_t unsaved_size = 2 * SCORE_FILE_SIZE;
void unsaved_name(int n, char* name, size_t cap) {
    if (n == 1)
        std::snprintf(name, cap, "%s.unsaved", score_path);
    else
        std::snprintf(name, cap, "%s.unsaved%d", score_path, n);
}
// The kept records this run has added to its own: removed once that record is saved.
int absorbed[unsaved_max];
int absorbed_n = 0;

void drop_absorbed() {
    char name[64];
    for (int i = 0; i < absorbed_n; i++) {
        unsaved_name(absorbed[i], name, sizeof name);
        unlink(name);
    }
    absorbed_n = 0;
}

int keep_beside() {
    static unsigned char image[unsaved_size];
    score_encode(score_data, image);
    score_encode(synced, image + SCORE_FILE_SIZE);
    char name[64];
    for (int n = 1; n < unsaved_max; n++) {
        unsaved_name(n, name, sizeof name);
        if (write_file_new(name, image, sizeof image) == 0) {
            printfDx("score.dat stayed locked; this run's record is kept as %s and added at the "
                     "next start\n",
                     name);
            drop_absorbed();  // they are in the record just kept
            return 0;
        }
        if (errno != EEXIST) break;
    }
    printfDx("write error(score.dat)\n");
    return -1;
}

// Reads what is on disk (through held, the lock on it, when there is one), adds it to ours and
// writes the whole record.
int write_holding(int held) {
    if (held >= 0) {
        static unsigned char bytes[SCORE_FILE_SIZE + 1];
        score_data_t disk;
        if (read_fd_prefix(held, bytes, sizeof bytes) == static_cast<int>(SCORE_FILE_SIZE)) {
            score_decode(bytes, disk);
            if (score_check(disk)) fold(score_data, disk, synced, true);
        }
    }
    static unsigned char image[SCORE_FILE_SIZE];
    score_encode(score_data, image);
    if (write_file_atomic(score_path, image, sizeof image) != 0) {
        printfDx("write error(score.dat)\n");
        return -1;
    }
    synced = score_data;
    lock_stuck = false;
    drop_absorbed();
    return 0;
}

// final: the program is ending, so a record that cannot wait for the lock is kept beside it.
int write_now(bool final = false) {
    pending = false;
    if (memory_only) return 0;
    if (write_blocked) {
        printfDx("write error(score.dat)\n");
        return -1;
    }
    // Read, merge and write under a lock, so another copy of the game saving at the same moment
    // neither loses our additions nor has its own lost. A lock that stays taken (a copy stopped
    // inside its save) is never written over: the record waits in memory, or beside the file.
    const bool no_wait = kit_stop_requested() || (lock_stuck && !final);
    const int held = open_locked(score_path, no_wait ? 0 : lock_wait_ms, "score.dat");
    if (held < 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
        if (final) return keep_beside();
        if (!lock_stuck) printfDx("score.dat stayed locked; the record is kept and saved later\n");
        lock_stuck = true;
        pending = true;
        retry_in = retry_frames;
        return -1;
    }
    const int written = write_holding(held);
    if (held >= 0) close(held);
    return written;
}

// The records runs kept beside score.dat when it stayed locked are added to ours and written,
// under the lock, so that two copies starting together never add one twice.
void absorb_unsaved() {
    char name[64];
    bool any = false;
    for (int n = 1; n < unsaved_max && !any; n++) {
        unsaved_name(n, name, sizeof name);
        any = path_taken(name);
    }
    if (!any) return;
    const int held = open_locked(score_path, lock_wait_ms, "score.dat");
    if (held < 0 && errno != ENOENT) return;  // still locked: a later start adds them
    static unsigned char bytes[unsaved_size + 1];
    for (int n = 1; n < unsaved_max; n++) {
        unsaved_name(n, name, sizeof name);
        const int got = read_player_file(name, bytes, sizeof bytes);
        if (got == file_missing) continue;
        score_data_t kept, base;
        if (got == static_cast<int>(unsaved_size)) {
            score_decode(bytes, kept);
            score_decode(bytes + SCORE_FILE_SIZE, base);
        }
        if (got != static_cast<int>(unsaved_size) || !score_check(kept) || !score_check(base)) {
            printfDx("%s is damaged; it is left as it is\n", name);
            continue;
        }
        fold(score_data, kept, base, false);
        absorbed[absorbed_n++] = n;
        printfDx("score.dat: the record kept as %s is added\n", name);
    }
    // Not written (a full disk): the record stays in memory, the kept files stay for the next
    // start, and the run saves at its end as usual.
    if (absorbed_n > 0 && write_holding(held) != 0) pending = true;
    if (held >= 0) close(held);
}

// Unpaused frames of a running game or replay: nothing there may wait on the disk.
bool in_play_frame() {
    switch (phase) {
        case PHASE_DEMO:
        case PHASE_GAME:
        case PHASE_GAME_TALK:
        case PHASE_REPLAY:
        case PHASE_REPLAY_TALK:
            return game.pause == PAUSE_NONE;
        default:
            return false;
    }
}

bool chara_difficult_ok(int c, int d) {
    return in(c, 0, SCORE_CHARA_N - 1) && in(d, 0, SCORE_DIFFICULT_N - 1);
}

// The file's bytes over the defaults: a short file keeps the defaults past its end.
bool take_image(const unsigned char* bytes, size_t n, void*) {
    static unsigned char image[SCORE_FILE_SIZE];
    score_data_t base;
    score_defaults(base);
    score_encode(base, image);
    std::memcpy(image, bytes, n);
    score_decode(image, score_data);
    return score_check(score_data);
}

}  // namespace

void score_defaults(score_data_t& out) {
    std::memset(&out, 0, sizeof out);
    for (auto& per_chara : out.rank)
        for (auto& table : per_chara)
            for (int k = 0; k < SCORE_RANK_N; k++) {
                table[k].score = 1000000u - 100000u * k;
                table[k].year = RANK_YEAR_EMPTY;
            }
}

void score_encode(const score_data_t& in, unsigned char* out) {
    encoder_t w{out};
    walk_layout(w, in);
}

void score_decode(const unsigned char* in, score_data_t& out) {
    decoder_t r{in};
    walk_layout(r, out);
}

bool score_check(const score_data_t& s) {
    bool ok = true;
    for_each_count(s, [&ok](int n) { ok = ok && n >= 0; });
    if (!ok || !name_ok(s.last_name, SCORE_LAST_NAME_SIZE)) return false;
    for (const auto& per_chara : s.rank)
        for (const auto& table : per_chara)
            for (const rank_t& e : table)
                if (!entry_ok(e)) return false;
    return true;
}

void score_repair(score_data_t& s) {
    for_each_count(s, [](int& n) { n = std::max(n, 0); });
    name_repair(s.last_name, SCORE_LAST_NAME_SIZE);
    for (auto& per_chara : s.rank)
        for (auto& table : per_chara)
            for (rank_t& e : table) entry_repair(e);
}

void score_load() {
    pending = false;
    game_time_counted = false;
    write_blocked = false;
    lock_stuck = false;
    absorbed_n = 0;
    score_data_t base;
    score_defaults(base);
    score_data = base;
    synced = base;
    if (memory_only) return;
    const record_file_t file{score_path, "score.dat", SCORE_FILE_SIZE, take_image,
                             [](void*) {
                                 score_repair(score_data);
                                 synced = score_data;
                             },
                             [](void*) { return write_now(); }, nullptr};
    switch (record_file_load(file)) {
        case RECORD_MISSING: {
            static unsigned char image[SCORE_FILE_SIZE];
            score_encode(score_data, image);
            if (write_file_atomic(score_path, image, sizeof image) != 0)
                printfDx("read error(score.dat)\n");
            break;
        }
        case RECORD_UNREADABLE:
        case RECORD_LEFT_ALONE:
            // Play on (with the defaults, or the repaired record), never replacing the file.
            write_blocked = true;
            break;
        default:
            break;
    }
    synced = score_data;
    if (!write_blocked) absorb_unsaved();
}

void score_keep_in_memory(bool on) { memory_only = on; }

void score_bump(int& n) { bump(n); }

void score_save() {
    if (in_play_frame())
        pending = true;
    else
        write_now();
}

void score_flush_pending() {
    if (!pending || in_play_frame()) return;
    if (lock_stuck && --retry_in > 0) return;  // a locked score.dat is looked at now and then
    write_now();
}

void score_flush() {
    if (pending) write_now(true);
}

uint32_t score_hiscore(int chara, int difficult) {
    if (!chara_difficult_ok(chara, difficult)) return 0;
    return score_data.rank[chara][difficult][0].score;
}

char* score_last_name() {
    score_data.last_name[SCORE_LAST_NAME_SIZE - 1] = 0;
    return score_data.last_name;
}

void score_play_time_count(int frames) {
    if (game_time_counted) return;
    game_time_counted = true;
    if (frames > 0) score_data.play_time += static_cast<uint32_t>(frames);
}

void score_play_time_add(int frames) {
    if (spell_practice_live()) return;  // spell practice keeps its own record
    score_play_time_count(frames);
    score_save();
}

void score_game_cut_short() {
    if (game.state == GAME_LIVE || game.state == GAME_ENDING) score_play_time_add(play.frame);
}

void score_new_game() {
    game_time_counted = false;
    if (spell_practice_live()) {
        play.hiscore = score_hiscore(pl.kind, play.difficult);
        return;
    }
    if (!chara_difficult_ok(pl.kind, play.difficult)) return;
    play.hiscore = score_hiscore(pl.kind, play.difficult);
    bump(score_data.play_count);
    score_save();
}

void score_spell_challenge(int spell) {
    if (spell_practice_live()) return;
    if (!chara_difficult_ok(pl.kind, play.difficult) || !in(spell, 0, SCORE_SPELL_N - 1)) return;
    bump(score_data.spell_challenge[pl.kind][play.difficult][spell]);
    score_save();
}

void score_spell_capture(int spell) {
    if (spell_practice_live()) return;
    if (!chara_difficult_ok(pl.kind, play.difficult) || !in(spell, 0, SCORE_SPELL_N - 1)) return;
    bump(score_data.spell_capture[pl.kind][play.difficult][spell]);
    score_save();
}

int score_spell_history(int which) {
    return score_spell_count(which, pl.kind, play.difficult, spell_id(play.stage, boss.shotkind));
}

int score_spell_count(int which, int chara, int difficult, int spell) {
    if (!chara_difficult_ok(chara, difficult) || !in(spell, 0, SCORE_SPELL_N - 1)) return 0;
    return which == 0 ? score_data.spell_capture[chara][difficult][spell]
                      : score_data.spell_challenge[chara][difficult][spell];
}
