// The spell practice record: its file layout, checks and repair, loading and saving.
#include "records/spell_record.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/file_io.h"
#include "core/record_file.h"
#include "platform/kit.h"

spell_record_t spell_record;

namespace {

bool memory_only = false;
bool write_blocked = false;  // the file there could not be read or kept aside: never replace it

constexpr unsigned char file_tag[4] = {'T', 'G', 'S', 'P'};
constexpr int file_version = 1;
constexpr int extra_cards = 13;

// The layout of ./spellprac.dat, little-endian, 3,068 bytes. This is the only place that fixes
// it; encoding and decoding both walk it.
//    0  tag          4 bytes "TGSP"
//    4  version      int32, 1
//    8  card         [3 heroines][5 difficulties][17 cards] of 12 bytes:
//                      +0 attempts int32, +4 captures int32, +8 best bonus int32
// Element order is heroine-major: the card s of heroine c on difficulty d starts at
// 8 + ((c * 5 + d) * 17 + s) * 12. Extra (difficulty 4) uses cards 0..12; 13..16 stay zero.
template <class Walk, class Record>
void walk_cards(Walk& w, Record& r) {
    for (auto& per_chara : r.card)
        for (auto& per_difficult : per_chara)
            for (auto& c : per_difficult) {
                w.i32(c.attempts);
                w.i32(c.captures);
                w.i32(c.best_bonus);
            }
}

struct encoder_t {
    unsigned char* p;
    void i32(int v) { put_le32(p, v), p += 4; }
};

struct decoder_t {
    const unsigned char* p;
    void i32(int& v) { v = get_le32(p), p += 4; }
};

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool indices_ok(int c, int d, int s) {
    return in(c, 0, SPELL_REC_CHARA_N - 1) && in(d, 0, SPELL_REC_DIFFICULT_N - 1) &&
           in(s, 0, (d == 4 ? extra_cards : SPELL_REC_CARD_N) - 1);
}

template <class Record, class F>
void for_each_card(Record& r, F f) {
    for (int c = 0; c < SPELL_REC_CHARA_N; c++)
        for (int d = 0; d < SPELL_REC_DIFFICULT_N; d++)
            for (int s = 0; s < SPELL_REC_CARD_N; s++) f(r.card[c][d][s], indices_ok(c, d, s));
}

void bump(int& n) {
    if (n < INT_MAX) n += 1;
}

// The file's bytes over an empty record: a short file keeps zeros past its end, a foreign one
// starts over empty.
bool take_image(const unsigned char* bytes, size_t n, void*) {
    static unsigned char image[SPELL_RECORD_FILE_SIZE];
    std::memset(image, 0, sizeof image);
    std::memcpy(image, bytes, n);
    return spell_record_decode(image, spell_record) && spell_record_check(spell_record);
}

}  // namespace

void spell_record_encode(const spell_record_t& in, unsigned char* out) {
    std::memcpy(out, file_tag, 4);
    put_le32(out + 4, file_version);
    encoder_t w{out + 8};
    walk_cards(w, in);
}

bool spell_record_decode(const unsigned char* in, spell_record_t& out) {
    std::memset(&out, 0, sizeof out);
    if (std::memcmp(in, file_tag, 4) != 0 || get_le32(in + 4) != file_version) return false;
    decoder_t r{in + 8};
    walk_cards(r, out);
    return true;
}

bool spell_record_check(const spell_record_t& r) {
    bool ok = true;
    for_each_card(r, [&ok](const spell_card_rec_t& c, bool used) {
        if (!used) {
            ok = ok && c.attempts == 0 && c.captures == 0 && c.best_bonus == 0;
            return;
        }
        ok = ok && c.attempts >= 0 && c.captures >= 0 && c.captures <= c.attempts &&
             c.best_bonus >= 0 && (c.captures > 0 || c.best_bonus == 0);
    });
    return ok;
}

void spell_record_repair(spell_record_t& r) {
    for_each_card(r, [](spell_card_rec_t& c, bool used) {
        if (!used) {
            c = spell_card_rec_t{};
            return;
        }
        c.attempts = std::max(c.attempts, 0);
        c.captures = std::clamp(c.captures, 0, c.attempts);
        c.best_bonus = c.captures > 0 ? std::max(c.best_bonus, 0) : 0;
    });
}

void spell_record_keep_in_memory(bool on) { memory_only = on; }

void spell_record_load() {
    write_blocked = false;
    std::memset(&spell_record, 0, sizeof spell_record);
    if (memory_only) return;
    // A missing file means no attempts yet: it is written at the first attempt.
    const record_file_t file{spellprac_path, "spellprac.dat", SPELL_RECORD_FILE_SIZE, take_image,
                             [](void*) { spell_record_repair(spell_record); },
                             [](void*) { return spell_record_save(); }, nullptr};
    const record_load_t got = record_file_load(file);
    write_blocked = got == RECORD_UNREADABLE || got == RECORD_LEFT_ALONE;
}

int spell_record_save() {
    if (memory_only) return 0;
    if (!write_blocked) {
        static unsigned char image[SPELL_RECORD_FILE_SIZE];
        spell_record_encode(spell_record, image);
        if (write_file_atomic(spellprac_path, image, sizeof image) == 0) return 0;
    }
    printfDx("write error(spellprac.dat)\n");
    return -1;
}

void spell_record_add(int chara, int difficult, int spell, int bonus) {
    if (!indices_ok(chara, difficult, spell)) return;
    spell_card_rec_t& c = spell_record.card[chara][difficult][spell];
    bump(c.attempts);
    if (bonus > 0) {
        bump(c.captures);
        c.best_bonus = std::max(c.best_bonus, bonus);
    }
}

spell_card_rec_t spell_record_of(int chara, int difficult, int spell) {
    if (!indices_ok(chara, difficult, spell)) return spell_card_rec_t{};
    return spell_record.card[chara][difficult][spell];
}
