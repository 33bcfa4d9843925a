// The spell practice record: its file layout, checks and repair, loading and saving.
#include "records/spell_record.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "boss/catalogue.h"
#include "core/file_io.h"
#include "core/record_file.h"
#include "platform/kit.h"

spell_record_t spell_record;

namespace {

bool memory_only = false;
bool write_blocked = false;  // the file there could not be read or kept aside: never replace it

constexpr unsigned char file_tag[4] = {'T', 'G', 'S', 'P'};
constexpr int file_version = 2;

// The layout of ./spellprac.dat, little-endian, 7,208 bytes. This is the only place that fixes
// it; encoding and decoding both walk it.
//    0  tag          4 bytes "TGSP"
//    4  version      int32, 2
//    8  card         [3 heroines][5 difficulties][40 ids] of 12 bytes:
//                      +0 attempts int32, +4 captures int32, +8 best bonus int32
// Element order is heroine-major: the card with id s of heroine c on difficulty d starts at
// 8 + ((c * 5 + d) * 40 + s) * 12. Ids no card has stay zero.
// Version 1 (3,068 bytes) is the same with 17 ids per table instead of 40; it is read as it is
// and the next save writes version 2.
template <class Walk, class Record>
void walk_cards(Walk& w, Record& r, int ids) {
    for (auto& per_chara : r.card)
        for (auto& per_difficult : per_chara)
            for (int s = 0; s < ids; s++) {
                w.i32(per_difficult[s].attempts);
                w.i32(per_difficult[s].captures);
                w.i32(per_difficult[s].best_bonus);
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
           in(s, 0, SPELL_REC_CARD_N - 1) && spell_id_known(d, s);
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
    // Sound only in full: a file of the current layout cut to the old one's size is not.
    return spell_record_decode(image, spell_record) && spell_record_check(spell_record) &&
           n == spell_record_image_size(image);
}

}  // namespace

void spell_record_encode(const spell_record_t& in, unsigned char* out) {
    std::memcpy(out, file_tag, 4);
    put_le32(out + 4, file_version);
    encoder_t w{out + 8};
    walk_cards(w, in, SPELL_REC_CARD_N);
}

size_t spell_record_image_size(const unsigned char* in) {
    if (std::memcmp(in, file_tag, 4) != 0) return 0;
    switch (get_le32(in + 4)) {
        case 1:
            return SPELL_RECORD_V1_FILE_SIZE;
        case file_version:
            return SPELL_RECORD_FILE_SIZE;
        default:
            return 0;
    }
}

bool spell_record_decode(const unsigned char* in, spell_record_t& out) {
    std::memset(&out, 0, sizeof out);
    const size_t size = spell_record_image_size(in);
    if (size == 0) return false;
    decoder_t r{in + 8};
    walk_cards(r, out, size == SPELL_RECORD_FILE_SIZE ? SPELL_REC_CARD_N : SPELL_REC_V1_CARD_N);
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
    const record_file_t file{spellprac_path,
                             "spellprac.dat",
                             SPELL_RECORD_FILE_SIZE,
                             take_image,
                             [](void*) { spell_record_repair(spell_record); },
                             [](void*) { return spell_record_save(); },
                             nullptr,
                             SPELL_RECORD_V1_FILE_SIZE};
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

void spell_record_add(int chara, int difficult, int id, int bonus) {
    if (!indices_ok(chara, difficult, id)) return;
    spell_card_rec_t& c = spell_record.card[chara][difficult][id];
    bump(c.attempts);
    if (bonus > 0) {
        bump(c.captures);
        c.best_bonus = std::max(c.best_bonus, bonus);
    }
}

spell_card_rec_t spell_record_of(int chara, int difficult, int id) {
    if (!indices_ok(chara, difficult, id)) return spell_card_rec_t{};
    return spell_record.card[chara][difficult][id];
}
