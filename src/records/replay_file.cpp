// Replay files. The layout below is the only description of the file in the program; every
// field is written and read one by one, little-endian, never as a copy of the record.
//
//   offset  size        field
//   0       4 x 5       year (mod 100), month, day, hour, minute
//   20      4           kind (character 0..2)
//   24      4           difficult (0..4)
//   28      4           stage (0..3, or 99 when the game was cleared)
//   32      4           practice (0/1)
//   36      4           extra_life (0/1)
//   40      12          name: up to 8 characters, zero-terminated, the rest zero
//   52      4           seed (0..1023)
//   56      4           frame_n (F)
//   60      4           stage_cnt
//   64      56 x 4      stage records st[0..3], at 64 + 56 s:
//                         0 end_score (u32), 4 zero, 8 x (f64), 16 y (f64), 24 frame,
//                         28 life, 32 bomb, 36 power, 40 graze, 44 point, 48 rand_count,
//                         52 zero
//   288     7200        frame-rate log, one byte per 60 play frames
//   7488    2 (F + 1)   button codes of frames 0..F (u16)
//   total   2 F + 7490
#include "records/replay_file.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "assets/sound.h"
#include "core/file_io.h"
#include "platform/kit.h"

rep_summary_t rep_list[rep_slots];

namespace {

constexpr int stage_base = 64;
constexpr int stage_bytes = 56;
constexpr int fps_base = 288;
constexpr int demo_count = 3;

// Room for the largest sound file plus one byte, so that an oversized file is noticed.
unsigned char file_buf[rep_file_size_max + 1];
rep_t scratch;
bool demo_damaged_said[demo_count];

void put_u16(unsigned char* p, uint16_t v) {
    p[0] = v & 0xff;
    p[1] = v >> 8;
}
uint16_t get_u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void put_f64(unsigned char* p, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; i++) p[i] = (u >> (8 * i)) & 0xff;
}
double get_f64(const unsigned char* p) {
    uint64_t u = 0;
    for (int i = 0; i < 8; i++) u |= uint64_t(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

void put_u32(unsigned char* p, uint32_t v) { put_le32(p, static_cast<int32_t>(v)); }
uint32_t get_u32(const unsigned char* p) { return static_cast<uint32_t>(get_le32(p)); }

void encode_stage(const rep_stage_t& s, unsigned char* p) {
    put_u32(p + 0, s.end_score);
    put_u32(p + 4, 0);
    put_f64(p + 8, s.x);
    put_f64(p + 16, s.y);
    put_le32(p + 24, s.frame);
    put_le32(p + 28, s.life);
    put_le32(p + 32, s.bomb);
    put_le32(p + 36, s.power);
    put_le32(p + 40, s.graze);
    put_le32(p + 44, s.point);
    put_le32(p + 48, s.rand_count);
    put_u32(p + 52, 0);
}

void decode_stage(const unsigned char* p, rep_stage_t& s) {
    s.end_score = get_u32(p + 0);
    s.pad0 = 0;
    s.x = get_f64(p + 8);
    s.y = get_f64(p + 16);
    s.frame = get_le32(p + 24);
    s.life = get_le32(p + 28);
    s.bomb = get_le32(p + 32);
    s.power = get_le32(p + 36);
    s.graze = get_le32(p + 40);
    s.point = get_le32(p + 44);
    s.rand_count = get_le32(p + 48);
    s.pad1 = 0;
}

// Everything before the frame-rate log.
void decode_head(const unsigned char* in, rep_t& out) {
    int* head[10] = {&out.year, &out.month,     &out.day,   &out.hour,     &out.minute,
                     &out.kind, &out.difficult, &out.stage, &out.practice, &out.extra_life};
    for (int i = 0; i < 10; i++) *head[i] = get_le32(in + 4 * i);
    std::memcpy(out.name, in + 40, 12);
    out.seed = get_le32(in + 52);
    out.frame_n = get_le32(in + 56);
    out.stage_cnt = get_le32(in + 60);
    for (int s = 0; s < 4; s++) decode_stage(in + stage_base + stage_bytes * s, out.st[s]);
}

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A stage start's position: finite and near the field (a player flying back in sits below it).
bool position_ok(double v) { return std::isfinite(v) && v > -1000 && v < 1000; }

// Upper bound of the random draws a stage start can have needed: playback repeats them all
// before its first frame, so a forged count must not stall the program. Real games average
// one to three draws a frame from their start (the heaviest recorded stage, 2.5); fifty keep a
// wide margin and cap the repeat at 21.6 million draws (a few hundredths of a second).
constexpr long long draws_per_frame_max = 50;

const char* check_stage(const rep_stage_t& s, int frame_n) {
    if (!in(s.life, 0, 9) || !in(s.bomb, 0, 16) || !in(s.power, 0, 400)) return "stage record";
    if (!in(s.graze, 0, 999999) || !in(s.point, 0, 9999990)) return "stage record";
    if (s.end_score > 4200000000u) return "stage score";
    if (!position_ok(s.x) || !position_ok(s.y)) return "stage position";
    if (!in(s.frame, 0, frame_n)) return "stage frame";
    if (s.rand_count < 0 || s.rand_count > draws_per_frame_max * (s.frame + 1LL))
        return "stage random count";
    return nullptr;
}

// Reads one byte past the largest replay, so that a longer file is noticed; a pipe or a device
// is refused rather than waited on.
bool read_whole(const char* path, size_t* size) {
    const int n = read_file_prefix(path, file_buf, sizeof file_buf);
    if (n < 0) return false;
    *size = static_cast<size_t>(n);
    return true;
}

void summary_unreadable(int slot, const char* name) {
    std::memset(&rep_list[slot], 0xff, sizeof rep_list[slot]);
    std::memset(rep_list[slot].name, 0, sizeof rep_list[slot].name);
    std::snprintf(rep_list[slot].name, sizeof rep_list[slot].name, "%s", name);
}

}  // namespace

size_t rep_encode(const rep_t& r, unsigned char* out) {
    const int head[10] = {r.year, r.month,     r.day,   r.hour,     r.minute,
                          r.kind, r.difficult, r.stage, r.practice, r.extra_life};
    for (int i = 0; i < 10; i++) put_le32(out + 4 * i, head[i]);
    std::memset(out + 40, 0, 12);
    std::memcpy(out + 40, r.name, strnlen(r.name, 11));
    put_le32(out + 52, r.seed);
    put_le32(out + 56, r.frame_n);
    put_le32(out + 60, r.stage_cnt);
    for (int s = 0; s < 4; s++) encode_stage(r.st[s], out + stage_base + stage_bytes * s);
    std::memcpy(out + fps_base, r.fps, sizeof r.fps);
    for (int f = 0; f <= r.frame_n; f++) put_u16(out + rep_header_bytes + 2 * f, r.input[f]);
    return rep_file_size(r.frame_n);
}

void rep_decode_summary(const unsigned char* in, rep_summary_t& out) {
    int* head[10] = {&out.year, &out.month,     &out.day,   &out.hour,     &out.minute,
                     &out.kind, &out.difficult, &out.stage, &out.practice, &out.extra_life};
    for (int i = 0; i < 10; i++) *head[i] = get_le32(in + 4 * i);
    std::memcpy(out.name, in + 40, 12);
}

const char* rep_check(const rep_t& r) {
    if (!in(r.frame_n, 0, rep_max_frames - 1)) return "frame count";
    if (!in(r.year, 0, 99) || !in(r.month, 1, 12) || !in(r.day, 1, 31) || !in(r.hour, 0, 23) ||
        !in(r.minute, 0, 59))
        return "date";
    if (!in(r.kind, 0, 2)) return "character";
    if (!in(r.difficult, 0, 4)) return "difficulty";
    if (!in(r.stage, 0, 3) && r.stage != 99) return "stage";
    // The Extra stage is played on the Extra difficulty only, which has no other stage.
    if (r.stage == 3 && r.difficult != 4) return "stage";
    if (r.difficult == 4 && r.stage != 3 && r.stage != 99) return "stage";
    if (!in(r.practice, 0, 1) || (r.practice && !in(r.stage, 0, 2))) return "practice";
    if (!in(r.extra_life, 0, 1)) return "extra life";
    if (std::memchr(r.name, 0, 9) == nullptr) return "name";  // 8 characters and a zero
    if (!in(r.seed, 0, 1023)) return "seed";
    if (!in(r.stage_cnt, 0, 100000)) return "stage count";
    for (const rep_stage_t& s : r.st)
        if (const char* why = check_stage(s, r.frame_n)) return why;
    // Only the stages of its difficulty can have been played: the Extra stage on the Extra
    // difficulty, the others on the rest. An unplayed stage record is empty.
    for (int s = 0; s < 4; s++)
        if ((s == 3) != (r.difficult == 4) && r.st[s].point != 0) return "stage record";
    return nullptr;
}

const char* rep_decode(const unsigned char* in, size_t size, rep_t& out) {
    if (size < rep_file_size(0)) return "too short";
    if (size > rep_file_size_max) return "too long";
    out.frame_n = get_le32(in + 56);
    if (!::in(out.frame_n, 0, rep_max_frames - 1)) return "frame count";
    if (size != rep_file_size(out.frame_n)) return "length does not match its frame count";
    decode_head(in, out);
    if (const char* why = rep_check(out)) return why;
    std::memcpy(out.fps, in + fps_base, sizeof out.fps);
    for (int f = 0; f <= out.frame_n; f++) {
        out.input[f] = get_u16(in + rep_header_bytes + 2 * f);
        if (out.input[f] > rep_code_max) return "button code";
    }
    // Frames after the last recorded one hold no input.
    std::memset(out.input + out.frame_n + 1, 0,
                sizeof(uint16_t) * (rep_max_frames - 1 - out.frame_n));
    return nullptr;
}

void rep_slot_path(int slot, char* out, size_t cap) {
    std::snprintf(out, cap, "./replay/ozra_%c%c.rpy", '0' + (slot + 1) / 10 % 10,
                  '0' + (slot + 1) % 10);
}

int rep_file_load(const char* path, const char** why) {
    size_t size = 0;
    if (!read_whole(path, &size)) {
        *why = errno == EINVAL ? "not a regular file" : "cannot be opened";
        return -1;
    }
    if ((*why = rep_decode(file_buf, size, scratch)) != nullptr) return -1;
    std::memcpy(&rep, &scratch, sizeof rep);
    return 0;
}

int rep_load(int slot) {
    if (slot < 0 || slot >= rep_slots) return -1;
    char path[64];
    rep_slot_path(slot, path, sizeof path);
    const char* why = nullptr;
    if (rep_file_load(path, &why) == 0) return slot;
    printfDx("damaged replay(%s): %s\n", path, why);
    return -1;
}

void rep_list_load(int slot) {
    if (slot < 0 || slot >= rep_slots) return;
    std::memset(&rep_list[slot], 0, sizeof rep_list[slot]);
    char path[64];
    rep_slot_path(slot, path, sizeof path);
    unsigned char head[rep_header_bytes];
    long long whole = 0;
    const int n = read_file_prefix(path, head, sizeof head, &whole);
    if (n < 0) {
        // Nothing there is an empty slot; a folder, a pipe or a device is not a replay.
        summary_unreadable(slot, errno == ENOENT ? "--------" : "damaged");
        return;
    }
    // The list checks everything but the button codes (those are checked when it is loaded).
    const size_t size = static_cast<size_t>(whole);
    bool ok = n == rep_header_bytes && size <= rep_file_size_max;
    if (ok) {
        const int frame_n = get_le32(head + 56);
        ok = ::in(frame_n, 0, rep_max_frames - 1) && size == rep_file_size(frame_n);
    }
    if (ok) {
        decode_head(head, scratch);
        ok = rep_check(scratch) == nullptr;
        if (ok) rep_decode_summary(head, rep_list[slot]);
    }
    if (!ok) summary_unreadable(slot, "damaged");
}

int rep_file_save(const char* path) {
    if (!::in(rep.frame_n, 0, rep_max_frames - 1)) return -1;
    const size_t size = rep_encode(rep, file_buf);
    return write_file_atomic(path, file_buf, size);
}

int rep_save(int slot) {
    if (slot < 0 || slot >= rep_slots) return -1;
    char path[64];
    rep_slot_path(slot, path, sizeof path);
    if (rep_file_save(path) != 0) {
        printfDx("write error(%s)\n", path);
        return -1;
    }
    se_flag[SE_EXTEND] = 1;
    return 0;
}

int rep_demo_load(int n) {
    if (n < 0 || n >= demo_count) return -1;
    char path[64];
    std::snprintf(path, sizeof path, n < 2 ? "./data/ozra_demo0%c.rpy" : "./data_s/ozra_demo0%c.rpy",
                  '1' + n);
    const int h = FileRead_open(path);
    if (h == 0) return -1;
    size_t size = 0;
    int got;
    while (size < sizeof file_buf &&
           (got = FileRead_read(file_buf + size, static_cast<int>(sizeof file_buf - size), h)) > 0)
        size += static_cast<size_t>(got);
    FileRead_close(h);
    const char* why = rep_decode(file_buf, size, scratch);
    // A demo starts at the stage it was saved in, so that stage must be playable.
    if (!why && (!::in(scratch.stage, 0, 3) || scratch.st[scratch.stage].point <= 0))
        why = "no stage to show";
    if (why) {
        if (!demo_damaged_said[n]) printfDx("damaged replay(%s): %s\n", path, why);
        demo_damaged_said[n] = true;
        return -1;
    }
    std::memcpy(&rep, &scratch, sizeof rep);
    return 0;
}
