// Replay files: their byte layout, the checks a file passes before it is used, the 25 slots
// with their list, and the demo files of the title screen.
#pragma once
#include <cstddef>

#include "core/replay.h"

constexpr int rep_slots = 25;
constexpr int rep_summary_bytes = 52;   // what the slot lists show
constexpr int rep_header_bytes = 7488;  // header, four stage records and the frame-rate log
constexpr int rep_code_max = 6560;      // largest button code (eight base-3 digits)

// Length of the file of a record whose last frame is frame_n: 2 * frame_n + 7490.
constexpr size_t rep_file_size(int frame_n) {
    return static_cast<size_t>(rep_header_bytes) + 2 * (static_cast<size_t>(frame_n) + 1);
}
constexpr size_t rep_file_size_max = rep_file_size(rep_max_frames - 1);

// A slot as the lists show it: the first 52 bytes of its file. An empty slot reads -1 in
// every int and "--------" as its name; a damaged one the same with the name "damaged".
struct rep_summary_t {
    int year, month, day, hour, minute;
    int kind, difficult, stage, practice, extra_life;
    char name[12];
};
extern rep_summary_t rep_list[rep_slots];

// Lays r out as its file in out (room for rep_file_size(r.frame_n) bytes); returns the size.
// r.frame_n must be 0..431999.
size_t rep_encode(const rep_t& r, unsigned char* out);
// Checks a whole file image and, when it is sound, decodes it into out. Returns nullptr then,
// else a short description of the first fault (out is then partly written).
const char* rep_decode(const unsigned char* in, size_t size, rep_t& out);
// The checks of a decoded header and its stage records (everything but the button codes).
const char* rep_check(const rep_t& r);
// Decodes the 52-byte summary at the start of a file image.
void rep_decode_summary(const unsigned char* in, rep_summary_t& out);

// "./replay/ozra_NN.rpy" with NN = slot + 1 in two digits.
void rep_slot_path(int slot, char* out, size_t cap);

// Reads the whole file of the slot into rep. Returns the slot, or -1 (rep untouched) when the
// file is missing or fails its checks (then a message says why).
int rep_load(int slot);
// Loads the slot's summary into rep_list[slot] (empty or damaged as above when it cannot).
void rep_list_load(int slot);
// Writes rep as the slot's file, atomically. Returns 0, or -1 after "write error(path)".
int rep_save(int slot);
// Reads demo n (0..2) into rep, also from the packed archives. -1 when it cannot be opened
// (quietly: the title tries again every frame) or is damaged (said once per demo).
int rep_demo_load(int n);
// Any replay file by path, for the command line: 0, or -1 with the reason in why.
int rep_file_load(const char* path, const char** why);
int rep_file_save(const char* path);
